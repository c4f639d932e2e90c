#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "engine/JsonConvert.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "lobby/CustomButton.h"
#include "lobby/PopUps.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/QMReelView.h"
#include "machines/reel_view/ReelViewMachine.h"
#include "server/ServerData.h"
#include "tests/support/MachineSceneTest.h"

// A reel-view machine opened through the machine factory, built, and spun by its spin button
// on the test clock, with its draw replaced where a test names the window.
class ReelViewSceneTest : public testing_support::MachineSceneTest {
  protected:
    template <class Machine>
    Machine* open(int code, uint64_t chips = 1000000, int bet = 100) {
        ServerData::getInstance()->setserver_false_win(0);
        machine = dynamic_cast<ReelViewMachine*>(openFromFactory(code, chips, bet));
        if (!machine) return nullptr;
        return dynamic_cast<Machine*>(machine);
    }
    void tap() { tapSpin(machine); }
    // The drawn window replaced by these codes before the reels stop.
    void show(const std::vector<int>& codes) {
        machine->matrix->fillMatrixWithElements(codes);
        machine->lineCodes(machine->resultStops);
        machine->preStopSetup();
    }
    void spinShowing(const std::vector<int>& codes) {
        tap();
        show(codes);
    }
    static constexpr double kFrame = 1.0 / 60;
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) advance(kFrame);
    }
    // Frames until the reels stand and the win has counted up.
    void settle(double maxSeconds = 30) {
        for (double t = 0; t < maxSeconds && machine->isRolling; t += kFrame) advance(kFrame);
        for (double t = 0; t < 30 && (machine->isWinCounting() || machine->touchHalted); t += 0.1)
            advance(0.1);
    }
    bool standing(int reel) const {
        QMReelView* view = machine->reelViews[static_cast<size_t>(reel)];
        return !view->getRollingReel() && !view->getBlurNode()->isVisible();
    }
    // The game time from now at which each reel stops and the payment comes (reels stand and
    // the machine rolls no more).
    struct Timeline {
        double stops[3] = {-1, -1, -1};
        double payment = -1;
    };
    Timeline follow(double limit = 10) {
        Timeline line;
        for (double t = 0; t < limit; t += kFrame) {
            advance(kFrame);
            for (int r = 0; r < 3; ++r)
                if (line.stops[r] < 0 && standing(r)) line.stops[r] = t + kFrame;
            if (!machine->isRolling) {
                line.payment = t + kFrame;
                break;
            }
        }
        return line;
    }
    static uint64_t levelUpCoins() { return PopUps::getInstance()->levelUpCoins; }
    static std::string recordJson(int code,
                                  const std::vector<std::pair<std::string, std::string>>& keys) {
        std::string out = "{\"machine\":{\"machine_id\":" + std::to_string(code);
        for (const auto& key : keys) out += ",\"" + key.first + "\":\"" + key.second + "\"";
        return out + "}}";
    }
    static std::string joined(const std::vector<int>& values) {
        std::string out;
        for (size_t i = 0; i < values.size(); ++i)
            out += (i ? "," : "") + std::to_string(values[i]);
        return out;
    }
    void applyRecord(const std::string& json) {
        machine->machineRecordReply(engine::JsonConvert::parseJsonText(json));
    }

    ReelViewMachine* machine = nullptr;
};
