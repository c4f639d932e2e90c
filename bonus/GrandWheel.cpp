/*
 * Counts a machine's spins and bets towards a bonus wheel, and answers the top bar button with
 * either a status popup or the wheel itself. The count, target and bet total live in the stored
 * user record and are read afresh at each use, while the ready flag and the factor live in the
 * object. Each spin goes through updateGrandWheelData, which saves the progress and then runs the
 * activation check. Once the flag is set, the button opens a GrandWheelLayer instead of the popup.
 * Both are found again by their tags on the scene, which also prevents a second copy.
 */
#include "bonus/GrandWheel.h"

#include <cstdio>

#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "bonus/GrandWheelLayer.h"
#include "bonus/GrandWheelRules.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/LoadingBar.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"

namespace {

const int kPopupZ = 400;
const int kCloseMenuZ = 5;
const int kLargeDeviceClass = 8001;
const char* kFont = "fonts/Arimo-Bold.ttf";

// Gives null when the scene, its top bar or the button is absent, so callers have one check to
// make.
engine::MenuItem* wheelButtonOf(GameScene* scene) {
    TopBarLayer* bar = scene ? scene->topBar : nullptr;
    return bar ? bar->grandWheelButton : nullptr;
}

engine::ProgressTimer* fillerOf(GameScene* scene) {
    engine::MenuItem* button = wheelButtonOf(scene);
    // The cast yields null if the tagged child is of another type, and callers then skip the
    // drawing but still do their counting.
    return button
               ? dynamic_cast<engine::ProgressTimer*>(button->getChildByTag(GRAND_WHEEL_FILLER_TAG))
               : nullptr;
}

// One full turn on an ease-back curve, then a pause, forever.
engine::RepeatForever* turningLoop(float pause) {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseBackInOut::create(engine::RotateBy::create(0.75f, 360.0f)),
         engine::DelayTime::create(pause)}));
}

engine::Label* ttfLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    // If the font can't be loaded, a plain label carries the text so that callers can use the
    // result unchecked; the size is then not applied.
    if (!label) {
        label = engine::Label::create();
        label->setString(text);
    }
    return label;
}

}  // namespace

GrandWheel::GrandWheel(GameScene* owner) : scene(owner) {
    userDefault = QMUserDefault::getInstance();
    // Taken once from the target stored at this moment: a target of 50 gives 0.05. A target stored
    // later doesn't change it; only setFactor does.
    factor = float(userDefault->getIntegerForKey(RecordKey::grand_wheel_spin_to_make)) / 1000.0f;
}

void GrandWheel::updateGrandWheelData(int bet) {
    // Without a wheel button on the top bar, the spin isn't counted at all.
    if (!wheelButtonOf(scene)) return;
    userDefault = QMUserDefault::getInstance();
    const int count = userDefault->getIntegerForKey(RecordKey::grand_wheel_spin_count);
    const int target = userDefault->getIntegerForKey(RecordKey::grand_wheel_spin_to_make);
    // A ready wheel counts no more spins, whatever the stored count says.
    if (grandWheelActive || count >= target) {
        // The raised count is passed on but not saved. With 50 of 50 already stored and a new
        // object not yet active, this spin passes 51 and makes the wheel ready. A target of 0 also
        // comes this way, and the check turns it down.
        checkForGrandWheelActivation(count + 1, 0);
        return;
    }
    const int total = int(GrandWheelRules::addBet(
        userDefault->getIntegerForKey(RecordKey::grand_wheel_bet_amount), bet));
    // The count and the total go both to the local record and to the custom data map; keep the two
    // in step, as the wheel layer resets the map when its prize is collected.
    userDefault->setIntegerForKey(RecordKey::grand_wheel_spin_count, count + 1);
    userDefault->setIntegerForKey(RecordKey::grand_wheel_bet_amount, total);
    engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
    custom[CustomDataKey::grand_wheel_spin_count] = engine::Value(count + 1);
    custom[CustomDataKey::grand_wheel_bet_amount] = engine::Value(total);
    if (engine::ProgressTimer* filler = fillerOf(scene))
        filler->setPercentage(GrandWheelRules::percent(count + 1, target));
    // The running bet total is written to its label only under a nonzero biasing status, and only
    // if the scene has that label.
    if (ServerData::getInstance()->biasing_status != 0) {
        if (auto* label = dynamic_cast<engine::Label*>(scene->getChildByTag(kBetLabelTag))) {
            engine::RefString* text = YQUtils::getNumString(uint64_t(total), false);
            label->setString(text ? text->getString() : std::to_string(total));
        }
    }
    // Uses the new count, so the spin that takes 49 to a target of 50 makes the wheel ready at
    // once.
    checkForGrandWheelActivation(count + 1, total);
}

void GrandWheel::checkForGrandWheelActivation(int spinCount, int) {
    // The flag works as a latch: later spins return here, so the endless turn isn't started on the
    // filler a second time.
    if (grandWheelActive) return;
    userDefault = QMUserDefault::getInstance();
    const int target = userDefault->getIntegerForKey(RecordKey::grand_wheel_spin_to_make);
    if (target <= 0 || target > spinCount) return;
    grandWheelActive = true;
    startReadyLoop();
}

void GrandWheel::startReadyLoop() {
    // Only the animation depends on the filler; the wheel counts as ready even when there is none
    // to turn.
    if (engine::ProgressTimer* filler = fillerOf(scene)) filler->runAction(turningLoop(0.75f));
}

void GrandWheel::checkAndSetGrandWheelOnParent() {
    if (!scene) return;
    if (!grandWheelActive) {
        setCurrentStatus();
        return;
    }
    // The layer takes its kind as its tag, so this finds a wheel that is already open and ignores
    // the repeated press.
    if (scene->getChildByTag(GrandWheelRules::kInMachine)) return;
    // Auto spin is ended before the wheel covers the machine, or spins would go on beneath it.
    if (scene->getIsAutoSpinning()) scene->removeAutoSpinning();
    GrandWheelLayer* wheel = GrandWheelLayer::create(GrandWheelRules::kInMachine, scene);
    if (!wheel) return;
    YQUtils::getInstance()->setTouchSwallowing(wheel);
    scene->addChild(wheel, kPopupZ);
}

// The tier number chooses the popup's wheel picture. Unlike the open wheel's tier, it also takes
// in the spin count and target, since it is asked for while counting is still under way.
int GrandWheel::getMultiplierForInGameWheelStatus() {
    userDefault = QMUserDefault::getInstance();
    return GrandWheelRules::statusTier(
        userDefault->getIntegerForKey(RecordKey::grand_wheel_bet_amount),
        userDefault->getIntegerForKey(RecordKey::grand_wheel_spin_count),
        userDefault->getIntegerForKey(RecordKey::grand_wheel_spin_to_make), factor);
}

void GrandWheel::setCurrentStatus() {
    // One status popup at a time. The tag stays on the scene during the closing animation too, so
    // a press in that time opens nothing.
    if (!scene || scene->getChildByTag(kStatusTag)) return;
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160));
    scene->addChild(dark, kPopupZ, kStatusTag);

    engine::Sprite* popup = helper->getSprite("GrandWheelStatusPopup.png", "");
    popup->setPosition(engine::Vec2(scene->visibleOrigin.x + scene->visibleSize.width / 2,
                                    scene->visibleOrigin.y + scene->visibleSize.height / 2));
    // The popup must stay the first child of the dark layer, because menuCB animates the front
    // child when closing.
    dark->addChild(popup);
    const engine::Size size = popup->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    engine::Sprite* glow = helper->getSprite("GrandWheelStatusPopup_2.png", "");
    glow->setPosition(centre);
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0.25f), engine::FadeIn::create(0.25f)})));
    popup->addChild(glow);

    char art[32];
    std::snprintf(art, sizeof art, "GrandWheel/%d.png", getMultiplierForInGameWheelStatus());
    const engine::Vec2 artAt(0.5f * size.width, 0.55f * size.height);
    engine::Sprite* wheel = helper->getSprite(art, "");
    wheel->setPosition(artAt);
    wheel->setScale(0.7f);
    wheel->setRotation(24.0f);
    wheel->runAction(turningLoop(1.5f));
    popup->addChild(wheel);
    // The button and the rim are added after the wheel, at its place and scale, and without its
    // turning action, so they stand still while it rotates.
    for (const char* cover : {"GrandWheel/btn.png", "GrandWheel/boundry.png"}) {
        engine::Sprite* sprite = helper->getSprite(cover, "");
        sprite->setPosition(artAt);
        sprite->setScale(0.7f);
        popup->addChild(sprite);
    }

    userDefault = QMUserDefault::getInstance();
    const int count = userDefault->getIntegerForKey(RecordKey::grand_wheel_spin_count);
    const int target = userDefault->getIntegerForKey(RecordKey::grand_wheel_spin_to_make);
    engine::Sprite* barBack = helper->getSprite("GrandWheel/progress_bar_bg.png", "");
    barBack->setPosition(engine::Vec2(0.5f * size.width, 0.15f * size.height));
    popup->addChild(barBack);
    const engine::Size barSize = barBack->getContentSize();
    engine::ui::LoadingBar* bar =
        engine::ui::LoadingBar::create("GrandWheel/progress_bar_fill.png");
    bar->setDirection(engine::ui::LoadingBar::Direction::LEFT);
    bar->setPercent(GrandWheelRules::percent(count, target));
    bar->setPosition(engine::Vec2(barSize.width / 2 + 2.5f, barSize.height / 2));
    barBack->addChild(bar, 0, kStatusBarTag);
    char spins[32];
    std::snprintf(spins, sizeof spins, "%d/%d", count, target);
    engine::Label* spinsLabel = ttfLabel(spins, 20);
    spinsLabel->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    spinsLabel->setPosition(engine::Vec2(barSize.width / 2, barSize.height / 2));
    barBack->addChild(spinsLabel, 1, kStatusLabelTag);

    engine::Label* hint = ttfLabel("Spin with higher bets to win more at the Giant Wheel", 22.5f);
    hint->setTextColor(engine::Color4B(213, 255, 69, 255));
    // The hint is placed from the bar's lower edge by 0.8 of its own height, so the gap follows
    // the size of the text.
    const float barBottom = barBack->getPositionY() - barSize.height / 2;
    hint->setPosition(
        engine::Vec2(size.width / 2, barBottom - 0.8f * hint->getContentSize().height));
    popup->addChild(hint);

    engine::MenuItem* close = helper->createMenuItemAndPosition(
        "lobby/buyPages/close_btn.png", "lobby/buyPages/close_btn.png",
        engine::Vec2(size.width, size.height), [this](engine::Ref* sender) { menuCB(sender); },
        CLOSE_BUTTON_TAG, false, false);
    GameApplication* app = GameApplication::running();
    if (app && app->DeviceClassCode == kLargeDeviceClass) {
        close->setScaleX(close->getScaleX() + 0.3f);
        close->setScaleY(close->getScaleY() + 0.3f);
    }
    engine::Menu* menu = engine::Menu::create(close);
    menu->setPosition(engine::Vec2(0, 0));
    popup->addChild(menu, kCloseMenuZ);

    // Scaling and the opening animation come after the popup has been filled, so they act on it as
    // a whole.
    ZXKResizer::getInstance()->setFinalScaling(popup);
    YQUtils::getInstance()->setTouchSwallowing(dark);
    helper->easyBackOutAnimToPopup(popup, 0.2f);
}

void GrandWheel::menuCB(engine::Ref*) {
    if (!scene) return;
    engine::Node* dark = scene->getChildByTag(kStatusTag);
    // The opening animation runs on the popup and not on this layer, so a running action here
    // means that a close has begun.
    if (!dark || dark->getNumberOfRunningActions() > 0) return;
    if (!dark->getChildren().empty())
        QMCAppHelper::getInstance()->easyBackInAnimToPopup(dark->getChildren().front(), 0.2f);
    // The layer keeps the close under way, so that a second press finds it busy.
    dark->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.2f), engine::CallFunc::create([dark] {
                                      // The delay equals the popup's 0.2 second closing animation.
                                      // The layer goes first, so that its textures are no longer
                                      // in use when the cache is cleared.
                                      dark->removeFromParentAndCleanup(true);
                                      engine::TextureCache::getInstance()->removeUnusedTextures();
                                  })}));
}
