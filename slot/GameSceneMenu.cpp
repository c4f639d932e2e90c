#include <cstdio>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/NDKHelper.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "bonus/GrandWheel.h"
#include "engagement/DaliyChallenge.h"
#include "engagement/QMTournament.h"
#include "engagement/tournamentWin.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemSprite.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "lobby/SettingPopUp.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "slot/Info.h"
#include "store/AdvertiseHandler.h"

// The machine menu, the back key, leaving for the lobby, and the tournament panel.

namespace {

// Menu buttons.
const int kPayTableButtonTag = 2201;
const int kCloseButtonTag = 2202;
const int kBuyButtonTag = 2205;
const int kSpinButtonTag = 2214;
const int kDailyChallengeButtonTag = 2231;
const int kSpinGlowTag = 2318;
// Popups on the machine.
const int kPayTableTag = 2623;
const int kCoinStoreTag = 2618;
const int kGrandWheelStatusTag = 2624;
const int kVipPopupTag = 2319;
const int kInMachineWheelTag = 501;
const int kPopUpsPageTag = 2325;
// On the scene holding the machine.
const int kBusyOverlayTag = 2324;
const int kBetJackpotLabelTag = 2336;

const int kBackKey = 6;
const int kClickSound = 1005;
const int kStopAllEffects = 1090;
const int kDeviceClassWide = 8001;

const char kGlowWhite[] = "glow_white.png";
const char kGlow[] = "glow.png";
const char kArialBlack[] = "fonts/arial_black.ttf";

engine::Size scaledSize(const engine::Node* node) {
    return node->getBoundingBox().size;
}

// A uniform fraction in [0, 1) from the game's shared generator.
float randomFraction() {
    return static_cast<float>(engine::Random::next31() / 2147483648.0);
}

engine::Action* pulseForever() {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(1.0f, 0.0f), engine::ScaleTo::create(1.0f, 1.0f)));
}

// The coin-store page of the buy button by the server's buy-page strategy.
int storePage(int64_t buyPage, bool buyer) {
    switch (buyPage) {
        case 2:
            return buyer ? 154 : 156;
        case 3:
            return 157;
        case 4:
            return 155;
        default:
            return 154;
    }
}

bool tournamentsExist(const GameApplication* app) {
    return app && app->tournamentRunning && app->tournaments[0];
}

int shownTier(const bool (&activeTier)[3]) {
    for (int i = 0; i < 3; ++i) {
        if (activeTier[i]) return i;
    }
    return 0;
}

// Ranks take their suffix by the last digit only, so 11 reads "11st".
std::string rankText(int rank) {
    const char* format = "%dth";
    switch (rank % 10) {
        case 1:
            format = "%dst";
            break;
        case 2:
            format = "%dnd";
            break;
        case 3:
            format = "%drd";
            break;
        default:
            break;
    }
    char text[24];
    std::snprintf(text, sizeof text, format, rank);
    return text;
}

// Empty above rank 50: no verdict is shown.
std::string verdictText(int rank) {
    if (rank >= 1 && rank <= 3) return "Incredible!";
    if (rank >= 4 && rank <= 10) return "Excellent!";
    if (rank >= 11 && rank <= 30) return "Very Good!";
    if (rank >= 31 && rank <= 50) return "Good!";
    return std::string();
}

// The prize of the top three ranks: 60, 25 and 15 % of the pool, the fraction dropped.
uint64_t prizeOfRank(int rank, int64_t pool) {
    if (pool <= 0) return 0;
    const uint64_t shares[] = {60, 25, 15};
    if (rank < 1 || rank > 3) return 0;
    return static_cast<uint64_t>(pool) / 100 * shares[rank - 1] +
           static_cast<uint64_t>(pool) % 100 * shares[rank - 1] / 100;
}

float bottomOf(const engine::Node* node) {
    return node->getBoundingBox().getMinY();
}

void removePopup(engine::Node* parent, int tag) {
    if (engine::Node* popup = parent ? parent->getChildByTag(tag) : nullptr)
        popup->removeFromParentAndCleanup(true);
}

}  // namespace

// ----- The menu -----

void GameScene::setMenu() {
    QMUserDefault* record = QMUserDefault::getInstance();
    if (serverData->getserver_inner_wheel_control() == 0 &&
        record->getIntegerForKey(RecordKey::grand_wheel_spin_count) == 0) {
        record->deleteValueForKey(RecordKey::grand_wheel_spin_count);
        engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
        custom[RecordKey::grand_wheel_spin_to_make] =
            engine::Value(record->getIntegerForKey(RecordKey::grand_wheel_spin_to_make));
        custom[RecordKey::grand_wheel_spin_count] =
            engine::Value(record->getIntegerForKey(RecordKey::grand_wheel_spin_count));
        serverData->updateCustomDataOnServer();
    }

    int z = machineCode == 2018 || (machineCode >= 2020 && machineCode <= 2024) ? 2 : 1;
    topBar = TopBarLayer::create(false);
    if (topBar) {
        addChild(topBar, z);
        topBar->removeUpdator();
    }

    if (engine::Sprite* back = engine::Sprite::create("GameButtons/BottomButtons/btns_bg.png")) {
        back->setPosition(visibleSize.width / 2, back->getContentSize().height / 2);
        addChild(back, z);
    }

    bool wide = app() && app()->DeviceClassCode == kDeviceClassWide;
    float margin = wide ? 30 : 15;
    auto makeItem = [this](const char* name, int tag) -> engine::MenuItem* {
        std::string normal = std::string("GameButtons/BottomButtons/") + name + ".png";
        std::string pressed = std::string("GameButtons/BottomButtons/") + name + "_pressed.png";
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            normal, pressed, [this](engine::Ref* sender) { menuCB(sender); });
        if (!item) return nullptr;
        item->setTag(tag);
        resizer->setFinalScalingAccToheight(item);
        return item;
    };
    engine::MenuItem* payTable = makeItem("paytable", kPayTableButtonTag);
    engine::MenuItem* betDown = makeItem("betDown", BET_DOWN_BUTTON_TAG);
    engine::MenuItem* betUp = makeItem("betUp", BET_UP_BUTTON_TAG);
    engine::MenuItem* buy = makeItem("buy_credits", kBuyButtonTag);
    engine::MenuItem* maxBet = makeItem("bet_max", MAX_BET_BUTTON_TAG);
    if (!payTable || !betDown || !betUp || !buy || !maxBet) return;

    float payWidth = scaledSize(payTable).width;
    float y = visibleOrigin.y + 0.75f * scaledSize(payTable).height;
    payTable->setPosition(visibleOrigin.x + payWidth / 2 + margin, y);
    betDown->setPosition(payTable->getPositionX() + payWidth * (wide ? 0.87f : 0.9f), y);
    betUp->setPosition(betDown->getPositionX() + payWidth * (wide ? 0.87f : 0.9f), y);
    buy->setPosition(betUp->getPositionX() + scaledSize(buy).width * (wide ? 0.72f : 0.78f), y + 5);
    maxBet->setPosition(buy->getPositionX() + scaledSize(buy).width * (wide ? 0.73f : 0.8f), y);
    for (engine::MenuItem* item : {payTable, betDown, betUp, maxBet}) setGlow(item);

    if (engine::Sprite* glow = engine::Sprite::create(kGlow)) {
        glow->setPosition(buy->getContentSize().width / 2, buy->getContentSize().height / 2);
        glow->setOpacity(191);
        glow->runAction(pulseForever());
        buy->addChild(glow);
    }

    spinButton = engine::ui::Button::create("GameButtons/BottomButtons/spin.png",
                                            "GameButtons/BottomButtons/spin_pressed.png",
                                            "GameButtons/BottomButtons/spin_pressed.png");
    if (spinButton) {
        resizer->setFinalScalingAccToheight(spinButton);
        spinButton->setPosition(engine::Vec2(
            maxBet->getPositionX() + scaledSize(maxBet).width * (wide ? 1.09f : 1.15f), y));
        spinButton->setTag(kSpinButtonTag);
        spinButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
                touchEvent(sender, type);
            });
        if (engine::Sprite* glow = engine::Sprite::create(kGlow)) {
            engine::Size size = spinButton->getContentSize();
            glow->setPosition(size.width / 2, size.height / 2);
            glow->runAction(pulseForever());
            spinButton->addChild(glow, 1, kSpinGlowTag);
        }
        addChild(spinButton, z);
    }

    engine::Menu* menu = engine::Menu::create({payTable, betDown, betUp, buy, maxBet});
    menu->setPosition(engine::Vec2(0, 0));
    addChild(menu, z);
}

void GameScene::setGlow(engine::MenuItem* item) {
    engine::Sprite* glow = item ? engine::Sprite::create(kGlowWhite) : nullptr;
    if (!glow) return;
    glow->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    glow->setOpacity(191);
    float period = 1.0f + randomFraction();
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(period, 0.0f), engine::ScaleTo::create(period, 0.6f, 2.0f))));
    item->addChild(glow);
}

void GameScene::menuCB(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    startMachineMusicIfSilent();
    if (popupOrSceneChange()) return;
    if (isLoading || haveReversal || wildAnimating || freeSpinMode || isRolling) return;
    if (!spinButtonHeld) removeAutoSpinning();

    int index = currentBetIndex();
    int last = static_cast<int>(betRange.size()) - 1;
    int tag = item->getTag();
    switch (tag) {
        case kPayTableButtonTag:
            if (Info* info = Info::create(machineCode)) {
                setTouchSwallowing(info);
                addChild(info, 100, kPayTableTag);
            }
            break;
        case kCloseButtonTag:
            if (!getParent() || !getParent()->getChildByTag(kBusyOverlayTag)) {
                drawNode->clear();
                removePopup(this, kVipPopupTag);
            }
            break;
        case LOBBY_BUTTON_TAG:
            moveBackToLobby();
            break;
        case kBuyButtonTag: {
            storeChips();
            QMUserDefault* record = QMUserDefault::getInstance();
            int page = storePage(serverData->getserver_buy_page(),
                                 record->getBoolForKey(RecordKey::is_buyer));
            setBuyPages(page);
            record->setIntegerForKey(RecordKey::buybuttonclickcount,
                                     record->getIntegerForKey(RecordKey::buybuttonclickcount) + 1);
            break;
        }
        case BET_UP_BUTTON_TAG:
            if (betChangeAllowed && index < last) {
                if (isCheckUnlockBet(betRange[static_cast<size_t>(index + 1)]))
                    changeBetToIndex(index + 1);
                else
                    addLevelUnlockPopUp(item->getPosition());
            }
            break;
        case BET_DOWN_BUTTON_TAG:
            if (betChangeAllowed && index > 0 &&
                isCheckUnlockBet(betRange[static_cast<size_t>(index - 1)]))
                changeBetToIndex(index - 1);
            break;
        case MAX_BET_BUTTON_TAG: {
            if (!betChangeAllowed || last < 0) break;
            if (isScheduled(schedule_selector(GameScene::updateWinCoin))) break;
            int max = getMaxBetIndexAccordToLevel();
            int bet = betRange[static_cast<size_t>(max)];
            if (!isCheckUnlockBet(bet)) {
                addLevelUnlockPopUp(item->getPosition());
            } else {
                if (bet == currentBet) addLevelUnlockPopUp(item->getPosition());
                changeBetToIndex(max);
            }
            break;
        }
        case kDailyChallengeButtonTag:
            if (DaliyChallenge* challenges = DaliyChallenge::create()) {
                addChild(challenges, 400, DaliyChallenge::kTag);
                setTouchSwallowing(challenges);
            }
            break;
        case GRAND_WHEEL_BUTTON_TAG:
            if (grandWheel) grandWheel->checkAndSetGrandWheelOnParent();
            break;
        default:
            break;
    }
    bool betButton =
        tag == BET_UP_BUTTON_TAG || tag == BET_DOWN_BUTTON_TAG || tag == MAX_BET_BUTTON_TAG;
    if (betChangeAllowed && betButton) {
        setCurrentTournament();
        if (jackpotBetHint) {
            jackpotBetHint->setVisible(true);
            jackpotBetHint->setTexture(currentBet >= 10000
                                           ? "GameButtons/BottomButtons/enough.png"
                                           : "GameButtons/BottomButtons/not_enough.png");
        }
    }
    playSound(kClickSound, false, "sounds/", false);
}

void GameScene::setTouchSwallowing(engine::Node* popup) {
    if (!popup) return;
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchesBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, popup);
}

// ----- The back key -----

void GameScene::onKeyReleased(int keyCode, engine::Event*) {
    bool changing = app() && app()->getChangingScene();
    if (keyCode != kBackKey || changing) return;
    if (isLoading || haveReversal || wildAnimating || freeSpinMode || isRolling) return;

    engine::Node* holder = getParent();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    auto onRunning = [running](int tag) { return running ? running->getChildByTag(tag) : nullptr; };
    // A popup of the queue gone: input and the back key come back with it.
    auto popupClosed = [this]() {
        if (app()) app()->setshowingScreen(false);
        if (keyboardListener) keyboardListener->setEnabled(true);
    };

    if (holder && holder->getChildByTag(kBusyOverlayTag)) return;
    if (getChildByTag(kPopUpsPageTag)) return;
    if (engine::Node* failure = onRunning(POPUP_OFFER_FAILURE)) {
        failure->removeFromParentAndCleanup(true);
        popupClosed();
        PopUps::getInstance()->removePopUPIndex(POPUP_OFFER_FAILURE);
    } else if (engine::Node* video = onRunning(POPUP_REWARD_VIDEO)) {
        video->removeFromParentAndCleanup(true);
        popupClosed();
    } else if (engine::Node* success = onRunning(POPUP_OFFER_SUCCESS)) {
        success->removeFromParentAndCleanup(true);
        serverData->lastOfferId.clear();
        popupClosed();
        PopUps::getInstance()->removePopUPIndex(POPUP_OFFER_SUCCESS);
    } else if (engine::Node* payTable = getChildByTag(kPayTableTag)) {
        payTable->removeFromParentAndCleanup(true);
    } else if (engine::Node* wheelStatus = getChildByTag(kGrandWheelStatusTag)) {
        wheelStatus->removeFromParentAndCleanup(true);
    } else if (engine::Node* store = getChildByTag(kCoinStoreTag)) {
        store->removeAllChildrenWithCleanup(true);
        store->removeFromParentAndCleanup(true);
        popupClosed();
    } else if (engine::Node* settings = getChildByTag(SETTING_POPUP_TAG)) {
        settings->removeAllChildrenWithCleanup(true);
        settings->removeFromParentAndCleanup(true);
        popupClosed();
    } else if (getChildByTag(POPUP_DEAL)) {
        if (app()) app()->dealHiding(false);
    } else if (getChildByTag(LOADING_OVERLAY_TAG) || getChildByTag(kVipPopupTag) ||
               getChildByTag(kInMachineWheelTag) || getChildByTag(DaliyChallenge::kTag)) {
        return;
    } else {
        moveBackToLobby();
    }
}

// ----- Leaving the machine -----

void GameScene::moveBackToLobby() {
    removeAnimations();
    AdvertiseHandler::getInstance()->bigWinVideoPending = false;
    if (betJackPot) {
        if (engine::Node* label = getChildByTag(kBetJackpotLabelTag)) label->stopAllActions();
    }
    playSound(kStopAllEffects, false, "", false);

    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->removeEventListenersForTarget(this, engine::EventListener::Type::TOUCH_ONE_BY_ONE,
                                          true);
    events->removeEventListenersForTarget(this, engine::EventListener::Type::KEYBOARD, true);
    // The dispatcher held the listener: the destructor must not remove it a second time.
    keyboardListener = nullptr;

    for (engine::Texture2D* texture : payTableTextures) texture->release();
    payTableTextures.clear();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    NDKHelper::RemoveSelectorsInGroup(kSelectorGroup);

    if (topBar) {
        topBar->unscheduleAllCallbacks();
        topBar->removeAllChildrenWithCleanup(true);
        topBar->removeFromParentAndCleanup(true);
        topBar = nullptr;
    }
    unscheduleAllCallbacks();

    storeChips();
    engine::Director* director = engine::Director::getInstance();
    director->purgeCachedData();
    director->replaceScene(Lobby::createScene(machineCode - kFirstMachineCode));
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void GameScene::resetGrandWheel() {
    QMUserDefault* record = QMUserDefault::getInstance();
    record->deleteValueForKey(RecordKey::grand_wheel_bet_amount);
    record->deleteValueForKey(RecordKey::grand_wheel_spin_count);
    if (grandWheel) grandWheel->setGrandWheelActive(false);
    if (topBar) topBar->resetGrandWheel();
}

// ----- Tournaments -----

void GameScene::setCurrentTournament() {
    if (!tournamentsExist(app())) return;
    int shown;
    if (currentBet >= 50 && currentBet <= 500) {
        shown = 0;
    } else if (currentBet >= 501 && currentBet <= 10000) {
        shown = 1;
    } else if (currentBet >= 50000) {
        shown = 2;
    } else {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        activeTier[i] = i == shown;
        if (QMTournament* tournament = app()->tournaments[i]) tournament->setVisible(i == shown);
    }
}

void GameScene::updateTournamentsData(uint64_t win) {
    if (!app()) return;
    uint64_t points = machineCode == 2028 ? win / 9 : win;
    for (QMTournament* tournament : app()->tournaments) {
        if (tournament && tournament->isVisible()) {
            tournament->updateMyPts(static_cast<long>(points));
            return;
        }
    }
}

void GameScene::connectingTournament(float) {
    if (retryButton) {
        // The button sits in a menu on the plate.
        engine::Node* plate =
            retryButton->getParent() ? retryButton->getParent()->getParent() : nullptr;
        if (plate) plate->removeFromParentAndCleanup(true);
        retryButton = nullptr;
    }
    if (!tournamentBase) return;
    engine::Size panel = tournamentBase->getContentSize();
    if (!tournamentRays[0]) {
        for (int i = 0; i < 2; ++i) {
            tournamentRays[i] = engine::Sprite::create("tournament/qmt_tournament_ray.png");
            if (!tournamentRays[i]) return;
            tournamentRays[i]->setPosition(visibleOrigin.x + panel.width / 2,
                                           visibleOrigin.y + panel.height / 2);
            tournamentBase->addChild(tournamentRays[i]);
        }
        tournamentRays[1]->setScaleY(4);
        tournamentRays[1]->setOpacity(120);
    } else {
        for (engine::Sprite* ray : tournamentRays) ray->setVisible(true);
    }

    auto say = [this](const char* text) {
        return engine::CallFunc::create([this, text] {
            if (tournamentStatusLabel) tournamentStatusLabel->setString(text);
        });
    };
    unsigned turns = 2 + engine::Random::next31() % 3;
    tournamentRays[0]->stopAllActions();
    tournamentRays[0]->runAction(engine::Spawn::create(
        engine::Repeat::create(engine::RotateBy::create(1.5f, 360), turns),
        engine::Sequence::create(
            {say("INITIALIZING."), engine::DelayTime::create(0.7f), say("CONNECTING."),
             engine::DelayTime::create(0.7f), say("CONNECTING.."), engine::DelayTime::create(0.7f),
             say("CONNECTING..."), engine::DelayTime::create(0.7f), say("CONNECTING."),
             engine::CallFunc::create([this] { showTournament(0); })})));

    if (tournamentStatusLabel) {
        tournamentStatusLabel->setString("CONNECTING...");
        tournamentStatusLabel->setVisible(true);
        return;
    }
    tournamentStatusLabel = engine::Label::createWithTTF("INITIALIZING...", kArialBlack, 19.5f);
    if (!tournamentStatusLabel) return;
    tournamentStatusLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    tournamentStatusLabel->setPosition(
        tournamentBase->getBoundingBox().getMinX() + 15 - safeArea.origin.x / 2,
        visibleOrigin.y + panel.height / 2);
    tournamentBase->addChild(tournamentStatusLabel);
}

void GameScene::showTournament(float) {
    insideAdShown = false;
    for (engine::Sprite* ray : tournamentRays) {
        if (ray) ray->setVisible(false);
    }
    if (tournamentStatusLabel) tournamentStatusLabel->setVisible(false);
    if (!tournamentBase) return;
    engine::Size panel = tournamentBase->getContentSize();

    if (serverData->isInternetAvailable()) {
        if (app() && app()->tournamentRoundOver) app()->initiateTournament(0);
        if (!tournamentsExist(app())) return;
        for (QMTournament* tournament : app()->tournaments) {
            if (!tournament) continue;
            // A reconnect shows the same round again: the nodes are added once.
            if (tournament->getParent() != tournamentBase) {
                tournament->removeFromParentAndCleanup(false);
                tournamentBase->addChild(tournament);
            }
            tournament->setSch();
        }
        setCurrentTournament();
        return;
    }

    if (retryButton) return;
    engine::Sprite* plate = engine::Sprite::create("tournament/conection_lost.png");
    if (!plate) return;
    plate->setPosition(visibleOrigin.x + panel.width / 2, visibleOrigin.y + panel.height / 2);
    tournamentBase->addChild(plate);
    engine::Sprite* normal = engine::Sprite::create("tournament/retry_btn.png");
    engine::Sprite* pressed = engine::Sprite::create("tournament/retry_btn.png");
    if (!normal || !pressed) return;
    normal->setColor(engine::Color3B(128, 128, 128));
    engine::MenuItemSprite* retry = engine::MenuItemSprite::create(
        normal, pressed, [this](engine::Ref* sender) { reConnectMenuCB(sender); });
    retry->setTag(kCloseButtonTag);
    retry->setPosition(0.5f * panel.width, 0.2f * panel.height);
    engine::Menu* menu = engine::Menu::create({retry});
    menu->setPosition(engine::Vec2(0, 0));
    plate->addChild(menu);
    retryButton = retry;
}

void GameScene::reConnectMenuCB(engine::Ref*) {
    connectingTournament(0);
}

void GameScene::setTournamentOver() {
    if (!tournamentsExist(app())) return;
    // The tournament calls from its own timer: releasing it now would free the node whose
    // callback runs. Several ending in one tick make one end.
    scheduleOnce(schedule_selector(GameScene::finishTournament), 0);
}

void GameScene::finishTournament(float) {
    if (!tournamentsExist(app())) return;
    QMTournament* tournament = app()->tournaments[shownTier(activeTier)];
    if (!tournament) return;
    finalRank = tournament->userRank;
    tournamentPrize = prizeOfRank(finalRank, tournament->finalPrizePool);
    showPlayerResults();
    app()->releaseTournament();
    scheduleOnce(schedule_selector(GameScene::freshTournament), 30);
    scheduleOnce(schedule_selector(GameScene::connectingTournament), 30);
}

void GameScene::showPlayerResults() {
    if (finalRank >= 1 && finalRank <= 3) {
        removeAutoSpinning();
        QMUserDefault* record = QMUserDefault::getInstance();
        record->setIntegerForKey(RecordKey::wintournament, 1);
        record->setIntegerForKey(RecordKey::wintournamentCount,
                                 record->getIntegerForKey(RecordKey::wintournamentCount) + 1);
        serverData->updateData("win_tournament", "1", "", "singleincrement");
        drawNode->drawSolidRect(
            visibleOrigin,
            engine::Vec2(visibleOrigin.x + visibleSize.width, visibleOrigin.y + visibleSize.height),
            engine::Color4F(0, 0, 0, 0.8f));
        if (tournamentWin* popup = tournamentWin::create()) {
            addChild(popup, 9);
            if (engine::MenuItem* button = popup->collectButton) {
                engine::Label* prize = engine::Label::createWithTTF(
                    GameManager::getCurrencyFormatOfNumber(tournamentPrize), "fonts/CarterOne.ttf",
                    45);
                if (prize) {
                    prize->enableOutline(engine::Color4B(189, 103, 2, 255), 2);
                    prize->setColor(engine::Color3B(255, 222, 0));
                    // The button sits in the popup's menu: its place is taken in the popup.
                    engine::Rect box = button->getBoundingBox();
                    engine::Vec2 top =
                        popup->convertToNodeSpace(button->getParent()->convertToWorldSpace(
                            engine::Vec2(box.getMidX(), box.getMaxY())));
                    prize->setPosition(top.x, top.y + prize->getContentSize().height / 4);
                    popup->addChild(prize);
                }
            }
            if (engine::Node* background = popup->background) {
                engine::Label* place =
                    engine::Label::createWithTTF(rankText(finalRank), "fonts/arial.ttf", 40);
                if (place) {
                    place->enableOutline(engine::Color4B(143, 82, 4, 255), 2);
                    place->setColor(engine::Color3B(164, 93, 3));
                    place->setPosition(
                        background->getPositionX(),
                        background->getPositionY() + 1.5f * place->getContentSize().height - 8);
                    popup->addChild(place);
                }
            }
            popup->setCallBack2(this, [this] { updateScoreTWin(nullptr); });
        }
    }

    restartedAfterPause = false;
    nextTournamentSeconds = 30;
    schedule(schedule_selector(GameScene::tTimer), 1.0f);
    if (!tournamentBase) return;

    float x = visibleOrigin.x + tournamentBase->getContentSize().width / 2;
    float panelHeight = tournamentBase->getContentSize().height;
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%d", nextTournamentSeconds);
    std::string verdict = verdictText(finalRank);
    if (!nextInLabel) {
        nextInLabel = engine::Label::createWithTTF("Next In:", kArialBlack, 25);
        countdownLabel = engine::Label::createWithTTF(seconds, kArialBlack, 40);
        verdictLabel = engine::Label::createWithTTF(verdict, kArialBlack, 30);
        finalRankTitleLabel = engine::Label::createWithTTF("FINAL RANK", kArialBlack, 20);
        rankLabel = engine::Label::createWithTTF(rankText(finalRank), kArialBlack, 60);
        if (!nextInLabel || !countdownLabel || !verdictLabel || !finalRankTitleLabel ||
            !rankLabel) {
            nextInLabel = nullptr;
            return;
        }
        nextInLabel->setPosition(x, visibleOrigin.y + 0.77f * panelHeight);
        countdownLabel->setColor(engine::Color3B(0, 255, 0));
        countdownLabel->setAlignment(engine::TextHAlignment::CENTER);
        countdownLabel->enableGlow(engine::Color4B(0, 255, 0, 255));
        countdownLabel->setPosition(
            x, bottomOf(nextInLabel) - 0.3f * countdownLabel->getContentSize().height);
        verdictLabel->setColor(engine::Color3B(255, 165, 0));
        verdictLabel->enableOutline(engine::Color4B(0, 0, 0, 255));
        verdictLabel->setPosition(
            x, bottomOf(countdownLabel) - 0.3f * verdictLabel->getContentSize().height);
        finalRankTitleLabel->setPosition(
            x, bottomOf(verdictLabel) - 0.2f * finalRankTitleLabel->getContentSize().height);
        rankLabel->setColor(engine::Color3B(255, 255, 0));
        rankLabel->setAlignment(engine::TextHAlignment::CENTER);
        rankLabel->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2));
        rankLabel->setPosition(
            x, bottomOf(finalRankTitleLabel) - 0.3f * rankLabel->getContentSize().height);
        for (engine::Label* label :
             {nextInLabel, countdownLabel, verdictLabel, finalRankTitleLabel, rankLabel})
            tournamentBase->addChild(label);
    } else {
        countdownLabel->setString(seconds);
        verdictLabel->setString(verdict);
        rankLabel->setString(rankText(finalRank));
    }
    for (engine::Label* label : {nextInLabel, countdownLabel, finalRankTitleLabel, rankLabel})
        label->setVisible(true);
    verdictLabel->setVisible(!verdict.empty());

    if (tournamentRays[0]) {
        for (engine::Sprite* ray : tournamentRays) ray->setVisible(true);
        tournamentRays[0]->stopAllActions();
        tournamentRays[0]->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(1.2f, 360)));
    }
}

void GameScene::updateScoreTWin(engine::Ref*) {
    drawNode->clear();
    uint64_t prize = tournamentPrize / (tournamentPrizeDivisor > 0 ? tournamentPrizeDivisor : 1);
    if (app() && prize > 0) app()->assignRewards(prize, true, BUTTON_CLICK_DEFAULT, false);
}

void GameScene::tTimer(float) {
    bool buyer = QMUserDefault::getInstance()->getBoolForKey(RecordKey::is_buyer);
    if (finalRank >= 4 && !insideAdShown && !isAutoSpinning && !wildRollActive && !haveReversal &&
        insideAdCount < AdvertiseHandler::getInstance()->getserver_inside_ads_frequency() &&
        !buyer) {
        insideAdDue = true;
    }
    nextTournamentSeconds -= 1;
    if (nextTournamentSeconds > 0) {
        if (countdownLabel) {
            char seconds[16];
            std::snprintf(seconds, sizeof seconds, "%d", nextTournamentSeconds);
            countdownLabel->setString(seconds);
        }
        return;
    }
    hideWaitingTournament();
}

void GameScene::hideWaitingTournament() {
    insideAdDue = false;
    unschedule(schedule_selector(GameScene::tTimer));
    if (restartedAfterPause && isScheduled(schedule_selector(GameScene::freshTournament))) {
        unschedule(schedule_selector(GameScene::freshTournament));
        unschedule(schedule_selector(GameScene::connectingTournament));
    }
    if (!nextInLabel) return;
    for (engine::Sprite* ray : tournamentRays) {
        if (ray) ray->setVisible(false);
    }
    for (engine::Label* label :
         {nextInLabel, countdownLabel, verdictLabel, finalRankTitleLabel, rankLabel})
        label->setVisible(false);
}

void GameScene::freshTournament(float) {
    if (app()) app()->initiateTournament(0);
}

void GameScene::updateStartTournamment() {
    if (machineCode != 2003 && tournamentBase) {
        engine::Vec2 home = tournamentBase->getPosition();
        tournamentBase->setPositionX(home.x - tournamentBase->getContentSize().width);
        tournamentBase->setVisible(true);
        tournamentBase->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.8f), engine::MoveTo::create(1.0f, home),
            engine::CallFunc::create([this] { connectingTournament(0); })));
    }
    onBoardingMode = false;
    engine::TextureCache::getInstance()->removeUnusedTextures();
}
