#pragma once

#include <cstdint>
#include <string>

#include "engine/Layer.h"
#include "engine/Value.h"

class JackPot;
class TopBarLayer;
class ZXJackPot;

// The base of every machine scene: one machine visit with its bets, chips and features.
class GameScene : public engine::Layer {
  public:
    virtual bool getisAutoSpinning() const { return _isAutoSpinning; }
    virtual void setisAutoSpinning(bool on) { _isAutoSpinning = on; }
    // Ends auto-spin; the spin cycle's own clean-up comes with the machine scene.
    void removeAutoSpinning() { _isAutoSpinning = false; }

    virtual uint64_t getAddScore() const { return addScore; }
    virtual void setAddScore(uint64_t value) { addScore = value; }
    virtual uint64_t getDisplayedScore() const { return displayedScore; }
    virtual void setDisplayedScore(uint64_t value) { displayedScore = value; }
    virtual uint64_t getTotalScore() const { return totalScore; }
    virtual void setTotalScore(uint64_t value) { totalScore = value; }

    // The coin counter's count-up tick.
    void updateCoin(float) {
        displayedScore += addScore;
        if (displayedScore < totalScore) return;
        displayedScore = totalScore;
        unschedule(schedule_selector(GameScene::updateCoin));
    }
    // Loads the machine's sprite sheets again; the handler of the Java message "addPlists".
    void addPlists(engine::Node*, const engine::Value&) {}
    void hideWaitingTournament() {}
    virtual void showDailyTaskCompleteBarStatus(const std::string&) {}
    virtual void completedDcTask() {}
    void connectingTournament(float) {}
    // The game server's replies to this machine: its record and a spin report's answer.
    virtual void machineRecordReply(const engine::Value&) {}
    virtual void spinReportReply(const engine::Value&) {}

    uint64_t addScore = 0;
    uint64_t displayedScore = 0;
    uint64_t totalScore = 0;
    int machineCode = 0;
    float winCountInterval = 0.05f;
    bool restartedAfterPause = false;
    JackPot* machineJackPot = nullptr;
    ZXJackPot* betJackPot = nullptr;
    TopBarLayer* topBar = nullptr;

  private:
    bool _isAutoSpinning = false;
};
