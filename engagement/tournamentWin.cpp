/*
 * Builds the prize popup: a centred background, two particle suns flying up beside it and a
 * collect button. init() needs the background, since the suns and the button are placed from its
 * frame. Each sun runs its own action sequence and ends as an explosion, clearing its member
 * pointer as it does. A touch on the button and a direct collect() both end in touchButon(), which
 * runs the stored callback and then takes the popup off its parent.
 */
#include "engagement/tournamentWin.h"

#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/ParticlePresets.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"

tournamentWin* tournamentWin::create() {
    return engine::createAndInit<tournamentWin>();
}

bool tournamentWin::init() {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    origin = director->getVisibleOrigin();
    application = GameApplication::running();

    background = QMCAppHelper::getInstance()->getSprite("tournamentWinBg.png", "");
    if (!background) return false;
    background->setPosition(origin.x + visibleSize.width / 2, origin.y + visibleSize.height / 2);
    addChild(background);
    // Nothing beneath the popup takes a touch while it is up.
    QMCAppHelper::getInstance()->disableTouchEventFrom(background);

    // Read only after the background is positioned, because everything below is laid out from
    // these edges.
    engine::Rect frame = background->getBoundingBox();
    addSun("tournament/qmt_purpleShine.png", engine::Vec2(frame.getMinX() - 150, frame.getMinY()),
           engine::Vec2(frame.getMinX() - 50, frame.getMaxY() - 100), 0, &purpleSun);
    addSun("tournament/qmt_yellowShine.png", engine::Vec2(frame.getMaxX() + 150, frame.getMinY()),
           engine::Vec2(frame.getMaxX() + 50, frame.getMaxY() - 100), 0.7f, &yellowSun);

    collectButton = engine::ui::Button::create("collect_btn.png", "collect_btn.png");
    if (collectButton) {
        // The button's position is 0.4 of its height from the frame's lower edge: a height of 100
        // gives getMinY() + 40.
        collectButton->setPosition(
            engine::Vec2(background->getPositionX(),
                         frame.getMinY() + 0.4f * collectButton->getContentSize().height));
        collectButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
                touchButon(sender, event);
            });
        addChild(collectButton);
    }
    return true;
}

void tournamentWin::addSun(const char* texture, const engine::Vec2& from, const engine::Vec2& to,
                           float delay, engine::ParticleSystem** sun) {
    engine::ParticleSun* made = engine::ParticleSun::create();
    if (!made) return;
    made->setTexture(engine::TextureCache::getInstance()->addImage(texture));
    made->setPosition(from);
    addChild(made);
    *sun = made;
    // On arrival an explosion of the same texture takes the sun's place.
    auto burst = engine::CallFunc::create([this, made, texture, sun] {
        // Runs ahead of RemoveSelf in the sequence, so the sun is still a child and its final
        // position can be read.
        if (engine::ParticleExplosion* explosion = engine::ParticleExplosion::create()) {
            explosion->setTexture(engine::TextureCache::getInstance()->addImage(texture));
            explosion->setPosition(made->getPosition());
            addChild(explosion);
        }
        *sun = nullptr;
    });
    if (delay <= 0) {
        made->runAction(engine::Sequence::create(
            {engine::MoveTo::create(0.5f, to), burst, engine::RemoveSelf::create()}));
        return;
    }
    // Hidden while it waits, or it would stand at its start point. With a delay of 0.7 it appears
    // at 0.7 s and bursts at about 1.2 s.
    made->setVisible(false);
    made->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::Show::create(), engine::MoveTo::create(0.5f, to),
         burst, engine::RemoveSelf::create()}));
}

void tournamentWin::setCallBack2(engine::Ref* target, const Callback& callback) {
    // Stored without a retain, so the target has to outlive the popup or its collection.
    _target = target;
    _callback = callback;
}

void tournamentWin::touchButon(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    if (event != engine::ui::Widget::TouchEventType::ENDED) return;
    // The callback may drop the last reference to this popup.
    retain();
    // The callback comes before the removal, so it still finds the popup on its parent. Without a
    // callback or target the popup just closes.
    if (_callback && _target) _callback(sender);
    removeFromParent();
    release();
}

void tournamentWin::collect() {
    // Works without a button too: the callback then gets a null sender.
    touchButon(collectButton, engine::ui::Widget::TouchEventType::ENDED);
}
