#pragma once

class GameScene;

// The win highlight of 2014 and 2012 over each reel window: for an ordinary win four sun
// particles running round its edges, from ten times the bet a pulsing glow per reel.
struct ReelCornerHighlight {
    // glows: the glow image of reels 0, 1 and 2; greenSuns: the suns start green.
    static void show(GameScene& machine, int kind, const char* const* glows, bool greenSuns);
};
