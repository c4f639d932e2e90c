#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

class Lobby;
class ReveZuVuvuZorAv;

namespace host {

// The box game played in the lobby as a player plays it: opened from the bottom bar, its
// welcome closed, a paid game bought on its page through the store (or the one owed played),
// the boxes opened in a seeded order through the zoom reel, the offers refused to the end or
// taken at offer k, the win collected, the own box left closed, and the game closed. One
// line a step; the balances after it.
class AutoplayBoxGame {
  public:
    using Printer = std::function<void(const std::string& line)>;
    // dealAt 1-3 takes that offer; 0 refuses every one.
    AutoplayBoxGame(int dealAt, unsigned seed, Printer print);

    // Opens the game in the lobby; false when it was played already or cannot open.
    bool begin(Lobby* lobby);
    bool busy() const { return _stage != Stage::Idle && _stage != Stage::Done; }
    bool done() const { return _stage == Stage::Done; }
    // Moves the game on after a frame of the given game time.
    void step(Lobby* lobby, double seconds);
    // Run once the game is closed and its reports had time to land.
    void setAfterGame(std::function<void()> report) { _afterGame = std::move(report); }
    int64_t win() const { return _win; }
    bool played() const { return _played; }

  private:
    enum class Stage { Idle, Opening, Welcome, Page, Buying, Playing, Closing, Done };
    void enter(Stage stage);
    void play(ReveZuVuvuZorAv* game);
    void tapNextBox(ReveZuVuvuZorAv* game);
    void finish(ReveZuVuvuZorAv* game, const std::string& why);
    static std::string boxName(ReveZuVuvuZorAv* game, int tag);

    int _dealAt;
    std::mt19937 _order;
    Printer _print;
    std::function<void()> _afterGame;
    Stage _stage = Stage::Idle;
    double _inStage = 0;
    bool _begun = false;
    bool _played = false;  // a game reached its result
    bool _stopPressed = false;
    int _offersSeen = 0;
    int64_t _win = 0;
    // The board's boxes by tag in the order the player opens them, own box first.
    std::vector<int> _tagsInOrder;
};

}  // namespace host
