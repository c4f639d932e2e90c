#pragma once

#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "lobby/PopUps.h"

class GameScene;

// The grand wheel's layer. Kind 502 without a machine is the paid wheel the lobby offers
// after the daily wheel; its close takes the daily wheel's id off the queue. Header-only
// until the bonus games come, as GrandWheel is.
class GrandWheelLayer : public engine::Layer {
  public:
    static constexpr int kPaidWheel = 502;
    static constexpr int kCloseTag = 2202;

    static GrandWheelLayer* create(int kind, GameScene* machine) {
        auto* layer = new GrandWheelLayer();
        layer->_kind = kind;
        layer->_machine = machine;
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    bool init() override {
        if (!engine::Layer::init()) return false;
        engine::MenuItem* close = QMCAppHelper::getInstance()->createMenuItemAndPosition(
            "close_btn.png", "close_btn.png", engine::Vec2(0, 0),
            [this](engine::Ref*) { closeWheel(); }, kCloseTag, false, false);
        engine::Menu* menu = engine::Menu::create(close);
        addChild(menu, 1);
        closeItem = close;
        return true;
    }

    // The paid wheel's coins, drawn before its purchase; none until it has its segments.
    int getPayWheelCoins() const { return payWheelCoins; }
    // Its purchase was credited: the wheel turns to the coins.
    void startPaidRolling() { ++paidRollings; }
    int payWheelCoins = 0;
    int paidRollings = 0;

    void closeWheel() {
        if (_closed) return;
        _closed = true;
        if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
        bool paid = _kind == kPaidWheel && !_machine;
        retain();
        removeFromParentAndCleanup(true);
        if (paid) PopUps::getInstance()->removePopUPIndex(POPUP_DAILY_WHEEL);
        release();
    }

    int wheelKind() const { return _kind; }
    engine::MenuItem* closeItem = nullptr;

  private:
    int _kind = 0;
    GameScene* _machine = nullptr;  // not owned
    bool _closed = false;
};
