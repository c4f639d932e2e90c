// The lobby's bottom bar: its buttons laid out by the social login and the buyer flag, the
// dispatcher of their presses, the first purchase's swap, the free-coins button following
// the videos, and the buyer wheel's paid steps.

#include <algorithm>

#include "app/BonusTimer.h"
#include "app/GameApplication.h"
#include "app/JavaBridge.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "bonus/BuyerCompensateWheel.h"
#include "bonus/GrandWheelLayer.h"
#include "bonus/LottoMiniBonus.h"
#include "bonus/ReveZuVuvuZorAv.h"
#include "engagement/DaliyChallenge.h"
#include "engagement/JXDailyChallenge.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/ScrollView.h"
#include "lobby/BottomBarRules.h"
#include "lobby/CustomButton.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"
#include "store/PiggyBank.h"

namespace {

constexpr int kAnimationTag = 1;
constexpr int kClickSound = 1005;
constexpr int kBuyerWheelSound = 1091;
constexpr int kBusyOverlayTag = 2324;
constexpr int kRewardVideoPopupTag = 2613;

// How one button looks: the still picture its menu item is made from and the animation laid over
// it. The tag links the row to a slot of bottombar::layout.
struct ButtonArt {
    int tag;
    const char* picture;
    const char* animation;
};

// Looked up by tag, so the order is free except for the first row, which artOf returns for a tag
// it does not find.
const ButtonArt kArt[] = {
    {MEGA_LOTTO_BUTTON_TAG, "lobby/BottomBar/btn_Lotto.png",
     "lobby/BottomBar/mega_lotto_anim/mega_lotto_anim.gaf"},
    {PIGGY_BUTTON_TAG, "lobby/BottomBar/piggy_bank.png", "lobby/BottomBar/piggy_bank/piggy_bank.gaf"},
    {FACEBOOK_BUTTON_TAG, "lobby/BottomBar/facebook.png", "lobby/BottomBar/facebook/facebook.gaf"},
    {HOURLY_BUTTON_TAG, "lobby/BottomBar/collect_bonus.png",
     "lobby/BottomBar/collect_bonus/collect_bonus.gaf"},
    {MEGA_BONUS_BUTTON_TAG, "lobby/BottomBar/mega_bonus.png", "lobby/BottomBar/mega_bonus/mega_bonus.gaf"},
    {DAILY_CHALLENGE_BUTTON_TAG, "lobby/BottomBar/daily_challenges.png",
     "lobby/BottomBar/daily_challenges/daily_challenges.gaf"},
    {BUYER_WHEEL_BUTTON_TAG, "lobby/BottomBar/buy_coins.png", "lobby/BottomBar/buy_coins/buy_coins.gaf"},
    {FREE_COINS_BUTTON_TAG, "lobby/BottomBar/free_coins.png", "lobby/BottomBar/free_coins/free_coins.gaf"},
};

// Hands out a reference and so needs some row for every tag: an unknown one gets the lotto's art
// instead of a null.
const ButtonArt& artOf(int tag) {
    for (const ButtonArt& art : kArt)
        if (art.tag == tag) return art;
    return kArt[0];
}

// Null for a missing button, a missing child or a child of another type, so callers can pass
// buttons the current layout does not have.
engine::GAFObject* animationOf(engine::Node* button, int tag) {
    return button ? dynamic_cast<engine::GAFObject*>(button->getChildByTag(tag)) : nullptr;
}

// Plays the sequence, looping; without one, the whole animation runs looping.
void playOn(engine::GAFObject* animation, const char* sequence) {
    if (!animation) return;
    animation->stop();
    if (sequence) {
        animation->playSequence(sequence, true);
    } else {
        animation->setLooped(true);
    }
    animation->start();
}

// A file that does not load leaves the button with its still picture; animationOf then returns
// null for it, and playOn and pauseBarAnimations skip it.
void attachAnimation(engine::Node* button, const char* file, int tag, const char* sequence) {
    engine::GAFAsset* asset = engine::GAFAsset::create(file);
    engine::GAFObject* animation = asset ? asset->createObject() : nullptr;
    if (!animation) return;
    // The animation's origin goes to the button's top left corner, not to its middle.
    animation->setPosition(engine::Vec2(0, button->getContentSize().height));
    button->addChild(animation, 1, tag);
    playOn(animation, sequence);
}

}  // namespace

// Null means either an unknown tag or a button this layout left out. The pointers are set while
// the bar is built and cleared by forgetBottomBar, so the answer follows the current bar.
engine::MenuItem* Lobby::bottomButton(int tag) const {
    switch (tag) {
        case PIGGY_BUTTON_TAG: return piggyItem;
        case FACEBOOK_BUTTON_TAG: return facebookItem;
        case MEGA_LOTTO_BUTTON_TAG: return megaLottoItem;
        case MEGA_BONUS_BUTTON_TAG: return megaBonusItem;
        case DAILY_CHALLENGE_BUTTON_TAG: return dailyChallengeItem;
        case FREE_COINS_BUTTON_TAG: return freeCoinsItem;
        case BUYER_WHEEL_BUTTON_TAG: return buyerWheelItem;
        // The hourly button is kept as a plain node, hence the cast; it gives null when there is
        // none.
        case HOURLY_BUTTON_TAG: return dynamic_cast<engine::MenuItem*>(hourlyButton);
        default: return nullptr;
    }
}

FlightButtons Lobby::flightButtons() const {
    FlightButtons buttons;
    // The free-coins button also has to be visible: after a first purchase correctBonusCoinsUI
    // hides it but keeps the pointer, and coins must not start from a hidden button.
    buttons.freeCoins = freeCoinsItem && freeCoinsItem->isVisible();
    buttons.buyerWheel = buyerWheelItem != nullptr;
    buttons.piggy = piggyItem != nullptr;
    buttons.megaBonus = megaBonusItem != nullptr;
    buttons.dailyChallenges = dailyChallengeItem != nullptr;
    buttons.megaLotto = megaLottoItem != nullptr;
    return buttons;
}

// Builds the bar in two parts: the background with the menu of buttons, and above it a panel of
// the same size that holds the hourly countdown. Which buttons exist, and where, comes from
// bottombar::layout; the loop turns each slot into a menu item, records it in its member and gives
// it its animation.
engine::Node* Lobby::constructBottomControlPannel() {
    builtAsBuyer = record->getBoolForKey("is_buyer");
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    engine::Sprite* background = helper->getSprite("lobby/BottomBar/bottom_bg.png", "");
    background->setAnchorPoint(engine::Vec2(0, 0));
    background->setPosition(visibleOrigin);
    addChild(background, 1);
    bottomBackground = background;
    engine::Size size = background->getContentSize();
    // Without its picture the bar still spans the screen.
    if (size.width <= 1) {
        size = engine::Size(visibleSize.width, 0.14f * visibleSize.height);
        background->setContentSize(size);
    }

    // Cleared before the loop because a layout may leave buttons out; their members would
    // otherwise still point at items of an earlier bar.
    forgetBottomBar();
    bool socialLogin = ServerData::getInstance()->isFacebookLogin;
    int deviceClass = application ? application->DeviceClassCode : 0;
    bool large = application && application->largeScreen;
    bool hourlyReady = BonusTimer::getInstance()->getHaveHourBonus();
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2(0, 0));
    for (const BottomBarSlot& slot : bottombar::layout(socialLogin, builtAsBuyer, deviceClass, large)) {
        const ButtonArt& art = artOf(slot.tag);
        // Slots hold fractions of the bar's size, with the lift added in plain units: x 0.5 on a
        // bar 1000 wide gives 500.
        engine::Vec2 at(slot.x * size.width, slot.y * size.height + slot.liftY);
        engine::MenuItem* item = helper->createMenuItemAndPosition(
            art.picture, art.picture, at, [this](engine::Ref* sender) { menuCB(sender); },
            slot.tag, false, false);
        // The hourly button is scaled by height alone and takes none of the slot's scale
        // additions.
        if (slot.tag == HOURLY_BUTTON_TAG) {
            resizer->setFinalScalingAccToheight(item);
        } else {
            resizer->setFinalScaling(item);
            // Added to the scale the item has after the resizer, so the resizer has to run first.
            item->setScaleX(item->getScaleX() + slot.addScaleX);
            item->setScaleY(item->getScaleY() + slot.addScaleY);
        }
        // Left null, it makes playOn loop the whole animation; only the piggy bank and the hourly
        // button choose a sequence here.
        const char* sequence = nullptr;
        int animationTag = kAnimationTag;
        switch (slot.tag) {
            case PIGGY_BUTTON_TAG: {
                userDataInfo* info = userDataInfo::getInstance();
                // The piggy bank's sequence depends on how its coins compare with its maximum at
                // the time of building.
                sequence = bottombar::piggySequence(info->getpiggy_bank_coins(),
                                                    info->getpiggy_bank_max_coins());
                piggyItem = item;
                break;
            }
            case HOURLY_BUTTON_TAG:
                sequence = hourlyReady ? "normal_anim" : "movement_anim";
                // This animation sits under the button's own tag, so a search with kAnimationTag
                // does not find it.
                animationTag = HOURLY_BUTTON_TAG;
                // Shown by the ticker once the gift is ready.
                item->setVisible(hourlyReady);
                hourlyButton = item;
                break;
            case FACEBOOK_BUTTON_TAG: facebookItem = item; break;
            case MEGA_LOTTO_BUTTON_TAG: megaLottoItem = item; break;
            case MEGA_BONUS_BUTTON_TAG: megaBonusItem = item; break;
            case DAILY_CHALLENGE_BUTTON_TAG: dailyChallengeItem = item; break;
            case FREE_COINS_BUTTON_TAG:
                freeCoinsItem = item;
                bonusButtonPosition = at;
                break;
            case BUYER_WHEEL_BUTTON_TAG:
                buyerWheelItem = item;
                bonusButtonPosition = at;
                break;
            default: break;
        }
        attachAnimation(item, art.animation, animationTag, sequence);
        menu->addChild(item, 1, slot.tag);
    }
    // Where correctBonusCoinsUI later puts the buyer wheel. On a bar of 1000 by 100 it is (90,
    // 64), plus the lift for tablets.
    bonusButtonPosition = engine::Vec2(0.09f * size.width,
                                       0.64f * size.height + bottombar::tabletLift(deviceClass, large));
    // The pulsing badge marks a reached milestone. It is placed by fractions of the button's own
    // size and stays until menuCB removes it on a press.
    if (dailyChallengeItem && JXDailyChallenge::getInstance()->isMileStoneAchived()) {
        engine::Sprite* badge = helper->getSprite("lobby/BottomBar/badge_icon.png", "");
        engine::Size button = dailyChallengeItem->getContentSize();
        badge->setPosition(engine::Vec2(0.35f * button.width, 0.87f * button.height));
        badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f)})));
        dailyChallengeItem->addChild(badge, 5, CHALLENGE_BADGE_TAG);
    }
    background->addChild(menu, 1);
    bottomMenu = menu;

    bottomPanel = engine::Node::create();
    bottomPanel->setContentSize(size);
    bottomPanel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bottomPanel->setPosition(engine::Vec2(0.5f * visibleSize.width, 0.5f * size.height));
    // The countdown shows even when its font does not load.
    hourlyLabel = engine::Label::createWithTTF("59:59", "fonts/TT0504M_.TTF", 25);
    if (!hourlyLabel) hourlyLabel = engine::Label::create();
    resizer->setFinalScalingAccToheight(hourlyLabel);
    // Anchored at its left edge, so the text keeps its starting point while the digits change
    // width.
    hourlyLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    if (hourlyButton) {
        // Starting half the text's width to the left centres the countdown under the button: 60
        // wide at x 500 starts at 470. The width is that of the sample "59:59", so this has to
        // come before the text is emptied.
        engine::Vec2 at = hourlyButton->getPosition();
        engine::Size button = hourlyButton->getContentSize();
        hourlyLabel->setPosition(engine::Vec2(at.x - 0.5f * hourlyLabel->getContentSize().width,
                                              at.y - 0.19f * button.height));
    }
    hourlyLabel->setString("");
    bottomPanel->addChild(hourlyLabel, 10, HOURLY_COUNTDOWN_TAG);
    // With the gift already waiting the label is hidden and changes its tag, so a search for
    // HOURLY_COUNTDOWN_TAG finds no running countdown.
    if (hourlyReady) {
        hourlyLabel->setTag(HOURLY_READY_TAG);
        hourlyLabel->setVisible(false);
    }
    addChild(bottomPanel, 2, BOTTOM_PANEL_TAG);
    return bottomPanel;
}

// Handles the presses of all the bar's buttons and of the lobby page's close button.
// bottombar::pressOf first weighs the tag against what the app is showing; a press that passes
// raises the app's showing flag and opens its feature as a child of the lobby, unless one already
// stands under that tag. The flag feeds into pressOf again on the next press.
void Lobby::menuCB(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    GameApplication* app = GameApplication::running();
    if (!node || !app) return;
    int tag = node->getTag();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The 2613 popups stand on the running scene, where their builders put them.
    bool rewardPopupOpen = running && running->getChildByTag(kRewardVideoPopupTag);
    bottombar::Press press =
        bottombar::pressOf(tag, app->getChangingScene(), app->getshowingScreen(),
                           BonusTimer::getInstance()->getHaveHourBonus(), rewardPopupOpen);
    if (press == bottombar::Press::Ignored) return;
    // Hands the app's flag to the lobby as it stands before the cases below raise it.
    setShowingScreen(app->getshowingScreen());
    // Handled ahead of the Silent check, so a Silent result does not keep the page from closing.
    if (tag == LOBBY_PAGE_CLOSE_TAG) {
        // While the busy overlay is up the page stays open and the machine list is left as it was.
        if (running && running->getChildByTag(kBusyOverlayTag)) return;
        removeChildByTag(LOBBY_PAGE_TAG);
        setMachineListEnabled(true);
        // The drawing goes, the node stays: the offers look for it.
        if (dimOverlay) dimOverlay->clear();
        return;
    }
    if (press == bottombar::Press::Silent) return;
    switch (tag) {
        case PIGGY_BUTTON_TAG:
            app->setshowingScreen(true);
            // The layer's tag serves as the check for "already open": a second press adds no
            // second piggy bank. The other features use the same test.
            if (!getChildByTag(PIGGY_BANK_LAYER_TAG)) {
                if (PiggyBank* piggy = PiggyBank::create(0))
                    addChild(piggy, 6, PIGGY_BANK_LAYER_TAG);
            }
            setKeyboardEnabled(false);
            setMachineListEnabled(false);
            break;
        case HOURLY_BUTTON_TAG:
            app->setshowingScreen(true);
            setHourlyPage();
            break;
        case FACEBOOK_BUTTON_TAG:
            app->setshowingScreen(true);
            SendMessageWithParams("loginButtonClicked", engine::Value());
            break;
        case DAILY_CHALLENGE_BUTTON_TAG:
            app->setshowingScreen(true);
            if (dailyChallengeItem) {
                // The badge has done its work once the button is pressed. Its pulse repeats
                // forever, so it is stopped before the node goes.
                if (engine::Node* badge = dailyChallengeItem->getChildByTag(CHALLENGE_BADGE_TAG)) {
                    badge->stopAllActions();
                    badge->removeFromParent();
                }
            }
            setKeyboardEnabled(false);
            if (!getChildByTag(DaliyChallenge::kTag)) {
                if (DaliyChallenge* challenge = DaliyChallenge::create())
                    addChild(challenge, 400, DaliyChallenge::kTag);
            }
            break;
        case FREE_COINS_BUTTON_TAG:
            app->setshowingScreen(true);
            // A value of 1 goes straight to the video; any other shows the custom pop-up first,
            // marked as coming from the lobby.
            if (AdvertiseHandler::getInstance()->getserver_rewarded_premodal() == 1) {
                AdvertiseHandler::getInstance()->showRewardVideoLobbyAdvertisement();
            } else {
                PopUps::getInstance()->isLobbyRewardPopup = true;
                PopUps::getInstance()->setUpAdsCustomPop();
            }
            break;
        case BUYER_WHEEL_BUTTON_TAG:
            // Stops everything scheduled on the lobby, the coin count-up of updateWinCoin
            // included. Whatever has to tick again must be scheduled anew.
            unscheduleAllCallbacks();
            setKeyboardEnabled(false);
            app->setshowingScreen(true);
            app->jukeBox(kBuyerWheelSound, false, "sounds/", false);
            setShowingScreen(true);
            if (!getChildByTag(BUYER_WHEEL_LAYER_TAG)) {
                if (BuyerCompensateWheel* wheel = BuyerCompensateWheel::create())
                    addChild(wheel, 6, BUYER_WHEEL_LAYER_TAG);
            }
            break;
        case MEGA_BONUS_BUTTON_TAG:
            app->setshowingScreen(true);
            if (!getChildByTag(MEGA_BONUS_LAYER_TAG)) {
                if (ReveZuVuvuZorAv* game = ReveZuVuvuZorAv::create(0)) {
                    game->setPosition(0, 0);
                    addChild(game, 5, MEGA_BONUS_LAYER_TAG);
                    // Called once the game is a child of the lobby; when create returns null
                    // neither step runs.
                    setTouchSwallowing(game);
                }
            }
            break;
        case MEGA_LOTTO_BUTTON_TAG:
            app->setshowingScreen(true);
            if (!getChildByTag(MEGA_LOTTO_LAYER_TAG)) {
                if (LottoMiniBonus* lotto = LottoMiniBonus::createMegaLotto(this))
                    addChild(lotto, 6, MEGA_LOTTO_LAYER_TAG);
            }
            break;
        default:
            break;
    }
    // The flag is read again here, so the click is heard only if it is still up after the case has
    // run. The buyer wheel gets this click on top of its own sound.
    if (app->getshowingScreen()) app->jukeBox(kClickSound, false, "sounds/", false);
    // Only these four touch the bar's animations; for the hourly page, Facebook, free coins and
    // the lotto this method leaves them as they are.
    if (tag == PIGGY_BUTTON_TAG || tag == DAILY_CHALLENGE_BUTTON_TAG ||
        tag == BUYER_WHEEL_BUTTON_TAG || tag == MEGA_BONUS_BUTTON_TAG)
        pauseResumeButtonGAFAnimations();
}

// The bonus games and the piggy bank come with their own subsystems; until then each opens
// as a layer under its tag that the back key closes.
engine::Node* Lobby::openBarFeature(int tag, int z) {
    // Asking again for an open feature returns the same node, and z is then not used.
    if (engine::Node* open = getChildByTag(tag)) return open;
    engine::Layer* feature = engine::Layer::create();
    addChild(feature, z, tag);
    return feature;
}

// Swaps the free-coins button for the buyer wheel after the first purchase without rebuilding the
// bar. It does nothing once "is_buyer" is stored, so it has to run before that flag is written.
void Lobby::correctBonusCoinsUI(bool afterPurchase) {
    // Read now: a second purchase in the same lobby swaps nothing.
    if (!afterPurchase || record->getBoolForKey("is_buyer") || buyerWheelItem) return;
    disableWatchAndEarn();
    createHourlyBonusTwoXImage();
    engine::Node* parent = bottomMenu;
    if (freeCoinsItem) {
        // Hidden, not removed: enableWatchAndEarn and disableWatchAndEarn can still use the
        // pointer, and flightButtons goes by its visibility.
        freeCoinsItem->setVisible(false);
        // The wheel joins the menu the hidden button is in, so that its presses are handled alike.
        // Without that button it goes to bottomMenu, and without a bar nothing is added.
        if (freeCoinsItem->getParent()) parent = freeCoinsItem->getParent();
    }
    if (!parent) return;
    const ButtonArt& art = artOf(BUYER_WHEEL_BUTTON_TAG);
    engine::MenuItem* item = QMCAppHelper::getInstance()->createMenuItemAndPosition(
        art.picture, art.picture, bonusButtonPosition,
        [this](engine::Ref* sender) { menuCB(sender); }, BUYER_WHEEL_BUTTON_TAG, false, false);
    parent->addChild(item, 10, BUYER_WHEEL_BUTTON_TAG);
    resizer->setFinalScaling(item);
    int deviceClass = application ? application->DeviceClassCode : 0;
    bool large = application && application->largeScreen;
    // Only the scale additions come from this slot, the first one for a buyer with social login;
    // the position is bonusButtonPosition. front() needs the layout to have at least one slot.
    const BottomBarSlot first = bottombar::layout(true, true, deviceClass, large).front();
    item->setScaleX(item->getScaleX() + first.addScaleX);
    item->setScaleY(item->getScaleY() + first.addScaleY);
    attachAnimation(item, art.animation, kAnimationTag, nullptr);
    // Set last; from here on the check at the top turns further calls away.
    buyerWheelItem = item;
}

// Brings the free-coins button back to life when there is a video to watch, then may queue the
// reward pop-up. Each early return leaves the button enabled and only skips the pop-up.
void Lobby::enableWatchAndEarn(engine::Node*, engine::Value) {
    if (!freeCoinsItem) return;
    freeCoinsItem->setEnabled(true);
    playOn(animationOf(freeCoinsItem, kAnimationTag), "enable_anim");
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    GameApplication* app = GameApplication::running();
    if (!app || !ads->getadvertise_show_lobby_reward_popup() || app->machineOpened) return;
    // No pop-up in a player's first session.
    if (userDataInfo::getInstance()->session_count <= 1) return;
    // Lowered before queueing, so one request gives one pop-up however often this is called.
    ads->setadvertise_show_lobby_reward_popup(false);
    PopUps* popups = PopUps::getInstance();
    popups->addPopUpIndex(kRewardVideoPopupTag);
    // Shown at once only when it is alone in the queue and nothing else holds the screen;
    // otherwise it stays queued. The size test also guarantees that front() has an element.
    if (!app->firstLobbyOfLaunch && !app->getshowingScreen() && !app->promotionOpenedFeature &&
        popups->popupQueue.size() == 1)
        popups->showPopUpAccToIndex(popups->popupQueue.front());
}

// The button stays in sight with its disabled look; hiding it is left to correctBonusCoinsUI.
void Lobby::disableWatchAndEarn(engine::Node*, engine::Value) {
    if (!freeCoinsItem) return;
    freeCoinsItem->setEnabled(false);
    playOn(animationOf(freeCoinsItem, kAnimationTag), "disable_anim");
}

// Stops the buttons' animations while something covers the bar and starts them again afterwards.
// Absent buttons may stand in the list as null, and the hourly button is not part of it.
void Lobby::pauseBarAnimations(bool covered) {
    engine::Node* items[] = {facebookItem, megaLottoItem,      piggyItem,     megaBonusItem,
                             dailyChallengeItem, freeCoinsItem, buyerWheelItem};
    for (engine::Node* item : items) {
        engine::GAFObject* animation = animationOf(item, kAnimationTag);
        if (!animation) continue;
        if (covered)
            animation->stop();
        else
            animation->start();
    }
}

// Only drops the pointers; no node is removed. bottomPanel and bottomBackground keep their values.
void Lobby::forgetBottomBar() {
    piggyItem = facebookItem = megaLottoItem = megaBonusItem = dailyChallengeItem = nullptr;
    freeCoinsItem = buyerWheelItem = nullptr;
    hourlyButton = nullptr;
    hourlyLabel = nullptr;
    bottomMenu = nullptr;
}

// This and the methods below pass a step on to an open wheel, found by tag and checked by type.
// With no such wheel on the lobby the call does nothing.
void Lobby::checkAndHandleJackPotNumbersBonusWheel() {
    if (auto* wheel = dynamic_cast<BuyerCompensateWheel*>(getChildByTag(BUYER_WHEEL_LAYER_TAG)))
        wheel->startJackpotnumberIncrement();
}
// The paid wheel is a GrandWheelLayer under its own tag, separate from the buyer wheel.
void Lobby::rotatePaidBonusWheel() {
    if (auto* wheel = dynamic_cast<GrandWheelLayer*>(getChildByTag(GrandWheelLayer::kPaidWheel)))
        wheel->startPaidRolling();
}
void Lobby::rotatePaidSpinNowBonusWheel() {
    if (auto* wheel = dynamic_cast<BuyerCompensateWheel*>(getChildByTag(BUYER_WHEEL_LAYER_TAG)))
        wheel->wheelRotationAnimation();
}
// 0 stands for "no wheel open" as well as for a wheel that reports 0.
uint64_t Lobby::getPayWheelSpinNowCoins() {
    auto* wheel = dynamic_cast<BuyerCompensateWheel*>(getChildByTag(BUYER_WHEEL_LAYER_TAG));
    return wheel ? wheel->getpayWheelSpinNowCoins() : 0;
}
int Lobby::getPayWheelCoins() {
    auto* wheel = dynamic_cast<GrandWheelLayer*>(getChildByTag(GrandWheelLayer::kPaidWheel));
    return wheel ? wheel->getPayWheelCoins() : 0;
}
