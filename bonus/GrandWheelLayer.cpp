/*
 * Shows the bonus wheel in two kinds, one opened inside a machine and one bought, and carries it
 * from the button press to the credited prize. The kind selects the build method, and the shared
 * path is then startSpin, endSpin, setPayOutPopUp and collectBonusMenuCB. The in-machine wheel
 * draws its segment as it starts turning, while the bought one draws before the purchase and turns
 * only when startPaidRolling is called. Nodes are mostly found by tag, and the segment chosen at
 * the start also decides the in-machine prize. Both ways out take the layer off its parent and
 * tell the popup queue.
 */
#include "bonus/GrandWheelLayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/GameApplication.h"
#include "app/Particle2D_On_3D.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "bonus/GrandWheel.h"
#include "bonus/GrandWheelRules.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"

namespace {

const int kLayerZ = 5;
const int kPaidProduct = 102;
const int kPaidPage = 162;
// The constructor path preloads these by name and the destructor unloads the same list, so one
// entry here serves both.
const char* const kEffects[] = {"wheelBonus", "wheelBonusShort", "paidWheelSpin"};

// Without a running application the request is dropped, so the layer can be built and driven
// silently.
void play(int sound, bool loop = false) {
    if (GameApplication* app = GameApplication::running())
        app->jukeBox(sound, loop, "sounds/", false);
}

void stop(int sound) {
    if (GameApplication* app = GameApplication::running()) app->jukeBoxStop(sound);
}

std::string effectPath(const char* name) {
    return std::string("sounds/") + name + ".mp3";
}

engine::Vec2 visibleCentre() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size size = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    // The origin has to be added because the visible area may not start at zero: origin (0, 40)
    // with size 960 by 640 gives (480, 360).
    return engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2);
}

engine::Sprite* sprite(const std::string& file) {
    return QMCAppHelper::getInstance()->getSprite(file, "");
}

}  // namespace

GrandWheelLayer* GrandWheelLayer::create(int kind, GameScene* scene) {
    auto* layer = new GrandWheelLayer();
    if (!layer->initWithKind(kind, scene)) {
        // A layer whose initialisation failed hasn't been autoreleased yet, so it is deleted
        // directly. A successful one must be added to a parent or retained by the caller to stay
        // alive.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GrandWheelLayer::initWithKind(int wheelKind, GameScene* machine) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 220))) return false;
    // The kind and scene have to be set before building, since the in-machine build reads the
    // scene to find its tier.
    kind = wheelKind;
    scene = machine;
    if (kind == kPaidWheel)
        buildPaid();
    else
        buildInMachine();
    // The kind doubles as the tag by which GrandWheel notices that a wheel is already open.
    setTag(kind);
    for (const char* effect : kEffects) engine::AudioEngine::preloadEffect(effectPath(effect));
    return true;
}

GrandWheelLayer::~GrandWheelLayer() {
    for (const char* effect : kEffects) engine::AudioEngine::unloadEffect(effectPath(effect));
    unscheduleAllCallbacks();
    removeAllChildrenWithCleanup(true);
}

// Worked out anew at each call. The picture, the draw, the payout popup and the final award all
// ask for it, so the stored bet total and the factor must not change between opening and
// collecting, or they would disagree. With no scene or no progress object the tier is 0.
int GrandWheelLayer::getMultiplierForInGameWheel() {
    GrandWheel* progress = scene ? scene->getGrandWheel() : nullptr;
    if (!progress) return 0;
    return GrandWheelRules::wheelTier(
        QMUserDefault::getInstance()->getIntegerForKey(RecordKey::grand_wheel_bet_amount),
        progress->getFactor());
}

void GrandWheelLayer::buildInMachine() {
    play(1091);
    play(1090);
    engine::Sprite* background = sprite("GrandWheel/bg.png");
    background->setPosition(visibleCentre());
    addChild(background, kLayerZ);
    YQUtils::getInstance()->setTouchSwallowing(background);

    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 lightAt(visibleCentre().x, director->getVisibleOrigin().y + 25);
    // Two mirrored beams from one point: the first starts at 40 degrees, swings by -80 to -40 and
    // returns, and the second does the opposite. Both carry the same tag, which endSpin has to
    // allow for.
    for (int side : {1, -1}) {
        engine::Sprite* light = sprite("lobby/daily_spin_wheel/light.png");
        light->setAnchorPoint(engine::Vec2(0.5f, 0));
        light->setPosition(lightAt);
        light->setRotation(40.0f * float(side));
        light->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::RotateBy::create(3.0f, -80.0f * float(side)), engine::DelayTime::create(0.1f),
             engine::RotateBy::create(3.0f, 80.0f * float(side)),
             engine::DelayTime::create(0.1f)})));
        addChild(light, kLayerZ, kLightTag);
    }

    const engine::Size size = background->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    char art[32];
    std::snprintf(art, sizeof art, "GrandWheel/%d.png", getMultiplierForInGameWheel());
    engine::Sprite* wheel = sprite(art);
    wheel->setPosition(engine::Vec2(centre.x, centre.y + 10));
    background->addChild(wheel, 0, kWheelArtTag);
    engine::Sprite* boundary = sprite("GrandWheel/boundry.png");
    boundary->setPosition(wheel->getPosition());
    background->addChild(boundary);
    engine::MenuItem* spin = QMCAppHelper::getInstance()->createMenuItemAndPosition(
        "GrandWheel/btn.png", "GrandWheel/btn.png", centre,
        [this](engine::Ref* sender) { menuCB(sender); }, kSpinTag, false, false);
    engine::Menu* menu = engine::Menu::create(spin);
    menu->setPosition(engine::Vec2(0, 0));
    background->addChild(menu, 1);
    spinButton = spin;

    // Here the background itself is the holder, directly under the layer; the bought wheel has a
    // separate holder one level deeper. wheelArt depends on this difference.
    background->setTag(kHolderTag);
    ZXKResizer::getInstance()->setFinalScaling(background);
}

void GrandWheelLayer::buildPaid() {
    play(1091);
    play(1090);
    play(1037, true);
    engine::Sprite* background = sprite("paidGrandWheel/4.png");
    background->setPosition(visibleCentre());
    addChild(background, kLayerZ, kPaidBackgroundTag);

    const engine::Size size = background->getContentSize();
    // The holder sits at the middle of the background, so its children use (0, 0) as the wheel's
    // centre.
    engine::Node* holder = engine::Node::create();
    holder->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    YQUtils::getInstance()->setTouchSwallowing(holder);
    background->addChild(holder, kLayerZ);
    engine::Sprite* wheel = sprite("paidGrandWheel/wheel.png");
    holder->addChild(wheel, 0, kWheelArtTag);
    holder->addChild(sprite("paidGrandWheel/boundry.png"));
    engine::Sprite* stopper = sprite("paidGrandWheel/stopper.png");
    stopper->setPosition(engine::Vec2(0, wheel->getBoundingBox().getMaxY() - 15));
    holder->addChild(stopper, 0, kStopperTag);

    QMCAppHelper* helper = QMCAppHelper::getInstance();
    // One handler serves both buttons, and payMenuCB tells them apart by tag.
    auto handler = [this](engine::Ref* sender) { payMenuCB(sender); };
    spinButton =
        helper->createMenuItemAndPosition("paidGrandWheel/btn.png", "paidGrandWheel/btn.png",
                                          engine::Vec2(0, 0), handler, kSpinTag, false, false);
    // The two factors multiply to 1, so the pulse returns to its starting size and doesn't drift
    // over many rounds.
    spinButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleBy::create(0.75f, 1.2f), engine::ScaleBy::create(0.75f, 1 / 1.2f)})));
    // The close sits in the visible area's top-right corner, seen from the holder's centre.
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    closeButton = helper->createMenuItemAndPosition(
        "lobby/buyPages/close_btn.png", "lobby/buyPages/close_btn.png",
        engine::Vec2(visible.width / 2 - 40, visible.height / 2 - 40), handler, kCloseTag, false,
        false);
    engine::Menu* menu = engine::Menu::create(spinButton, closeButton);
    menu->setPosition(engine::Vec2(0, 0));
    holder->addChild(menu, kLayerZ);
    holder->addChild(sprite("paidGrandWheel/replacement.png"));

    holder->setTag(kHolderTag);
    ZXKResizer::getInstance()->setFinalScaling(holder);
}

// Gives null once endSpin has removed the wheel, and startSpin then does nothing.
engine::Node* GrandWheelLayer::wheelArt() {
    engine::Node* holder = kind == kPaidWheel && getChildByTag(kPaidBackgroundTag)
                               ? getChildByTag(kPaidBackgroundTag)->getChildByTag(kHolderTag)
                               : getChildByTag(kHolderTag);
    return holder ? holder->getChildByTag(kWheelArtTag) : nullptr;
}

void GrandWheelLayer::payMenuCB(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    const int tag = item ? item->getTag() : 0;
    if (tag == kSpinTag) {
        engine::Node* art = wheelArt();
        // An angle of exactly 0 means that the wheel hasn't turned yet; after that, a press
        // neither draws nor buys.
        if (art && art->getRotation() == 0) {
            // The segment is fixed before the purchase starts, and startSpin later lands on this
            // stored one without drawing again. The coin value that goes with it is kept at the
            // same time.
            preDrawnSegment = GrandWheelRules::segmentFor(GrandWheelRules::kPaidWeights,
                                                          engine::Random::next31());
            payWheelCoins = GrandWheelRules::kPaidCoins[preDrawnSegment];
            if (GameApplication* app = GameApplication::running())
                app->purchaseNow(kPaidProduct, kPaidPage);
        }
    } else if (tag == kCloseTag) {
        closeWheel();
        // closeWheel plays the click sound itself, so leaving here avoids playing it twice.
        return;
    }
    play(1005);
}

void GrandWheelLayer::closeWheel() {
    if (closed) return;
    // Set before anything else so that a repeated close does nothing; it also ends
    // isPurchasePending.
    closed = true;
    play(1091);
    play(1090);
    play(1002, true);
    play(1005);
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    // Leaving the parent may drop the last reference, so this extra one keeps the object alive
    // until the queue has been told. No member may be touched after the release.
    retain();
    removeFromParentAndCleanup(true);
    // The lobby's queue moves on past the daily wheel.
    PopUps::getInstance()->removePopUPIndex(POPUP_DAILY_WHEEL);
    release();
}

void GrandWheelLayer::menuCB(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (!item || item->getTag() != kSpinTag) return;
    // Disabled before the spin starts, which blocks a second press even in the moment when the
    // wheel's angle is still 0.
    item->setEnabled(false);
    startSpin();
}

void GrandWheelLayer::startPaidRolling() {
    // Only the first call starts the wheel, so a purchase reported twice doesn't restart the spin
    // or read the chips again.
    if (rolling) return;
    rolling = true;
    // The bought amount is copied now, and both the payout popup and the award use this copy.
    paidChips = PurchaseDetails::getInstance()->getChips();
    if (closeButton) {
        // With the button gone, the player can't close the wheel between paying and collecting.
        // The pointer is cleared because the removed node may be freed.
        closeButton->removeFromParentAndCleanup(true);
        closeButton = nullptr;
    }
    startSpin();
}

bool GrandWheelLayer::isPurchasePending() const {
    // True only between the purchase request and its outcome: the wheel is neither rolling nor
    // closed, and the store's busy overlay is up in the scene this layer belongs to.
    return kind == kPaidWheel && !rolling && !closed && IAPHandler::hasBusyOverlay(getScene());
}

void GrandWheelLayer::startSpin() {
    engine::Node* art = wheelArt();
    // A wheel that is missing or already turned is refused, so one layer gives one spin.
    if (!art || art->getRotation() != 0) return;
    if (kind == kPaidWheel) {
        segment = preDrawnSegment;
        play(1038);
        engine::Node* background = getChildByTag(kPaidBackgroundTag);
        engine::Animation* frames = engine::Animation::create();
        // The four backgrounds at 0.1 seconds each make a 0.4 second loop. It is started only if
        // some frame was loaded.
        for (int i = 1; i <= 4; ++i) {
            char file[32];
            std::snprintf(file, sizeof file, "paidGrandWheel/%d.png", i);
            frames->addSpriteFrameWithFile(file);
        }
        frames->setDelayPerUnit(0.1f);
        if (background && !frames->getFrames().empty())
            background->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
        if (spinButton) {
            spinButton->setVisible(false);
            spinButton->setEnabled(false);
        }
    } else {
        // The weights belong to the same tier as the picture, so the odds match the wheel on show.
        segment = GrandWheelRules::segmentFor(
            GrandWheelRules::weights(getMultiplierForInGameWheel()), engine::Random::next31());
        play(1023, true);
    }
    art->runAction(engine::Sequence::create(
        {engine::RotateBy::create(6.0f, 1440.0f),
         engine::RotateBy::create(1.0f, GrandWheelRules::landingTurn(segment)),
         engine::RotateBy::create(0.25f, -10.0f),
         engine::CallFunc::create([this] { endSpin(); })}));
}

void GrandWheelLayer::endSpin() {
    // Both spin sounds are stopped whichever kind was playing, so no branch is needed.
    stop(1023);
    stop(1038);
    runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                                      if (kind == kPaidWheel) {
                                          removeChildByTag(kPaidBackgroundTag);
                                      } else {
                                          removeChildByTag(kHolderTag);
                                          // The two beams share one tag and each call removes one
                                          // child, hence the loop.
                                          while (getChildByTag(kLightTag))
                                              removeChildByTag(kLightTag);
                                      }
                                      setPayOutPopUp();
                                  })}));
}

void GrandWheelLayer::setPayOutPopUp() {
    engine::Sprite* popup = sprite("giantWheelPayOutPopUp.png");
    popup->setPosition(visibleCentre());
    addChild(popup, kLayerZ, kPayoutTag);
    win = 0;
    shown = 0;
    stop(1023);
    if (kind == kPaidWheel) {
        // The display counts in int, so larger purchases are capped here: 3000000000 shows as
        // 2147483647. The award itself uses the full paidChips.
        win = int(std::min<uint64_t>(paidChips, uint64_t(std::numeric_limits<int>::max())));
    } else {
        win = GrandWheelRules::coins(getMultiplierForInGameWheel())[segment];
    }
    const int step = GrandWheelRules::countUpStep(kind, win);
    // The count starts one step in, so the first tick already writes two steps, or the whole win
    // if that is less.
    shown = step;

    const engine::Size size = popup->getContentSize();
    engine::Label* amount = engine::Label::createWithBMFont("fonts/font_new2-export.fnt", "0");
    if (!amount) {
        amount = engine::Label::create();
        amount->setString("0");
    }
    amount->setScale(0.35f);
    amount->setPosition(engine::Vec2(0.5f * size.width, 0.38f * size.height));
    popup->addChild(amount, 1, kAmountTag);

    play(1091);
    play(kind == kPaidWheel ? 1039 : 1040);
    // The ticks run on the popup, so stopping the popup's actions ends the count-up.
    popup->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(0.08f), engine::CallFunc::create([this] { countUpTick(); })})));
    // After 2 seconds, at most about 25 ticks, the final amount is put up whether or not the count
    // has reached it.
    schedule(schedule_selector(GrandWheelLayer::StopIncrementSound), 2.0f);

    engine::MenuItem* collect = QMCAppHelper::getInstance()->createMenuItemAndPosition(
        "GameButtons/collectBonus.png", "GameButtons/collectBonus.png", engine::Vec2(0, 0),
        [this](engine::Ref* sender) { collectBonusMenuCB(sender); }, kCollectTag, false, false);
    // Placed after creation, because the height depends on the button's own picture.
    collect->setPosition(engine::Vec2(size.width / 2, 0.7f * collect->getContentSize().height));
    engine::Menu* menu = engine::Menu::create(collect);
    menu->setPosition(engine::Vec2(0, 0));
    popup->addChild(menu, 1);

    engine::Director* director = engine::Director::getInstance();
    if (Particle2D_On_3D* shower = Particle2D_On_3D::createWithTotalParticles(20)) {
        shower->setSpeed(1000);
        engine::Vec2 gravity = shower->getGravity();
        shower->setGravity(engine::Vec2(gravity.x, gravity.y * 8));
        shower->setPosVar(engine::Vec2(director->getVisibleSize().width / 4, 0));
        // The shower removes itself when it ends, so no pointer to it is kept. It starts 100 below
        // the visible bottom edge.
        shower->setAutoRemoveOnFinish(true);
        shower->setPosition(visibleCentre().x, director->getVisibleOrigin().y - 100);
        addChild(shower);
    }
    ZXKResizer::getInstance()->setFinalScaling(popup);
}

void GrandWheelLayer::showAmount(int value) {
    engine::Node* popup = getChildByTag(kPayoutTag);
    auto* label = popup ? dynamic_cast<engine::Label*>(popup->getChildByTag(kAmountTag)) : nullptr;
    if (!label) return;
    // A negative value would turn into a huge number in the unsigned conversion, so it is shown as
    // 0.
    engine::RefString* text = YQUtils::getNumString(uint64_t(std::max(value, 0)), false);
    label->setString(text ? text->getString() : std::to_string(value));
}

void GrandWheelLayer::countUpTick() {
    shown += GrandWheelRules::countUpStep(kind, win);
    // Stops only when the win has been passed: with win 100 and a step of 30 the count goes 30,
    // 60, 90, then 120 is cut to 100. Landing exactly on the win costs one more tick.
    if (shown > win) {
        shown = win;
        if (engine::Node* popup = getChildByTag(kPayoutTag)) popup->stopAllActions();
    }
    showAmount(shown);
}

void GrandWheelLayer::StopIncrementSound(float) {
    // The ticks are stopped before the total is written, so none of them can overwrite it. If the
    // count had already ended, the same total is simply shown again.
    if (engine::Node* popup = getChildByTag(kPayoutTag)) popup->stopAllActions();
    shown = win;
    showAmount(win);
    stop(kind == kPaidWheel ? 1039 : 1040);
}

void GrandWheelLayer::collectBonusMenuCB(engine::Ref*) {
    // One award per layer: the flag blocks a second press, and without the payout popup there is
    // nothing to collect yet.
    if (collected || !getChildByTag(kPayoutTag)) return;
    collected = true;
    GameApplication* app = GameApplication::running();
    play(1091);
    play(1090);
    if (kind == kPaidWheel) {
        play(1002, true);
        if (app) {
            // Credits the purchased chips in full, not the capped number that the popup counted up
            // to.
            app->assignRewards(paidChips, true, BUTTON_CLICK_DEFAULT, false,
                               ChipsSource::Purchase);
        }
        PopUps::getInstance()->removePopUPIndex(POPUP_DAILY_WHEEL);
    } else {
        play(1001, true);
        // The coins are worked out before the progress is reset below, since the tier is read from
        // that progress.
        const int coins = GrandWheelRules::coins(getMultiplierForInGameWheel())[segment];
        if (app)
            app->assignRewards(uint64_t(coins), true, BUTTON_CLICK_DEFAULT, false,
                               ChipsSource::BonusGame);
        if (scene) scene->resetGrandWheel();
        PopUps::getInstance()->removePopUPIndex(POPUP_DAILY_WHEEL);
        QMUserDefault* record = QMUserDefault::getInstance();
        record->deleteValueForKey(RecordKey::grand_wheel_spin_count);
        engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
        // Copies the target that the record holds after the reset, so the server copy starts the
        // next round from the same target.
        custom[CustomDataKey::grand_wheel_spin_to_make] =
            engine::Value(record->getIntegerForKey(RecordKey::grand_wheel_spin_to_make));
        custom[CustomDataKey::grand_wheel_spin_count] = engine::Value(0);
        // Else a restart reads the old total back with a count of 0 and the next tier swells.
        custom[CustomDataKey::grand_wheel_bet_amount] = engine::Value(0);
        // Sent only once the target, count and total are all in the map, so the server gets one
        // consistent round.
        ServerData::getInstance()->updateCustomDataOnServer();
    }
    play(1005);
    if (app) app->setshowingScreen(false);
    // As in closeWheel, the extra reference keeps the object valid through its own removal. The
    // textures are cleared after that, when the layer's nodes have been detached.
    retain();
    removeFromParentAndCleanup(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
    release();
}
