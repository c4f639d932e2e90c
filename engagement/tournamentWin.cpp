#include "engagement/tournamentWin.h"

#include "app/QMCAppHelper.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

tournamentWin* tournamentWin::create() {
    return engine::createAndInit<tournamentWin>();
}

bool tournamentWin::init() {
    if (!engine::Layer::init()) return false;
    background = QMCAppHelper::getInstance()->getSprite("tournamentWinBg.png", "");
    addChild(background);
    if (auto* button = engine::MenuItemImage::create("collect_btn.png", "collect_btn.png",
                                                     [this](engine::Ref*) { collect(); })) {
        collectButton = button;
        addChild(engine::Menu::create(button));
    }
    return true;
}

void tournamentWin::setCallBack2(engine::Ref* target, const std::function<void()>& callback) {
    _target = target;
    _callback = callback;
}

void tournamentWin::collect() {
    // The callback may drop the last reference to this popup.
    retain();
    if (_callback) _callback();
    removeFromParent();
    release();
}
