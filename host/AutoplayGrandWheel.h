#pragma once

#include <functional>
#include <string>

class GameScene;
class GrandWheelLayer;

namespace host {

// What a player does with the grand wheels: watches the spins fill a machine's wheel and, the
// spins asked for played, opens it from the top bar, spins it and collects its win; in the
// lobby buys a spin of the paid wheel through the store and collects it. One line a step.
class AutoplayGrandWheel {
  public:
    using Printer = std::function<void(const std::string& line)>;
    explicit AutoplayGrandWheel(Printer print);

    // After each settled spin: a line when the progress first shows, and when it is full.
    void afterSpin(GameScene& machine);
    // After each frame once the spins are played; true once nothing is left to do.
    bool afterSpins(GameScene& machine, double seconds);
    bool failed() const { return !_failure.empty(); }
    // Run once a second after the machine's wheel is collected, its reports sent.
    void setAfterCollection(std::function<void()> report) { _afterCollection = std::move(report); }
    // The paid wheel the lobby offers, grown in: bought, turned and collected, or closed
    // when its purchase came to nothing.
    void paidStep(GrandWheelLayer& wheel, double seconds);

    // The stored progress as a line: count/target, bet total and the tier it earns.
    static std::string progressText(GameScene& machine);

  private:
    enum class Step { Watching, Opening, Spinning, CountingUp, Done };
    void enter(Step step);
    GrandWheelLayer* wheel(GameScene& machine) const;
    void fail(const std::string& reason);

    enum class PaidStep { Offered, Buying, Turning, CountingUp };
    void enterPaid(PaidStep step);

    Printer _print;
    PaidStep _paidStep = PaidStep::Offered;
    double _inPaidStep = 0;
    Step _step = Step::Watching;
    double _inStep = 0;
    bool _shown = false;
    bool _wasReady = false;
    std::string _failure;
    std::function<void()> _afterCollection;
    bool _reported = false;
};

}  // namespace host
