#pragma once

#include <string>

#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "lobby/TopBarLayer.h"
#include "slot/GameScene.h"

// The grand-wheel progress of one machine visit: each bet moves it toward the spins that make
// the wheel ready. Header-only until the bonus games come, so every program that links the
// machine scene links it too.
class GrandWheel {
  public:
    explicit GrandWheel(GameScene* scene) : _scene(scene) {
        _factor =
            QMUserDefault::getInstance()->getIntegerForKey("grand_wheel_spin_to_make") / 1000.0f;
    }

    // Counts one spin of the bet, then checks whether the wheel became ready.
    void updateGrandWheelData(int bet) {
        TopBarLayer* bar = _scene ? _scene->topBar : nullptr;
        if (!bar || !bar->grandWheelButton) return;
        QMUserDefault* record = QMUserDefault::getInstance();
        int target = record->getIntegerForKey("grand_wheel_spin_to_make");
        int count = record->getIntegerForKey("grand_wheel_spin_count");
        if (count < target) {
            count += 1;
            int amount = record->getIntegerForKey("grand_wheel_bet_amount") + bet;
            record->setIntegerForKey("grand_wheel_spin_count", count);
            record->setIntegerForKey("grand_wheel_bet_amount", amount);
            engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
            custom["grand_wheel_spin_count"] = engine::Value(count);
            custom["grand_wheel_bet_amount"] = engine::Value(amount);
            // A target of 0 would divide by zero; it shows no progress.
            float percent = target > 0 ? count * 100.0f / target : 0.0f;
            if (auto* bar2340 = dynamic_cast<engine::ProgressTimer*>(
                    bar->grandWheelButton->getChildByTag(2340)))
                bar2340->setPercentage(percent);
        }
        if (!_active && target > 0 && count >= target) setGrandWheelActive(true);
    }
    // The wheel button's action; the wheel itself comes with the bonus games.
    void checkAndSetGrandWheelOnParent() {}

    virtual bool getGrandWheelActive() const { return _active; }
    virtual void setGrandWheelActive(bool active) { _active = active; }
    float getFactor() const { return _factor; }

    virtual ~GrandWheel() = default;

  private:
    GameScene* _scene = nullptr;  // not owned: the scene owns the wheel
    bool _active = false;
    float _factor = 0;
};
