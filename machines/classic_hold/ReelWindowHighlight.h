#pragma once

#include <vector>

#include "engine/Types.h"

class GameScene;

// The win highlight the rewind, respin and series machines share: for an ordinary win four
// sun effects running back and forth along the four edges of each reel window, from ten
// times the bet a pulsing glow over each window whose image may cycle. Every node goes into
// the machine's highlight list.
class ReelWindowHighlight {
  public:
    struct Look {
        float sunScale = 1.0f;
        bool starTexture = false;  // "star.png" through the texture cache
        bool ownStartColour = false;
        engine::Color4F startColour;
        std::vector<const char*> glowFrames;  // the first is the sprite's image
        float frameSeconds = 0.75f;           // a frame of the cycle; one frame does not cycle
        float pulseHalf = 0.3f;               // opacity to 100 and back, each half this long
    };

    // Removes the previous highlight, then shows the one of kind (2402 or 2403).
    static void show(GameScene& machine, int kind, const Look& look);
    // Removes every node of the machine's highlight list.
    static void clear(GameScene& machine);
};
