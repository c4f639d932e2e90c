// The reward popups: the coin grants (arrears, notification rewards, the mandatory-update
// reward), the reward-video offers and the popup of the coins a video earned.
#include <algorithm>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RefString.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"
#include "lobby/Lobby.h"
#include "lobby/PopUpContext.h"
#include "lobby/PopUpFrame.h"
#include "lobby/PopUps.h"
#include "lobby/StartUpPlan.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"

namespace {

// Shows coin grants and reward-video popups, and pays out when the player presses a button. Grants
// are read from device storage or ServerData by their BonusTag, which also tags the popup and its
// button, so the press handler knows which grant to settle. The video popups share one node tag,
// POPUP_REWARD_VIDEO, and openRewardPopUp records which of them stands, so that
// closeRewardVideoPopUp can run the matching close. The flags set when an offer opens decide later
// which video is played and which queue id is removed. Coins a video earned wait in earnedCoins
// until they are accepted.
const int kRewardZ = 100;
const int kLargeDeviceClass = 8001;
const int kSmallDeviceClass = 8000;
const uint64_t kLeastOfferCoins = 1000;

// Only the leading digits count: empty text, or a sign, reads 0.
uint64_t leadingDigits(const std::string& text) {
    return StartUpPlan::leadingDigits(text);
}

// The arrears text lives in QMUserDefault and the two notification texts in the engine's
// UserDefault, so rewardCoinmenuCB has to overwrite each in the store it is read from here. A
// negative update reward counts as 0 rather than wrapping to a huge unsigned number.
uint64_t grantAmount(BonusTag id) {
    switch (id) {
        case BONUS_ARREARS_COINS:
            return leadingDigits(QMUserDefault::getInstance()->getStringForKey("arear_coins"));
        case BONUS_LOCAL_NOTIFICATION:
            return leadingDigits(
                engine::UserDefault::getInstance()->getStringForKey("user_Local_info"));
        case BONUS_PUSH_NOTIFICATION:
            return leadingDigits(engine::UserDefault::getInstance()->getStringForKey("user_info"));
        case BONUS_MANDATORY_UPDATE: {
            int64_t coins = ServerData::getInstance()->getserver_mandatory_update_coins();
            return coins > 0 ? uint64_t(coins) : 0;
        }
    }
    return 0;
}

// Falls back to bare digits when the formatter returns null, so the label still gets a number.
std::string withSeparators(uint64_t coins) {
    engine::RefString* text = YQUtils::getNumString(coins, false);
    return text ? text->getString() : std::to_string(coins);
}

// Through the chips account; without the application (tools, tests) straight to it.
void credit(uint64_t coins, bool sendToServer) {
    if (coins == 0) return;
    if (PopUpContext::app()) {
        PopUpContext::app()->assignRewards(coins, sendToServer, BUTTON_CLICK_FREE_COINS, false,
                                           ChipsSource::Reward);
    } else {
        GameManager::getInstance()->chipsAccount().credit(coins, ChipsSource::Reward);
    }
}

bool isNotificationReward(BonusTag id) {
    return id == BONUS_LOCAL_NOTIFICATION || id == BONUS_PUSH_NOTIFICATION;
}

// Without the application this gives 0, which matches neither device constant, so the default
// layout is used.
int deviceClass() {
    return PopUpContext::app() ? PopUpContext::app()->DeviceClassCode : 0;
}

}  // namespace

// The grant's id is used as the popup's tag and as the button's tag: the first stops a second copy
// from opening, the second tells rewardCoinmenuCB what was pressed.
void PopUps::setupArearsCoinsPop(BonusTag id) {
    engine::Scene* scene = PopUpContext::runningScene();
    if (!scene || scene->getChildByTag(id)) return;
    uint64_t amount = grantAmount(id);
    // The notification rewards stay on the device until the press, which credits and reports
    // them together: shown again they are not paid twice.
    if (!isNotificationReward(id)) {
        // The new total is sent, not the increase: 5000 chips and a grant of 200 send 5200. The
        // local balance is left alone until the press, so showing the popup again with the same
        // balance sends the same figure.
        uint64_t chips = GameManager::getInstance()->getChips();
        ServerData::getInstance()->updateData("coins", std::to_string(chips + amount), "",
                                              "singlereplace");
    }

    PopUpFrame frame("lobby/arears_bg.png", id);
    engine::Size panel = frame.panel->getContentSize();
    engine::Label* label =
        PopUpFrame::fittedLabel(GameManager::getCurrencyFormatOfNumber(amount),
                                "fonts/CarterOne.ttf", 42, engine::Size(panel.width, 42), 42);
    label->setPosition(engine::Vec2(0.5f * panel.width, 0.39f * panel.height));
    frame.panel->addChild(label);
    frame.addMenuItem(
        "thanks_btn.png", "thanks_btn.png", engine::Vec2(0.5f * panel.width, 0.15f * panel.height),
        [this](engine::Ref* sender) { rewardCoinmenuCB(sender); }, id);
    frame.open(scene, kRewardZ);
    PopUpContext::openSound();
}

// Settles the grant named by the button's tag. The amount has to be taken before the switch,
// because the cases overwrite the text it is read from. An unknown tag returns before the popup,
// the balance or the queue is touched.
void PopUps::rewardCoinmenuCB(engine::Ref* sender) {
    PopUpContext::click();
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    auto id = BonusTag(item->getTag());
    // The amount is read again: the server was told at show time, the screen now.
    uint64_t amount = grantAmount(id);
    switch (id) {
        case BONUS_ARREARS_COINS:
            QMUserDefault::getInstance()->setStringForKey("arear_coins", "");
            break;
        case BONUS_LOCAL_NOTIFICATION:
            engine::UserDefault::getInstance()->setStringForKey("user_Local_info", "");
            break;
        case BONUS_PUSH_NOTIFICATION:
            engine::UserDefault::getInstance()->setStringForKey("user_info", "");
            break;
        case BONUS_MANDATORY_UPDATE:
            break;
        default:
            return;
    }
    PopUpFrame::removeFromRunningScene(id);
    PopUpContext::setShowingScreen(true);
    // Only notification rewards are reported to the server here; the other grants were already
    // reported when the popup opened, and a second report would count them twice.
    credit(amount, isNotificationReward(id));
    removePopUPIndex(id);
}

// Takes a percentage of the balance, with a cap and a least amount. At 5 percent, 50000 chips give
// 2500, or 2000 if the cap is 2000; 10000 chips give 500, which is raised to 1000. A negative
// maxCoins means no cap.
uint64_t PopUps::rewardOfferCoins(uint64_t chips, float percentage, int64_t maxCoins) {
    // Float keeps about seven digits, so for balances above 16777216 the share is approximate.
    float share = float(chips) * (percentage / 100);
    uint64_t coins = share > 0 ? uint64_t(share) : 0;
    if (maxCoins >= 0 && coins > uint64_t(maxCoins)) return uint64_t(maxCoins);
    return coins <= kLeastOfferCoins ? kLeastOfferCoins : coins;
}

// Works out the offered coins, remembers the choice in the shared flags and builds the popup. The
// flags must stay as they are until a button is pressed, because rewardsWatchCB and rewardsCloseCB
// read them to pick the video and the queue id.
void PopUps::setupRewardsPopUp(bool inMachine, bool machineSwitch) {
    engine::Scene* scene = PopUpContext::runningScene();
    // Tested before any field is written, so a second call cannot change the flags of an offer
    // that is already open.
    if (!scene || scene->getChildByTag(POPUP_REWARD_VIDEO) ||
        scene->getChildByTag(POPUP_MACHINE_SWITCH_REWARD)) {
        return;
    }
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    PopUpContext::setShowingScreen(true);
    rewardInMachine = inMachine;
    rewardForMachineSwitch = machineSwitch;
    if (machineSwitch) isLobbyRewardPopup = true;
    uint64_t coins = 0;
    if (machineSwitch) {
        // The clamp keeps a negative value from turning into an enormous unsigned amount.
        coins = uint64_t(std::max(ads->getDynamicRewardValue(), 0));
    } else if (inMachine) {
        coins = rewardVideoWin;
    } else {
        coins = rewardOfferCoins(GameManager::getInstance()->getChips(),
                                 ads->getadvertise_coins_percentage(),
                                 ads->getadvertise_max_reward_coins());
    }
    rewardVideoCoins = coins;
    // Set to true for this offer, while setUpAdsCustomPop sets it to false.
    rewardVideoFromPopup = true;

    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160));
    layer->setPosition(engine::Vec2(0, 0));
    // The layer carries this tag even for a machine-switch offer. Both handlers remove the node by
    // it, and openOfferId supplies the queue id, which may differ.
    layer->setTag(POPUP_REWARD_VIDEO);
    engine::Sprite* panel = QMCAppHelper::getInstance()->getSprite(
        inMachine ? "lobby/AdsCustomPop/SlotsAds_InsideGame.png"
                  : "lobby/AdsCustomPop/SlotsAdsRewads.png",
        "");
    panel->setPosition(PopUpFrame::visibleCentre());
    QMCAppHelper::getInstance()->disableTouchEventFrom(panel);
    layer->addChild(panel);
    engine::Size panelSize = panel->getContentSize();

    const char* watchImage = inMachine       ? "lobby/AdsCustomPop/getnow.png"
                             : machineSwitch ? "lobby/AdsCustomPop/reward_video_popup_get_now1.png"
                                             : "lobby/AdsCustomPop/reward_video_popup_get_now.png";
    engine::ui::Button* watch = engine::ui::Button::create(watchImage, watchImage);
    float k = inMachine ? 0.12f : 0.3f;
    // The height above the panel's bottom comes from the button's width: at a width of 200 it is
    // 24 in a machine and 60 elsewhere.
    watch->setPosition(engine::Vec2(0.5f * panelSize.width, k * watch->getContentSize().width));
    watch->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // Reacts only to the end of a touch, so pressing down and moving do not start the video.
        if (type == engine::ui::Widget::TouchEventType::ENDED) rewardsWatchCB();
    });
    panel->addChild(watch);

    engine::Label* label = engine::Label::createWithBMFont(
        "fonts/ads_reward_font.fnt", withSeparators(coins), engine::TextHAlignment::CENTER);
    if (!label) {
        label = engine::Label::create();
        label->setString(withSeparators(coins));
    }
    label->setScale(inMachine ? 1.6f : 1.0f);
    label->setPosition(
        engine::Vec2(0.53f * panelSize.width, (inMachine ? 0.3f : 0.36f) * panelSize.height));
    panel->addChild(label);

    float a = inMachine ? 0.88f : 0.87f;
    float b = 0.86f;
    // Outside a machine, the large device class moves the cross inward. On a visible area of 1000
    // by 600 with origin 0 it goes from (870, 516) to (840, 498).
    if (!inMachine && deviceClass() == kLargeDeviceClass) {
        a = 0.84f;
        b = 0.83f;
    }
    engine::ui::Button* close = engine::ui::Button::create("cross_button.png", "cross_button.png");
    close->setPosition(engine::Vec2(origin.x + a * visible.width, origin.y + b * visible.height));
    ZXKResizer::getInstance()->setFinalScaling(close);
    if (deviceClass() == kLargeDeviceClass) {
        // Added on top of the resizer's result, so it has to follow setFinalScaling.
        close->setScaleX(close->getScaleX() + 0.3f);
        close->setScaleY(close->getScaleY() + 0.3f);
    }
    close->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) rewardsCloseCB();
    });
    // The cross hangs on the layer and not on the panel, so its position is in screen terms and
    // the panel's scaling and opening animation leave it alone.
    layer->addChild(close);

    scene->addChild(layer, kRewardZ);
    ZXKResizer::getInstance()->setFinalScaling(panel);
    // The reduction is a fixed step from the final scale, for example 1.0 to 0.8, and is made
    // before the opening animation is started on the panel.
    if (inMachine && deviceClass() == kSmallDeviceClass) {
        panel->setScaleX(panel->getScaleX() - 0.2f);
        panel->setScaleY(panel->getScaleY() - 0.2f);
    }
    QMCAppHelper::getInstance()->popUpOpenAnimation(panel, false);
    openRewardPopUp = RewardPopUpKind::Offer;
}

// Translates the flag saved at opening into the id the queue knows, since the node's tag is the
// same for both offers.
int PopUps::openOfferId() const {
    return rewardForMachineSwitch ? POPUP_MACHINE_SWITCH_REWARD : POPUP_REWARD_VIDEO;
}

// Takes the popup down first, then starts the video that fits where the offer was opened, and last
// lets the queue drop the id.
void PopUps::rewardsWatchCB() {
    PopUpContext::click();
    PopUpFrame::removeFromRunningScene(POPUP_REWARD_VIDEO);
    openRewardPopUp = RewardPopUpKind::None;
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    // An offer in a machine plays the inside video. Elsewhere, isLobbyRewardPopup separates the
    // lobby and machine-switch videos from the out-of-credit one.
    if (rewardInMachine) {
        ads->showRewardVideoInsideAdvertisement();
    } else {
        if (isLobbyRewardPopup) {
            if (rewardForMachineSwitch) {
                // Set before the call, so the mark is already in place when the video is
                // requested.
                ads->machineSwitchVideoPending = true;
                ads->showMachineSwitchRewardVideoAdvertisement();
            } else {
                ads->showRewardVideoLobbyAdvertisement();
            }
        } else {
            ads->showRewardVideoOutOfCreditAdvertisement();
        }
        isLobbyRewardPopup = false;
    }
    engine::TextureCache::getInstance()->removeUnusedTextures();
    removePopUPIndex(openOfferId());
}

// Declining removes the popup, gives the input back and withdraws the big-win and out-of-credit
// marks, so neither video is left pending. The queue id goes last.
void PopUps::rewardsCloseCB() {
    PopUpContext::click();
    PopUpFrame::removeFromRunningScene(POPUP_REWARD_VIDEO);
    openRewardPopUp = RewardPopUpKind::None;
    enableUserIntraction();
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    ads->bigWinVideoPending = false;
    ads->outOfCreditVideoPending = false;
    removePopUPIndex(openOfferId());
}

void PopUps::setUpAdsCustomPop() {
    engine::Scene* scene = PopUpContext::runningScene();
    if (!scene || scene->getChildByTag(POPUP_REWARD_VIDEO)) return;
    rewardVideoFromPopup = false;
    PopUpFrame frame("lobby/AdsCustomPop/SlotAdsbg_1.png", POPUP_REWARD_VIDEO);
    // The tag lets adsCustomNoThanksCB find the panel under the dimming node and animate it alone.
    frame.panel->setTag(ADS_CUSTOM_PANEL_TAG);
    engine::Size panel = frame.panel->getContentSize();
    engine::ui::Button* watch = frame.addButton("lobby/AdsCustomPop/watch_now.png",
                                                engine::Vec2(0, 0), [this] { adsCustomWatchCB(); });
    float w = watch->getContentSize().width;
    // The buttons are created at (0, 0) and moved once their width is known. With a panel 800 wide
    // and a button of 200, this one lands at (680, 20).
    watch->setPosition(engine::Vec2(panel.width - 0.6f * w, 0.1f * w));
    engine::ui::Button* noThanks = frame.addButton(
        "lobby/AdsCustomPop/no_thanks.png", engine::Vec2(0, 0), [this] { adsCustomNoThanksCB(); });
    float n = noThanks->getContentSize().width;
    noThanks->setPosition(engine::Vec2(0.6f * n, 0.1f * n));
    frame.open(scene, kRewardZ);
    PopUpContext::openSound();
    openRewardPopUp = RewardPopUpKind::Plain;
}

// Plays the lobby video or the out-of-credit one by isLobbyRewardPopup, then resets that flag so
// the choice does not carry over to the next popup.
void PopUps::adsCustomWatchCB() {
    PopUpContext::click();
    PopUpFrame::removeFromRunningScene(POPUP_REWARD_VIDEO);
    openRewardPopUp = RewardPopUpKind::None;
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    if (isLobbyRewardPopup) {
        ads->showRewardVideoLobbyAdvertisement();
    } else {
        ads->showRewardVideoOutOfCreditAdvertisement();
    }
    isLobbyRewardPopup = false;
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void PopUps::adsCustomNoThanksCB() {
    engine::Scene* scene = PopUpContext::runningScene();
    engine::Node* dim = scene ? scene->getChildByTag(POPUP_REWARD_VIDEO) : nullptr;
    if (!dim) return;
    // The state is reset at once, though the node stays in the scene for another 0.2 seconds.
    openRewardPopUp = RewardPopUpKind::None;
    if (engine::Node* panel = dim->getChildByTag(ADS_CUSTOM_PANEL_TAG)) {
        QMCAppHelper::getInstance()->easyBackInAnimToPopup(panel, 0.2f);
    }
    // The popup's own node waits out the close animation.
    dim->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.2f), engine::CallFunc::create([dim] {
                                      PopUpContext::setShowingScreen(false);
                                      PopUpContext::click();
                                      PopUpFrame::remove(dim);
                                      engine::TextureCache::getInstance()->removeUnusedTextures();
                                  })}));
}

void PopUps::adsEarnCoins(uint64_t coins) {
    engine::Scene* scene = PopUpContext::runningScene();
    if (!scene) return;
    // A second video's coins add to those not collected yet: none is lost.
    if (openRewardPopUp == RewardPopUpKind::EarnedCoins &&
        scene->getChildByTag(POPUP_REWARD_VIDEO)) {
        // If 300 coins are waiting and a video brings 200 more, earnedCoins becomes 500 and one
        // press of OK credits it all.
        earnedCoins += coins;
        return;
    }
    // Assigned rather than added, because this popup starts a new amount.
    earnedCoins = coins;
    PopUpFrame frame("lobby/AdsCustomPop/SlotAdsbg_2.png", POPUP_REWARD_VIDEO);
    engine::Size panel = frame.panel->getContentSize();
    engine::Label* label = PopUpFrame::fittedLabel(withSeparators(coins), "fonts/arial_black.ttf",
                                                   70, engine::Size(310, 220), 10);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(engine::Vec2(0.38f * panel.width, 0.43f * panel.height));
    label->setColor(engine::Color3B(254, 218, 1));
    frame.panel->addChild(label);
    frame.addButton("lobby/AdsCustomPop/ok.png",
                    engine::Vec2(0.5f * panel.width, 0.1f * panel.height),
                    [this] { adsEarnCoinsOkCB(); });
    frame.open(scene, kRewardZ);
    openRewardPopUp = RewardPopUpKind::EarnedCoins;
}

// Nothing is credited until this runs, whether from the OK button or from closeRewardVideoPopUp.
void PopUps::adsEarnCoinsOkCB() {
    PopUpContext::click();
    PopUpFrame::removeFromRunningScene(POPUP_REWARD_VIDEO);
    openRewardPopUp = RewardPopUpKind::None;
    uint64_t coins = earnedCoins;
    // Emptied before crediting, so that a repeated call finds 0 and credit returns without paying
    // again.
    earnedCoins = 0;
    credit(coins, true);
    PopUpContext::setShowingScreen(false);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// Closes whichever reward popup stands by the path its own button would take, so flags and coins
// are settled as if the player had pressed it.
void PopUps::closeRewardVideoPopUp() {
    switch (openRewardPopUp) {
        case RewardPopUpKind::Offer:
            rewardsCloseCB();
            break;
        case RewardPopUpKind::EarnedCoins:
            // Closing from outside still pays the earned coins, because the OK handler does the
            // crediting.
            adsEarnCoinsOkCB();
            break;
        case RewardPopUpKind::Plain:
        case RewardPopUpKind::None:
            // The plain popup has no coins to settle and is removed at once, without the closing
            // animation.
            PopUpFrame::removeFromRunningScene(POPUP_REWARD_VIDEO);
            openRewardPopUp = RewardPopUpKind::None;
            PopUpContext::setShowingScreen(false);
            break;
    }
}
