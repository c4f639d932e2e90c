#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Lobby;

namespace host {

// The autoplay's free-coins video, watched once in the lobby as a player watches it: the
// free-coins button pressed while it shows a video ready, the offer's watch button, the
// video's end awaited and the earned coins' OK pressed. Each step is printed with what the
// video paid.
class LobbyVideoWatch {
  public:
    using Printer = std::function<void(const std::string& line)>;
    explicit LobbyVideoWatch(Printer print) : _print(std::move(print)) {}

    // Presses the lobby's free-coins button when it is ready and no video was watched yet;
    // false otherwise.
    bool begin(Lobby* lobby);
    // A video is under way; step moves it on after a frame of the given game time.
    bool busy() const { return _stage != Stage::Idle; }
    void step(Lobby* lobby, double seconds);
    bool watched() const { return _watched; }

    // A video plays a few game seconds; past this it is taken as never ending.
    static constexpr double kVideoLimit = 30;

  private:
    enum class Stage {
        Idle,
        Offered,   // the button was pressed: the offer shows, or the video was asked for
        Watching,  // the offer's watch button was pressed
        Earned     // the earned coins wait for their OK
    };
    void finish(const std::string& line);

    Printer _print;
    Stage _stage = Stage::Idle;
    double _inStage = 0;
    bool _watched = false;
    uint64_t _chipsBefore = 0;
};

}  // namespace host
