/*
 * Keeps a queue of popup ids and shows the one at its head, in the lobby or in a machine,
 * whichever the running scene holds. Closing a popup is meant to go through `removePopUPIndex`,
 * which drops the id and shows the next, or hands input back once the queue is empty. An id stays
 * queued while its popup is open, and a refused show leaves it there. The code also runs the busy
 * loader and turns bet progress into levels, rewards and the top bar's animation.
 */
#include "lobby/PopUps.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "app/GameApplication.h"
#include "app/JavaBridge.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engagement/QMOnBoardingUI.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressActions.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyInput.h"
#include "lobby/PopUpContext.h"
#include "lobby/PopUpFrame.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "store/AdvertiseHandler.h"
#include "store/InstantDealPopup.h"
#include "store/PromotionalHandler.h"

namespace {

// Created on first use and released by `destroyInstance`; a later `getInstance` then builds a new
// one with an empty queue.
PopUps* s_instance = nullptr;

// Hundreds of coins bet, by level, up to level 21; a formula takes over from level 22.
const uint64_t LEVEL_THRESHOLDS[22] = {0,    0,    2,    10,    24,    60,   120,  220,
                                       340,  470,  600,  800,   1200,  1800, 2600, 3500,
                                       4600, 5900, 8400, 10300, 12800, 15000};
const uint64_t kMaxU64 = std::numeric_limits<uint64_t>::max();
const uint64_t kVipPointsPerLevel = 10;
const uint64_t kCoinsPerLevel = 50;
const uint64_t kFirstReportedLevel = 5;
const double kBarPercentPerSecond = 25;
const int kOnBoardingZ = 10;
const int kLoaderZ = 500;
const float kVipCloseSeconds = 0.2f;
const uint64_t REVIEW_RESET_LEVELS[] = {25,  50,  75,  100, 150, 200, 250,
                                        300, 350, 450, 550, 600, 750, 850};

// Which node's child shows that an id's popup is already open.
enum class OpenCheck { None, Layer, Scene };

// One row per id the lobby can show. An id without a row is refused there, and a check of None
// lets a popup open whatever is already on screen.
struct LobbyEntry {
    int id;
    OpenCheck check;
    int checkTag;
};

// The tag looked for is not always the id: the daily wheel and happy hours are recognised by the
// tag of the page they open.
const LobbyEntry LOBBY_POPUPS[] = {
    {POPUP_INSTANT_DEAL, OpenCheck::Layer, POPUP_INSTANT_DEAL},
    {POPUP_UPDATE_AVAILABLE, OpenCheck::Layer, POPUP_UPDATE_AVAILABLE},
    {POPUP_OFFER_SUCCESS, OpenCheck::Layer, POPUP_OFFER_SUCCESS},
    {POPUP_DAILY_WHEEL, OpenCheck::Layer, DAILY_WHEEL_PAGE_TAG},
    {POPUP_DEAL, OpenCheck::Layer, POPUP_DEAL},
    {POPUP_HAPPY_HOURS, OpenCheck::Layer, LOBBY_PAGE_TAG},
    {POPUP_NOTIFY_PERMISSION, OpenCheck::None, 0},
    {POPUP_OFFER_FAILURE, OpenCheck::Scene, POPUP_OFFER_FAILURE},
    {POPUP_REWARD_VIDEO, OpenCheck::None, 0},
    {POPUP_SPECIAL_OFFER, OpenCheck::Layer, POPUP_SPECIAL_OFFER},
    {POPUP_ONBOARDING, OpenCheck::Layer, POPUP_ONBOARDING},
    {POPUP_MACHINE_SWITCH_REWARD, OpenCheck::None, 0},
    {POPUP_PROMOTION, OpenCheck::Scene, POPUP_PROMOTION},
    {POPUP_PRIVACY_POLICY, OpenCheck::Layer, POPUP_PRIVACY_POLICY},
    {POPUP_ARREARS_COINS, OpenCheck::Layer, POPUP_ARREARS_COINS},
    {POPUP_LOCAL_NOTIFICATION_REWARD, OpenCheck::None, 0},
    {POPUP_PUSH_NOTIFICATION_REWARD, OpenCheck::None, 0},
    {POPUP_MANDATORY_UPDATE_COINS, OpenCheck::None, 0},
};

uint64_t saturatingAdd(uint64_t a, uint64_t b) {
    // Compares before adding, because an unsigned sum past the maximum would wrap round to a small
    // number.
    return a > kMaxU64 - b ? kMaxU64 : a + b;
}

uint64_t percentOf(uint64_t part, uint64_t span) {
    // A span of 0 does occur: at the top of the level curve the start and end of a level are both
    // the largest value.
    if (span == 0) return 0;
    // Integer division rounds down, so 5 of 30 gives 16. Parts too large to multiply by 100 go
    // through long double and are capped at 100.
    if (part <= kMaxU64 / 100) return part * 100 / span;
    return uint64_t(std::min<long double>(100, (long double)part * 100 / span));
}

int customInt(const char* key) {
    const engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
    auto it = custom.find(key);
    return it == custom.end() ? 0 : it->second.asInt();
}

bool customFlag(const char* key) {
    const engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
    auto it = custom.find(key);
    return it != custom.end() && it->second.asBool();
}

TopBarLayer* topBarOf(engine::Layer* layer) {
    // Null for a null layer, and also when the tagged child is not a top bar.
    return layer ? dynamic_cast<TopBarLayer*>(layer->getChildByTag(TOP_BAR_TAG)) : nullptr;
}

}  // namespace

PopUps* PopUps::getInstance() {
    if (!s_instance) {
        s_instance = new PopUps();
        s_instance->init();
    }
    return s_instance;
}

void PopUps::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

void PopUps::addPopUpIndex(int id) {
    // An instant deal added to an empty queue is shown at once. Any other id only waits its turn
    // until something shows the head of the queue.
    if (id == POPUP_INSTANT_DEAL && popupQueue.empty()) showPopUpAccToIndex(id);
    popupQueue.push_back(id);
}

void PopUps::removeOnlyIndex(int id) {
    // Drops each copy of the id, as adding does not check for duplicates, and does not show what
    // comes next.
    popupQueue.erase(std::remove(popupQueue.begin(), popupQueue.end(), id), popupQueue.end());
}

// Removes the id and moves the queue on. Even an id that was not queued leads to the head being
// shown again; the open checks keep most popups from appearing twice.
void PopUps::removePopUPIndex(int id) {
    if (!popupQueue.empty()) {
        removeOnlyIndex(id);
        if (id == POPUP_INSTANT_DEAL && popupQueue.empty()) chooseAdAfterInstantDeal();
    }
    // Tested again because the removal above may have emptied the queue.
    if (!popupQueue.empty()) {
        showPopUpAccToIndex(popupQueue.front());
        return;
    }
    popupQueueBusy = false;
    enableUserIntraction();
}

// The last instant deal gone: the cover ad, or on a return from a machine the machine-switch
// video offer or its interstitial.
void PopUps::chooseAdAfterInstantDeal() {
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    if (ads->getcanShowCoverAd()) {
        ads->showCoverAdvertisement();
        return;
    }
    GameApplication* application = PopUpContext::app();
    // Past this point the player must have come back from a machine; on the first lobby of a
    // launch no advertisement follows.
    if (!application || application->firstLobbyOfLaunch || !application->machineOpened) return;
    // With the reward popup already queued, the interstitial is taken even if a video is
    // available.
    if (!machineSwitchRewardQueued && ads->isMachineSwithRewardVideoAvailable()) {
        setupRewardsPopUp(false, true);
    } else {
        ads->showMachineSwitchAdvertisement();
    }
}

void PopUps::enableUserIntraction() {
    PopUpContext::setShowingScreen(false);
    // The machine is looked for first and the lobby only without one. The application's flag is
    // cleared in either case, the lobby's own only here.
    if (auto* machine = dynamic_cast<GameScene*>(PopUpContext::childOfScene(MACHINE_LAYER_TAG))) {
        if (machine->keyboardListener) machine->keyboardListener->setEnabled(true);
    } else if (auto* lobby = dynamic_cast<Lobby*>(PopUpContext::childOfScene(LOBBY_LAYER_TAG))) {
        lobby->setShowingScreen(false);
        if (auto* input = dynamic_cast<LobbyInput*>(lobby)) {
            input->setMachineListEnabled(true);
            input->setKeyboardEnabled(true);
            input->pauseResumeButtonGAFAnimations();
        }
    }
    // Runs last, when the closed popup's images may no longer be in use.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void PopUps::showPopUpAccToIndex(int id) {
    // While a promotion has a feature open nothing is shown, and the queue stays as it is.
    if (PopUpContext::app() && PopUpContext::app()->promotionOpenedFeature) return;
    if (auto* lobby = dynamic_cast<Lobby*>(PopUpContext::childOfScene(LOBBY_LAYER_TAG))) {
        // Set before the show, not after: a buyer's skipped reward video can empty the queue
        // inside the call and clear this flag, and setting it afterwards would leave it on with
        // nothing queued.
        popupQueueBusy = true;
        showInLobby(id, lobby);
        return;
    }
    showInMachine(id, PopUpContext::childOfScene(MACHINE_LAYER_TAG));
}

// When this returns true the id is already gone and the next popup may already be showing, so the
// caller must stop at once. A run of skipped ids recurses through the queue, which shrinks each
// time.
bool PopUps::skipRewardVideoForBuyer(int id) {
    if (!QMUserDefault::getInstance()->getBoolForKey("is_buyer")) return false;
    removePopUPIndex(id);
    return true;
}

bool PopUps::showInLobby(int id, Lobby* lobby) {
    const LobbyEntry* entry = std::find_if(std::begin(LOBBY_POPUPS), std::end(LOBBY_POPUPS),
                                           [id](const LobbyEntry& e) { return e.id == id; });
    if (entry == std::end(LOBBY_POPUPS)) return false;
    // The scene cannot be null on this path, since the lobby was found as its child. For a check
    // of None the node chosen here is not used.
    engine::Node* checked = entry->check == OpenCheck::Layer
                                ? static_cast<engine::Node*>(lobby)
                                : static_cast<engine::Node*>(PopUpContext::runningScene());
    // Already open: refusing leaves the id in the queue, to be removed when that popup closes.
    if (entry->check != OpenCheck::None && checked->getChildByTag(entry->checkTag)) return false;

    switch (id) {
        case POPUP_INSTANT_DEAL:
            InstantDealPopup::getInstance()->showInstantDealIfAvailable();
            break;
        case POPUP_UPDATE_AVAILABLE:
            setupNewUpdateBuildpop(lobby);
            break;
        case POPUP_OFFER_SUCCESS:
            setOfferPopUp(ServerData::getInstance()->offerRewardCoins);
            break;
        case POPUP_DAILY_WHEEL:
            setDailyBonusPage(lobby, nullptr);
            break;
        case POPUP_DEAL:
            dealPopUpShow(lobby);
            break;
        case POPUP_HAPPY_HOURS:
            setHappyHoursPop(lobby);
            break;
        case POPUP_NOTIFY_PERMISSION:
            setUpNotifyControlPopUp();
            break;
        case POPUP_OFFER_FAILURE:
            setOfferFilurePopUp();
            break;
        case POPUP_REWARD_VIDEO:
            if (skipRewardVideoForBuyer(id)) return false;
            // Records where the reward popup was opened; the machine path sets it to false.
            isLobbyRewardPopup = true;
            setupRewardsPopUp(false, false);
            break;
        case POPUP_SPECIAL_OFFER:
            // The list and keyboard are switched off before the offer opens;
            // `enableUserIntraction` turns them on again once the queue is empty.
            if (auto* input = dynamic_cast<LobbyInput*>(lobby)) {
                input->setMachineListEnabled(false);
                input->setKeyboardEnabled(false);
            }
            lobby->setShowingScreen(true);
            setupSpecialOfferPop(0);
            break;
        case POPUP_ONBOARDING:
            if (QMOnBoardingUI* onBoarding = QMOnBoardingUI::create(true)) {
                auto* input = dynamic_cast<LobbyInput*>(lobby);
                // Set before the node joins the lobby, and only when the layout is built, as there
                // is no machine button to stand beside earlier.
                if (input && input->getLayoutBuilt()) onBoarding->placeBesideMachine = true;
                lobby->addChild(onBoarding, kOnBoardingZ, POPUP_ONBOARDING);
            }
            break;
        case POPUP_MACHINE_SWITCH_REWARD:
            if (skipRewardVideoForBuyer(id)) return false;
            setupRewardsPopUp(false, true);
            break;
        case POPUP_PROMOTION:
            // Without a promotion the id goes and the head waits for the next show.
            if (PromotionalHandler::getInstance()->getPromotions().empty()) {
                removeOnlyIndex(POPUP_PROMOTION);
                return false;
            }
            PromotionalHandler::getInstance()->showPromotionalImage(PopUpContext::runningScene());
            break;
        case POPUP_PRIVACY_POLICY:
            setupNewPrivacyPolicypop(lobby);
            break;
        default:  // the coin grants
            // Rows of the table without a case of their own end here, so a new row needs its own
            // case unless it is a coin grant.
            setupArearsCoinsPop(BonusTag(id));
            break;
    }
    return true;
}

// Handles fewer ids than the lobby; the rest do nothing and stay queued. The machine may be null:
// then the offer success and the special offer are not shown, while the other cases do without it.
void PopUps::showInMachine(int id, engine::Node* machine) {
    switch (id) {
        case POPUP_OFFER_SUCCESS:
            if (machine && !machine->getChildByTag(id)) {
                setOfferPopUp(ServerData::getInstance()->offerRewardCoins);
            }
            break;
        case POPUP_OFFER_FAILURE:
            if (!PopUpContext::childOfScene(id)) setOfferFilurePopUp();
            break;
        case POPUP_REWARD_VIDEO:
            if (machine && machine->getChildByTag(id)) break;
            if (skipRewardVideoForBuyer(id)) break;
            isLobbyRewardPopup = false;
            setupRewardsPopUp(true, false);
            break;
        case POPUP_SPECIAL_OFFER:
            if (!machine || machine->getChildByTag(id)) break;
            if (auto* scene = dynamic_cast<GameScene*>(machine)) {
                // The keyboard comes back through `enableUserIntraction`, which looks for the same
                // listener.
                if (scene->keyboardListener) scene->keyboardListener->setEnabled(false);
            }
            setupSpecialOfferPop(1);
            break;
        case POPUP_LOCAL_NOTIFICATION_REWARD:
        case POPUP_PUSH_NOTIFICATION_REWARD:
            // No check for an open popup is made for the coin grants, just as in the lobby's
            // table.
            setupArearsCoinsPop(BonusTag(id));
            break;
        default:
            break;
    }
}

// Covers the scene with a dimming node and a spinner until `removeLoader` is called. Without a
// running scene nothing changes, and an earlier loader is left alone.
void PopUps::setLoader() {
    engine::Scene* scene = PopUpContext::runningScene();
    if (!scene) return;
    // An earlier loader left standing would keep its spinner and its touch block.
    removeLoader();
    engine::Director* director = engine::Director::getInstance();
    engine::Size size = director->getVisibleSize();
    loaderNode = engine::DrawNode::create();
    loaderNode->setPosition(engine::Vec2(0, 0));
    loaderNode->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(size.width, size.height),
                              engine::Color4F(0, 0, 0, PopUpFrame::kDimAlpha));
    engine::Node* holder = engine::Node::create();
    holder->setPosition(PopUpFrame::visibleCentre());
    // The tag sits on the holder inside the dimming node, so a lookup among the scene's own
    // children does not find it.
    holder->setTag(BUSY_OVERLAY_TAG);
    engine::Sprite* spinner = QMCAppHelper::getInstance()->getSprite("loader.png", "");
    // One full turn each second, without end; it stops when the loader is removed.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
    QMCAppHelper::getInstance()->disableTouchEventFrom(spinner);
    holder->addChild(spinner);
    // Only the holder is scaled. The dimming node already has the visible size and would no longer
    // match it if scaled.
    ZXKResizer::getInstance()->setFinalScaling(holder);
    loaderNode->addChild(holder);
    scene->addChild(loaderNode, kLoaderZ);
}

void PopUps::removeLoader() {
    if (!loaderNode) return;
    loaderNode->clear();
    PopUpFrame::remove(loaderNode);
    // Cleared so that a second call does nothing and the next `setLoader` starts afresh.
    loaderNode = nullptr;
}

void PopUps::menuCB(engine::Ref*) {
    PopUpContext::click();
    engine::Node* page = PopUpContext::childOfScene(LOBBY_PAGE_TAG);
    if (!page) return;
    // Only a page with a VIP panel plays the closing animation; the delay below applies to other
    // pages too.
    if (engine::Node* panel = page->getChildByTag(VIP_PANEL_TAG)) {
        QMCAppHelper::getInstance()->easyBackInAnimToPopup(panel, kVipCloseSeconds);
    }
    // The popup's own node waits out the close animation.
    page->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kVipCloseSeconds), engine::CallFunc::create([page] {
             // The flag is cleared when the page goes, not at the click, so the screen counts as
             // showing during the animation. Unused textures are dropped after the node that held
             // them.
             PopUpContext::setShowingScreen(false);
             PopUpFrame::remove(page);
             engine::TextureCache::getInstance()->removeUnusedTextures();
         })}));
}

// Coins bet in total to reach a level. Level 5 takes 60 * 100 = 6000 from the table; level 22 is
// the first by formula, 234256 + 1452000 = 1686256.
uint64_t PopUps::levelThreshold(uint64_t level) {
    if (level < 22) return LEVEL_THRESHOLDS[level] * 100;
    double n = double(level);
    double value = std::pow(n, 4) + 3000 * n * n;
    // The literal rounds to 2^64 as a double. A value that large cannot be converted to uint64_t,
    // so the curve ends at the maximum instead.
    if (value >= 18446744073709551615.0) return kMaxU64;
    return uint64_t(value);
}

// Takes the level before the bet and the coins bet since that level began, and works out the new
// level, its rewards and the bar. Level 3 with 1500 starts at 1000, so the total is 2500; that
// passes 2400, giving level 4 with 100 coins towards the next 3600, or 2 percent. The rewards and
// saved values are handled even when the layer is null; only the drawing is left out.
void PopUps::setLevel(uint64_t level, uint64_t levelProgress, engine::Layer* layer) {
    QMUserDefault* record = QMUserDefault::getInstance();
    isLevelUp = false;
    levelBeforeUpdate = level;
    TopBarLayer* topBar = topBarOf(layer);
    // In a machine the top bar is given the old level and percent before the record changes below.
    if (layer && layer->getTag() == MACHINE_LAYER_TAG && topBar) {
        topBar->setPrevLevelPercent(record->getIntegerForKey("levelBar"));
        topBar->setPrevLevel(int64_t(level));
    }
    // Read now because the same key is overwritten near the end; the bar's animation time depends
    // on the old value.
    int oldPercent = customInt("levelBar");

    uint64_t start = levelThreshold(level);
    uint64_t end = levelThreshold(level + 1);
    // These are members, so they are reset on each call; otherwise the rewards of the last climb
    // would be counted again.
    levelUpVipPoints = 0;
    levelUpCoins = 0;
    uint64_t total = saturatingAdd(start, levelProgress);
    uint64_t progress = levelProgress;
    uint64_t percent = 0;
    if (total < end) {
        percent = percentOf(progress, end - start);
    } else {
        // Read once before the climb: a nonzero value silences the level events for the whole
        // loop.
        bool reported = engine::UserDefault::getInstance()->getIntegerForKey("level_achieved_250");
        uint64_t previousEnd = end;
        // A curve that can grow no further ends the climb rather than loop.
        while (total >= end && end != kMaxU64) {
            // Kept before the end moves on, as the progress left over is measured from the start
            // of the level reached.
            previousEnd = end;
            ++level;
            end = levelThreshold(level + 1);
            // Rewards add up over each level passed. Level 1 with 1000 coins crosses 200 and 1000,
            // since reaching a threshold is enough: level 3, 20 points and 50 * 2 + 50 * 3 = 250
            // coins.
            levelUpVipPoints += kVipPointsPerLevel;
            levelUpCoins += kCoinsPerLevel * level;
            isLevelUp = true;
            if (level >= kFirstReportedLevel && !reported) {
                engine::ValueMap event;
                event["level"] = engine::Value(std::to_string(level));
                SendMessageWithParams("sendLevelAppsflyerEvent", engine::Value(event));
            }
        }
        progress = total - previousEnd;
        percent = percentOf(progress, end - previousEnd);
        if (topBar && topBar->levelStar) {
            // Three pulses of 0.2 s in all, however many levels were gained.
            topBar->levelStar->runAction(engine::Repeat::create(
                engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f),
                                         engine::ScaleTo::create(0.1f, 1.0f)),
                3));
        }
    }

    // Compared with the saved level, not with `isLevelUp`: a climb that is already on record earns
    // no rewards a second time.
    bool levelGained = int64_t(level) > int64_t(record->getIntegerForKey("level"));
    if (levelGained) {
        ServerData* server = ServerData::getInstance();
        // The points are added to the stored total and the new total is sent.
        int vip = record->getIntegerForKey("vip") + int(levelUpVipPoints);
        record->setIntegerForKey("vip", vip);
        server->updateData("vip_points", std::to_string(vip), "", "singlereplace");
        std::string coins = std::to_string(levelUpCoins);
        server->updateData("last_level_up_amount", coins, "", "singlereplace");
        // Sends this climb's coins alone, not a running sum, unlike the VIP points above.
        server->updateData("total_level_up_amount", coins, "", "singleincrement");
        if (!customFlag("kAppiraterRatedCurrentVersion")) {
            for (uint64_t resetLevel : REVIEW_RESET_LEVELS) {
                // Both ends count, so going from 24 to 25 and from 25 to 26 both match 25. The
                // loop stops at the first match, so a long climb resets the count and updates the
                // server once.
                if (levelBeforeUpdate <= resetLevel && resetLevel <= level) {
                    userDataInfo::getInstance()->custom_data["rating_shown_count"] =
                        engine::Value(0);
                    server->updateCustomDataOnServer();
                    break;
                }
            }
        }
    }

    levelAfterUpdate = int(level);
    // Must follow the comparison above, which needs the old saved level.
    record->setIntegerForKey("level", int(level));
    engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
    custom["thisLevelBet"] = engine::Value(std::to_string(progress));
    custom["levelBar"] = engine::Value(std::to_string(percent));
    // A negative old percent is raised to 0 first, as converting it to unsigned would make it
    // enormous.
    animateLevelBar(layer, level, percent, uint64_t(std::max(oldPercent, 0)), levelGained);
}

// Without a gain the bar moves straight to its new percent. With one it fills up, the label
// changes while it is full, and it starts over from 0.
void PopUps::animateLevelBar(engine::Layer* layer, uint64_t level, uint64_t percent,
                             uint64_t oldPercent, bool levelGained) {
    TopBarLayer* topBar = topBarOf(layer);
    if (!topBar) return;
    engine::ProgressTimer* bar = topBar->levelProgress;
    engine::Label* label = topBar->levelLabel;
    std::string levelText = "Level " + std::to_string(level);
    if (!levelGained) {
        // Going from 30 to 80 takes 50 / 25 = 2 s. A percent that did not rise is set at once, and
        // the test also keeps the unsigned difference from wrapping.
        float seconds =
            percent > oldPercent ? float((percent - oldPercent) / kBarPercentPerSecond) : 0;
        if (bar) bar->runAction(engine::ProgressTo::create(seconds, float(percent)));
        if (label) label->setString(levelText);
        return;
    }
    // The label normally changes in a callback run by the bar, so without a bar it must be set
    // here.
    if (!bar) {
        if (label) label->setString(levelText);
        return;
    }
    // The text and pointers are captured by value, because the callback runs after this method has
    // returned.
    bar->runAction(engine::Sequence::create(
        engine::ProgressTo::create(1.0f, 100), engine::CallFunc::create([bar, label, levelText] {
            if (label) label->setString(levelText);
            // Without this the last step would run down from 100 instead of up from 0.
            bar->setPercentage(0);
        }),
        engine::ProgressTo::create(float(percent / kBarPercentPerSecond), float(percent))));
}
