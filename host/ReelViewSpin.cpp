#include "host/ReelViewSpin.h"

#include <cstdint>

#include "engine/MenuItem.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/ZXKMagicMultiply.h"
#include "machines/reel_view/ZXKXTremeMachine.h"
#include "machines/reel_view/ZXKXTremeMachineRules.h"

namespace host {

namespace {

constexpr int kJackpotOverlayTag = 2354;
constexpr int kJackpotCollectTag = 2202;

}  // namespace

bool ReelViewSpin::handles(int machineCode) {
    return machineCode == 2026 || machineCode == 2027;
}

bool ReelViewSpin::freeSpin(const GameScene* machine) {
    return machine->machineCode == 2026 && machine->freeSpinMode;
}

void ReelViewSpin::read(const GameScene* machine, std::vector<int>& stops,
                        std::vector<int>& codes) {
    auto* reelView = dynamic_cast<const ReelViewMachine*>(machine);
    if (!reelView || !reelView->matrix) return;
    stops = reelView->matrix->drawnStops;
    codes.resize(3);
    reelView->lineCodes(codes.data());
}

int64_t ReelViewSpin::credited(const GameScene* machine) {
    return machine->freeSpinMode ? 0 : static_cast<int64_t>(machine->currentWin);
}

std::string ReelViewSpin::features(const GameScene* machine, bool startedInFreeSpins) {
    std::string text;
    if (auto* magic = dynamic_cast<const ZXKMagicMultiply*>(machine)) {
        for (int r = 0; r < 3; ++r) {
            if (magic->multipliers[r] > 0)
                text += " wheel x" + std::to_string(magic->multipliers[r]);
        }
        if (startedInFreeSpins) {
            text +=
                magic->freeSpinMode
                    ? ", free spin (" + std::to_string(magic->freeSpinCount) + " left, won " +
                          std::to_string(magic->currentWin) + ")"
                    : ", last free spin, free spins credited " + std::to_string(magic->currentWin);
        } else if (magic->freeSpinMode) {
            text += ", free spins won: " + std::to_string(magic->freeSpinCount + 1);
        }
    } else if (auto* xtreme = dynamic_cast<const ZXKXTremeMachine*>(machine)) {
        const std::vector<int> window = xtreme->matrix->windowCodes();
        if (window.size() == static_cast<size_t>(ZXKXTremeMachineRules::kWindow)) {
            const ZXKXTremeMachineRules::Pay pay = ZXKXTremeMachineRules::pay(window.data());
            if (pay.extremePay > 0) text += " extreme pay x" + std::to_string(pay.extremePay);
            if (pay.jackpot) text += " jackpot";
        }
    }
    return text.empty() ? text : text.substr(text[0] == ' ' ? 1 : 0);
}

int64_t ReelViewSpin::collectJackpot(GameScene* machine) {
    engine::Node* overlay = machine->getChildByTag(kJackpotOverlayTag);
    engine::MenuItem* collect = engine::MenuItem::findBelow(overlay, kJackpotCollectTag);
    if (!collect) return 0;
    const uint64_t before = machine->getTotalScore();
    collect->activate();
    return static_cast<int64_t>(machine->getTotalScore() - before);
}

}  // namespace host
