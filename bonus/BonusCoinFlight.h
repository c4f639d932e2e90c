#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Types.h"

class Lobby;

namespace engine {
class GAFObject;
class Node;
class Sprite;
}  // namespace engine

// What the buyers' wheel and the mega lotto share on screen: ten coins that turn about their
// upright axis, grow or shrink, and fly one after another along a Bézier curve to the place
// their coins are counted; and their art's sprites and animations, shown empty when a file is
// missing so that the game plays on without it.
class BonusCoinFlight {
  public:
    static constexpr int kCoins = 10;
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kCoinGapSeconds = 0.1f;

    struct Path {
        engine::Vec2 start;
        engine::Vec2 control;  // the second control point; the first is the start
        engine::Vec2 end;
        float scale = 1.0f;  // reached over the flight's second
        int z = 0;
    };
    // Coin i (tagged i) leaves after i x 0.1 s; arrived runs with its number once it lands,
    // the coin still in place: the caller removes it.
    static void launch(engine::Node* parent, const Path& path,
                       const std::function<void(engine::Node* coin, int number)>& arrived);

    // The file's sprite, or an empty one.
    static engine::Sprite* sprite(const std::string& file);
    // The animation on the parent at its top-left corner, started when run is set; null when
    // the file does not load.
    static engine::GAFObject* animation(engine::Node* parent, const std::string& file, int z,
                                        bool run, bool looped);
    // The credit at the end of a flight, made from the stored balance (which the server
    // already counts the win in), never from a figure a count-up is still bringing up. The
    // lobby's total follows; with report the new total goes to the server too.
    static void creditOnLobby(Lobby* lobby, uint64_t coins, bool report);
    // A sound of the game's table from "sounds/".
    static void play(int soundId, bool loop = false);
};
