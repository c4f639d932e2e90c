/*
 * Opens a probe machine with a spin button, presses that button and steps the test clock until the
 * spin is over. openMachine comes first, since the touches, the script and the run all go through
 * the machine pointer it sets.
 */
#include "tests/support/MachineTest.h"

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engine/AudioEngine.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

namespace testing_support {

ProbeMachine* MachineTest::openMachine(int machineCode, uint64_t chips) {
    GameManager::getInstance()->setChips(chips);
    machine = openLoadedProbe(machineCode);
    // The scene left behind would lower it as it goes; here none was before.
    app->setChangingScene(false);
    if (!machine->spinButton) {
        // The machine menu brings the real button; the cycle needs only one with its glow.
        machine->spinButton = engine::ui::Button::create(
            "GameButtons/BottomButtons/spin.png", "GameButtons/BottomButtons/spin_pressed.png");
        machine->spinButton->addChild(engine::Sprite::create("glow.png"), 1, 2318);
        machine->addChild(machine->spinButton, 4);
    }
    // Sounds made while the machine opened are dropped, so effectsPlayed starts out empty.
    engine::AudioEngine::clearCalls();
    return machine;
}

void MachineTest::touch(engine::ui::Widget::TouchEventType phase) {
    machine->touchEvent(machine->spinButton, phase);
}

void MachineTest::tap() {
    touch(engine::ui::Widget::TouchEventType::BEGAN);
    touch(engine::ui::Widget::TouchEventType::ENDED);
}

void MachineTest::scriptLine(int stop) {
    // generateResult takes one stop off the front per reel, so these three fill one reel set and
    // must be queued before the draw.
    for (int reel = 0; reel < 3; ++reel) machine->scriptedStops.push_back(stop);
}

void MachineTest::runUntilSettled(double maxSeconds) {
    // Reaching the time limit ends the loop without a failure; a test that needs the spin finished
    // has to check isRolling itself.
    for (double t = 0; t < maxSeconds && (machine->isRolling || machine->activeScreens > 0);
         t += 1.0 / 60) {
        advance(1.0 / 60);
    }
}

std::vector<std::string> MachineTest::effectsPlayed() const {
    std::vector<std::string> paths;
    for (const engine::AudioCall& call : engine::AudioEngine::calls()) {
        if (call.op == "playEffect") paths.push_back(call.path);
    }
    return paths;
}

}  // namespace testing_support
