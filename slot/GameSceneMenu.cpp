// The machine scene's menu, the back key and leaving for the lobby.

#include "slot/GameScene.h"

#include <string>

#include "app/GameApplication.h"
#include "app/NDKHelper.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "bonus/GrandWheel.h"
#include "engagement/DaliyChallenge.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "lobby/SettingPopUp.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "slot/GameSceneParts.h"
#include "slot/Info.h"
#include "slot/MachineTraits.h"
#include "store/AdvertiseHandler.h"

using namespace game_scene_parts;

namespace {

// Menu buttons.
const int kPayTableButtonTag = 2201;
const int kBuyButtonTag = 2205;
const int kSpinButtonTag = 2214;
const int kDailyChallengeButtonTag = 2231;

// Popups on the machine.
const int kPayTableTag = 2623;
const int kCoinStoreTag = 2618;
const int kGrandWheelStatusTag = 2624;
const int kInMachineWheelTag = 501;
const int kPopUpsPageTag = 2325;

// On the scene holding the machine.
const int kBusyOverlayTag = 2324;
const int kBetJackpotLabelTag = 2336;

const int kBackKey = 6;
const int kClickSound = 1005;
const int kDeviceClassWide = 8001;

// The white glow goes on the pay table, bet down, bet up and max bet items through setGlow; the
// other image goes on the buy item and the spin button.
const char kGlowWhite[] = "glow_white.png";
const char kGlow[] = "glow.png";

// The bounding box includes the node's scale, which getContentSize does not. The row layout in
// setMenu needs the size on screen, so it measures with this helper after the items are scaled.
engine::Size scaledSize(const engine::Node* node) {
    return node->getBoundingBox().size;
}

// A uniform fraction in [0, 1) from the game's shared generator.
float randomFraction() {
    return static_cast<float>(engine::Random::next31() / 2147483648.0);
}

// One second down to nothing and one second back to full size, so a full pulse takes two seconds.
// Each call builds a new action for the node that runs it.
engine::Action* pulseForever() {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(1.0f, 0.0f), engine::ScaleTo::create(1.0f, 1.0f)));
}

// The coin-store page of the buy button by the server's buy-page strategy.
int storePage(int64_t buyPage, bool buyer) {
    // Only strategy 2 looks at the buyer flag: a buyer gets 154, anyone else 156. Strategies 3 and
    // 4 give 157 and 155 for everybody, and a value outside 2 to 4 falls back to 154.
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

// A null parent or an absent popup makes this a no-op, so callers need not check first.
void removePopup(engine::Node* parent, int tag) {
    if (engine::Node* popup = parent ? parent->getChildByTag(tag) : nullptr)
        popup->removeFromParentAndCleanup(true);
}

}  // namespace

// ----- The menu -----

void GameScene::setMenu() {
    QMUserDefault* record = QMUserDefault::getInstance();
    // Only when the server control is 0 and the stored count reads 0 is the count key dropped and
    // the wheel's two numbers sent to the server. The custom data is filled before the update call
    // because that call takes no arguments. A nonzero count stays stored for the activation check
    // further down.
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

    // The top bar, the background, the spin button and the menu share this z. Nodes of equal z
    // draw in the order they were added, so the background has to be added before the buttons or
    // it would cover them.
    int z = traits().menuZ;
    topBar = TopBarLayer::create(false);
    if (topBar) {
        addChild(topBar, z);
        topBar->removeUpdator();
        // A wheel filled on an earlier visit is ready at once.
        if (grandWheel && topBar->grandWheelButton) {
            // The stored count and bet are the two keys that resetGrandWheel deletes, so after a
            // reset there is no earlier progress to hand over here.
            grandWheel->checkForGrandWheelActivation(
                record->getIntegerForKey(RecordKey::grand_wheel_spin_count),
                record->getIntegerForKey(RecordKey::grand_wheel_bet_amount));
        }
    }

    if (engine::Sprite* back = engine::Sprite::create("GameButtons/BottomButtons/btns_bg.png")) {
        // Half its own height above zero puts the lower edge of the centred sprite on y 0.
        back->setPosition(visibleSize.width / 2, back->getContentSize().height / 2);
        addChild(back, z);
    }

    bool wide = app() && app()->DeviceClassCode == kDeviceClassWide;
    float margin = wide ? 30 : 15;
    // The name yields both images: "betUp" loads betUp.png and betUp_pressed.png. Scaling happens
    // here, before any position is computed, because the layout below relies on the final widths.
    // The result is null when the item cannot be created.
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
    // Each x position builds on the item before it, so a single missing item stops the layout. The
    // top bar and background are already in the scene at this point, but the spin button and the
    // menu are not created.
    if (!payTable || !betDown || !betUp || !buy || !maxBet) return;

    // The row is chained from left to right. With an origin of 0 and a pay table 100 wide, a
    // normal device gets x 65 (50 + 15), then 155 and 245 at 0.9 widths per step; a wide one gets
    // 80, 167 and 254. Changing one factor moves every button to its right.
    float payWidth = scaledSize(payTable).width;
    float y = visibleOrigin.y + 0.75f * scaledSize(payTable).height;
    payTable->setPosition(visibleOrigin.x + payWidth / 2 + margin, y);
    betDown->setPosition(payTable->getPositionX() + payWidth * (wide ? 0.87f : 0.9f), y);
    betUp->setPosition(betDown->getPositionX() + payWidth * (wide ? 0.87f : 0.9f), y);
    buy->setPosition(betUp->getPositionX() + scaledSize(buy).width * (wide ? 0.72f : 0.78f), y + 5);
    maxBet->setPosition(buy->getPositionX() + scaledSize(buy).width * (wide ? 0.73f : 0.8f), y);
    // The buy item is left out because it gets its own, differently animated glow just below.
    for (engine::MenuItem* item : {payTable, betDown, betUp, maxBet}) setGlow(item);

    if (engine::Sprite* glow = engine::Sprite::create(kGlow)) {
        // A child is placed in its parent's unscaled space, so the centre comes from the content
        // size here and not from scaledSize.
        glow->setPosition(buy->getContentSize().width / 2, buy->getContentSize().height / 2);
        glow->setOpacity(191);
        glow->runAction(pulseForever());
        buy->addChild(glow);
    }

    // A ui button and not a menu item, because touchEvent needs the separate phases of a touch,
    // while a menu item reports only the finished click. The pressed image also serves for the
    // disabled state.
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
            // The tag lets the spin glow be looked up on the button later; the glow of the buy
            // item carries none.
            spinButton->addChild(glow, 1, kSpinGlowTag);
        }
        addChild(spinButton, z);
    }

    engine::Menu* menu = engine::Menu::create({payTable, betDown, betUp, buy, maxBet});
    // A menu starts out centred on the screen. The item positions above are scene coordinates, so
    // the menu must sit at 0,0 or the whole row would shift.
    menu->setPosition(engine::Vec2(0, 0));
    addChild(menu, z);
}

void GameScene::setGlow(engine::MenuItem* item) {
    engine::Sprite* glow = item ? engine::Sprite::create(kGlowWhite) : nullptr;
    if (!glow) return;
    glow->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    glow->setOpacity(191);
    // A random period keeps the glows from pulsing in step. A fraction of 0.25 gives 1.25 seconds
    // each way, 2.5 for a full pulse, and the second scale stretches the glow to 0.6 wide and 2
    // high.
    float period = 1.0f + randomFraction();
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(period, 0.0f), engine::ScaleTo::create(period, 0.6f, 2.0f))));
    item->addChild(glow);
}

// Shared callback of the menu items, which acts on the sender's tag. The guards run first, then
// the switch, then the follow-up for the bet buttons, and last the click sound. The cases leave by
// break, not return, so a refused bet change still reaches the code after the switch.
void GameScene::menuCB(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    // Comes before the guards, so a tap that is then ignored can still bring the music back.
    startMachineMusicIfSilent();
    if (popupOrSceneChange()) return;
    if (isLoading || haveReversal || wildAnimating || freeSpinMode || isRolling) return;
    // Pressing a menu button ends auto spinning unless the spin button is being held at that
    // moment.
    if (!spinButtonHeld) removeAutoSpinning();

    int index = currentBetIndex();
    // The size is cast before the subtraction, so an empty bet range gives -1 and not a huge
    // unsigned number. The bet up and max bet cases rely on this to avoid indexing an empty range.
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
            // The chips are saved before the store page opens.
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
            // The test against last keeps index + 1 inside the range. A next bet that is still
            // locked shows the unlock popup and leaves the bet as it is.
            if (betChangeAllowed && index < last) {
                if (isCheckUnlockBet(betRange[static_cast<size_t>(index + 1)]))
                    changeBetToIndex(index + 1);
                else
                    addLevelUnlockPopUp(item->getPosition());
            }
            break;
        case BET_DOWN_BUTTON_TAG:
            // Unlike bet up, a locked lower bet is passed over without a popup.
            if (betChangeAllowed && index > 0 &&
                isCheckUnlockBet(betRange[static_cast<size_t>(index - 1)]))
                changeBetToIndex(index - 1);
            break;
        case MAX_BET_BUTTON_TAG: {
            if (!betChangeAllowed || last < 0) break;
            // The bet stays put while updateWinCoin is still scheduled.
            if (isScheduled(schedule_selector(GameScene::updateWinCoin))) break;
            int max = getMaxBetIndexAccordToLevel();
            int bet = betRange[static_cast<size_t>(max)];
            if (!isCheckUnlockBet(bet)) {
                addLevelUnlockPopUp(item->getPosition());
            } else {
                // With bets 100, 200 and 500, a level maximum at index 1 and a current bet of 200,
                // the player is already at the limit: the popup explains it, and changeBetToIndex
                // still runs with the same index.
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
    // Runs after a press of a bet button whenever changes are allowed, even if the bet stayed the
    // same. The hint switches exactly at 10000: a bet of 9999 shows not_enough, 10000 shows
    // enough.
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

// Scene graph priority ties the listener to the popup, so it follows the popup's place in the
// drawing order and goes away with it. A touch is swallowed only when the scene's onTouchesBegan
// returns true for it; otherwise it travels on to the nodes below.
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
    // The same play states that make menuCB ignore a button also block the back key.
    if (isLoading || haveReversal || wildAnimating || freeSpinMode || isRolling) return;

    engine::Node* holder = getParent();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // Popups hang on different nodes: the offer and reward ones on the running scene, the others
    // on this layer, and the busy overlay on the parent. Each lookup below must ask the right one.
    auto onRunning = [running](int tag) { return running ? running->getChildByTag(tag) : nullptr; };
    // A popup of the queue gone: input and the back key come back with it.
    auto popupClosed = [this]() {
        if (app()) app()->setshowingScreen(false);
        if (keyboardListener) keyboardListener->setEnabled(true);
    };

    if (holder && holder->getChildByTag(kBusyOverlayTag)) return;
    if (getChildByTag(kPopUpsPageTag)) return;
    // One press closes at most one popup, the first found in this order. Only when the whole chain
    // finds nothing does the key leave the machine, so a new popup needs its own branch here or
    // the back key would go to the lobby from under it.
    if (engine::Node* failure = onRunning(POPUP_OFFER_FAILURE)) {
        failure->removeFromParentAndCleanup(true);
        popupClosed();
        PopUps::getInstance()->removePopUPIndex(POPUP_OFFER_FAILURE);
    } else if (onRunning(POPUP_REWARD_VIDEO)) {
        // As the popup's own close: its id leaves the queue and earned coins are credited.
        popupClosed();
        PopUps::getInstance()->closeRewardVideoPopUp();
    } else if (engine::Node* success = onRunning(POPUP_OFFER_SUCCESS)) {
        success->removeFromParentAndCleanup(true);
        // The offer id is forgotten only with the success popup; the failure branch keeps it.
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
        // These are left open and the key does nothing. Without this branch the press would fall
        // through to the lobby.
        return;
    } else {
        moveBackToLobby();
    }
}

// ----- Leaving the machine -----

void GameScene::moveBackToLobby() {
    // Reached from both the lobby button and the back key. Animations, listeners and callbacks are
    // taken down first, so nothing fires into a half-dismantled scene while the lobby is being
    // built.
    removeAnimations();
    // The handler is a shared instance that outlives this scene, so a pending video would
    // otherwise carry over into the lobby.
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

    // Gives back the references held on the pay table textures. The list is cleared straight after
    // so they cannot be released twice, and this has to precede removeUnusedTextures at the end,
    // which drops only textures nobody else holds.
    for (engine::Texture2D* texture : payTableTextures) texture->release();
    payTableTextures.clear();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    NDKHelper::RemoveSelectorsInGroup(kSelectorGroup);

    if (topBar) {
        topBar->unscheduleAllCallbacks();
        topBar->removeAllChildrenWithCleanup(true);
        topBar->removeFromParentAndCleanup(true);
        // Other methods, such as resetGrandWheel, test this pointer before using the bar, so it
        // must not outlive the removal.
        topBar = nullptr;
    }
    unscheduleAllCallbacks();

    // The balance is saved before the lobby scene is created.
    storeChips();
    engine::Director* director = engine::Director::getInstance();
    director->purgeCachedData();
    // The lobby receives the machine's zero-based position: the first code gives 0, the one two
    // above it gives 2.
    director->replaceScene(Lobby::createScene(machineCode - kFirstMachineCode));
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// Clears the stored progress first, then the live wheel and the bar's display. Either object may
// be null, as the bar is once moveBackToLobby has run, and the stored keys are deleted regardless.
// The spin_to_make value is kept.
void GameScene::resetGrandWheel() {
    QMUserDefault* record = QMUserDefault::getInstance();
    record->deleteValueForKey(RecordKey::grand_wheel_bet_amount);
    record->deleteValueForKey(RecordKey::grand_wheel_spin_count);
    if (grandWheel) grandWheel->setGrandWheelActive(false);
    if (topBar) topBar->resetGrandWheel();
}
