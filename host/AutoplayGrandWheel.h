#pragma once

#include <functional>
#include <string>

class GameScene;
class GrandWheelLayer;

namespace host {

// What a player does with a machine's grand wheel: watches the spins fill it and, the spins
// asked for played, opens it from the top bar, spins it and collects its win, one line a step.
class AutoplayGrandWheel {
  public:
    using Printer = std::function<void(const std::string& line)>;
    explicit AutoplayGrandWheel(Printer print);

    // After each settled spin: a line when the progress first shows, and when it is full.
    void afterSpin(GameScene& machine);
    // After each frame once the spins are played; true once nothing is left to do.
    bool afterSpins(GameScene& machine, double seconds);
    bool failed() const { return !_failure.empty(); }

    // The stored progress as a line: count/target, bet total and the tier it earns.
    static std::string progressText(GameScene& machine);

  private:
    enum class Step { Watching, Opening, Spinning, CountingUp, Done };
    void enter(Step step);
    GrandWheelLayer* wheel(GameScene& machine) const;
    void fail(const std::string& reason);

    Printer _print;
    Step _step = Step::Watching;
    double _inStep = 0;
    bool _shown = false;
    bool _wasReady = false;
    std::string _failure;
};

}  // namespace host
