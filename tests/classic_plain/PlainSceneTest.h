#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/GameManager.h"
#include "engine/AudioEngine.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "lobby/CustomButton.h"
#include "lobby/PopUps.h"
#include "machines/classic_plain/PlainClassicMachine.h"
#include "slot/QMElemnt.h"
#include "slot/SlotScreen.h"
#include "tests/support/MachineSceneTest.h"

// A plain machine opened through the machine factory, built, with a spin button, and spun on
// the test clock.
class PlainSceneTest : public testing_support::MachineSceneTest {
  protected:
    template <class Machine = PlainClassicMachine>
    Machine* open(int code, uint64_t chips = 1000000, int bet = 100) {
        machine = dynamic_cast<PlainClassicMachine*>(openFromFactory(code, chips, bet));
        if (!machine) return nullptr;
        engine::AudioEngine::clearCalls();
        return dynamic_cast<Machine*>(machine);
    }
    void tap() { tapSpin(machine); }
    // The coins of a level reached by the last spin, credited beside its win.
    static uint64_t levelUpCoins() { return PopUps::getInstance()->levelUpCoins; }
    // Frames of 1/60 s for the time given.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) advance(1.0 / 60);
    }
    void settle(double maxSeconds = 12.0) {
        for (double t = 0; t < maxSeconds && (machine->isRolling || machine->activeScreens > 0);
             t += 1.0 / 60) {
            advance(1.0 / 60);
        }
        for (double t = 0; t < 30 && (machine->isWinCounting() || machine->touchHalted); t += 0.1) {
            advance(0.1);
        }
    }
    // Spins through the spin button frame by frame at 1/60 s: a tap every tenth frame until the
    // reels roll (a tap may only end the count-up), then on to six frames after they stop, so
    // that each spin starts while the last one's win still shows. First in each frame
    // `before(spin, frame, rolled)` (rolled: frames since the reels started, -1 before), last
    // `after(spin, frame)`; `started(spin)` as the reels start.
    template <class Started, class Before, class After>
    void playSpinsByFrame(int spins, Started started, Before before, After after) {
        for (int spin = 0; spin < spins; ++spin) {
            int startedAt = -1;
            for (int f = 0, stopped = 0; f < 600 && stopped < 6; ++f) {
                before(spin, f, startedAt < 0 ? -1 : f - startedAt);
                if (startedAt < 0 && f % 10 == 0) tap();
                if (startedAt < 0 && machine->isRolling) {
                    startedAt = f;
                    started(spin);
                }
                advance(1.0 / 60);
                if (startedAt >= 0 && !machine->isRolling) ++stopped;
                after(spin, f);
            }
        }
    }
    // A row of a machine's pay table as the scene plays it: the stops and the pay multiple.
    struct StopCase {
        std::vector<int> stops;
        int64_t multiple;
    };
    // Spins every case through the spin button and checks the credit, the shown line and the
    // marks the rules give.
    void expectPays(const std::vector<StopCase>& cases) {
        for (const StopCase& row : cases) {
            SCOPED_TRACE(::testing::PrintToString(row.stops));
            const uint64_t before = machine->totalScore;
            const int64_t bet = machine->currentBet;
            spinOn(row.stops);
            int codes[4] = {};
            machine->lineCodes(0, codes);
            EXPECT_EQ(machine->currentWin, static_cast<uint64_t>(bet * row.multiple));
            EXPECT_EQ(machine->totalScore,
                      before - static_cast<uint64_t>(bet * machine->totalSlots) +
                          static_cast<uint64_t>(bet * row.multiple) + levelUpCoins());
            std::vector<int> shown = shownCodes();
            for (size_t i = 0; i < shown.size() && i < 3; ++i) EXPECT_EQ(shown[i], codes[i]);
            EXPECT_EQ(shownMarks(), machine->linePay(codes).marks);
        }
    }
    // The same rows written as the codes on the line: each code's first stop on its reel.
    struct CodeCase {
        std::vector<int> codes;
        int64_t multiple;
    };
    void expectLinePays(const std::vector<CodeCase>& cases) {
        std::vector<StopCase> rows;
        for (const CodeCase& row : cases) {
            std::vector<int> stops;
            for (size_t reel = 0; reel < row.codes.size(); ++reel) {
                const std::vector<int> strip = reelStrip(static_cast<int>(reel));
                auto at = std::find(strip.begin(), strip.end(), row.codes[reel]);
                EXPECT_NE(at, strip.end()) << row.codes[reel] << " on reel " << reel;
                stops.push_back(at == strip.end() ? 0 : static_cast<int>(at - strip.begin()));
            }
            rows.push_back({stops, row.multiple});
        }
        expectPays(rows);
    }
    // The codes a reel's stops carry: the machine's strip, or a reel of its own.
    virtual std::vector<int> reelStrip(int /*reel*/) const {
        return std::vector<int>(machine->strip, machine->strip + 36);
    }
    // One spin by the spin button; the reels then stop on these stops instead of the drawn
    // ones (the reels read the stops as each one stops).
    void spinOn(const std::vector<int>& stops) {
        tap();
        for (size_t i = 0; i < stops.size(); ++i) machine->resultStops[i] = stops[i];
        settle();
    }
    // The codes of the middle sprites the first reel set shows, reel order.
    std::vector<int> shownCodes(int reelSet = 0) const {
        std::vector<int> codes;
        for (engine::Sprite* sprite : machine->lineSpritesOf(reelSet)) {
            auto* element = dynamic_cast<QMElemnt*>(sprite);
            codes.push_back(element ? element->getECode() : -1);
        }
        return codes;
    }
    // The line positions whose sprites carry a win mark, as bits.
    unsigned shownMarks(int reelSet = 0) const {
        unsigned marks = 0;
        std::vector<engine::Sprite*> line = machine->lineSpritesOf(reelSet);
        for (size_t i = 0; i < line.size(); ++i) {
            auto* element = dynamic_cast<QMElemnt*>(line[i]);
            if (element && element->getACode() > 0) marks |= 1u << i;
        }
        return marks;
    }
    int effectCount(const std::string& name) const {
        int count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::calls()) {
            if (call.op == "playEffect" && call.path.find(name) != std::string::npos) ++count;
        }
        return count;
    }
    // Answers every waiting request: the machine record with the body, others plainly.
    void answerRecord(const std::string& body) {
        const auto& exchanges = script->exchanges();
        for (size_t i = exchanges.size() - script->unanswered(); i < exchanges.size(); ++i) {
            bool record = exchanges[i].url == std::string(kBaseUrl) + "game_user/machine/get";
            script->queueResponse(200, record ? body : "{\"result\":1}");
        }
        script->deliverAll();
        frame();
    }
    static std::string joined(const std::vector<int>& values, const char* separator = ",") {
        std::string out;
        for (size_t i = 0; i < values.size(); ++i)
            out += (i ? separator : "") + std::to_string(values[i]);
        return out;
    }
    static std::string recordJson(int code,
                                  const std::vector<std::pair<std::string, std::string>>& keys) {
        std::string out = "{\"machine\":{\"machine_id\":" + std::to_string(code);
        for (const auto& key : keys) out += ",\"" + key.first + "\":\"" + key.second + "\"";
        return out + "}}";
    }
    // The frames `play(false)` records against those `play(true)` records in a game set up
    // anew, frame by frame; the plain frames, for checks of what they hold.
    template <class Play>
    std::vector<std::string> expectSameFrames(Play play) {
        const std::vector<std::string> plain = play(false);
        TearDown();
        SetUp();
        const std::vector<std::string> quick = play(true);
        EXPECT_GT(plain.size(), 100u);
        EXPECT_EQ(plain.size(), quick.size());
        for (size_t f = 0; f < plain.size() && f < quick.size(); ++f) {
            EXPECT_EQ(plain[f], quick[f]) << "frame " << f;
            if (plain[f] != quick[f]) break;
        }
        return plain;
    }
    bool hasMarker() const {
        for (engine::Node* child : machine->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && child->getLocalZOrder() == PlainClassicMachine::kMarkerZOrder &&
                sprite->getImageName() == PlainClassicMachine::kMarkerImage)
                return true;
        }
        return false;
    }

    PlainClassicMachine* machine = nullptr;
};
