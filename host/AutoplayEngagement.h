#pragma once

#include <functional>
#include <string>

class GameScene;

namespace host {

// What a player of the engagement features does in a machine once the spins asked for are
// played: reads the on-boarding mission and the day's challenge, claims the challenge through
// its popup's gift box when it is complete, and stays until the tournament round shown ends.
// The round's prize popup is the autoplay's to collect.
class AutoplayEngagement {
  public:
    using Printer = std::function<void(const std::string& line)>;
    explicit AutoplayEngagement(Printer print);

    // After each frame once the spins are played; true once the player may leave.
    bool afterSpins(GameScene& machine, double seconds);
    bool failed() const { return !_failure.empty(); }
    const std::string& failure() const { return _failure; }

    // The current on-boarding mission and the active challenge as the player reads them; empty
    // when there is none.
    static std::string missionText();
    static std::string challengeText();

  private:
    enum class Step { Reading, Claiming, AwaitingRound, Done };
    void enter(Step step);
    bool claim(GameScene& machine);
    bool roundOver(GameScene& machine);

    Printer _print;
    Step _step = Step::Reading;
    double _inStep = 0;
    bool _giftTapped = false;
    std::string _failure;
};

}  // namespace host
