// The top bar's clicks, the timed deal's countdown, the grand wheel's reset, the bonus label
// and the piggy's sequences.

#include <string>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "bonus/GrandWheel.h"
#include "bonus/LottoMiniBonus.h"
#include "bonus/ReveZuVuvuZorAv.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFObject.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyBottomBarTags.h"
#include "lobby/PopUps.h"
#include "lobby/SettingPopUp.h"
#include "lobby/TopBarLayer.h"
#include "lobby/TopBarRules.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "store/BuyPages.h"
#include "store/PiggyBank.h"
#include "store/ZXKDeal.h"

namespace {

const int kClickSound = 1005;
const int kBonusLabelTag = 3;
// Both decoration tags equal the tags of the buttons that carry them. They do not clash, because
// redecorate looks them up among a button's own children, one level below the buttons.
const int kDealDecorationTag = 2229;
const int kBuyDecorationTag = 2205;

// Null when no scene runs, or when the child under the machine tag is absent or not a GameScene,
// so callers test the result before they use it.
GameScene* runningMachine() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG)) : nullptr;
}

void swallow(engine::Node* popup) {
    QMCAppHelper::getInstance()->disableTouchEventFrom(popup);
}

// Asks for the picture once per state, so the button looks the same pressed or not. An item that
// is not a MenuItemSprite keeps its images.
void setPicture(engine::MenuItem* item, const char* picture) {
    auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
    if (!sprite) return;
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    sprite->setNormalImage(helper->getSprite(picture, ""));
    sprite->setSelectedImage(helper->getSprite(picture, ""));
}

}  // namespace

// One handler serves the bar's buttons and picks the action by the sender's tag. A click is
// dropped while a scene change or a shown screen is flagged; the popup branches raise that same
// flag, so a second tap opens nothing more until the flag is cleared.
void TopBarLayer::menuCloseCallback(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    GameApplication* app = GameApplication::running();
    if (!node || !app || app->getChangingScene() || app->getshowingScreen()) return;
    app->jukeBox(kClickSound, false, "sounds/", false);
    engine::Node* parent = getParent();
    if (!parent) return;
    QMUserDefault* record = QMUserDefault::getInstance();
    switch (node->getTag()) {
        case SETTINGS_BUTTON_TAG:
            // The flag is raised only once the popup exists; if creation fails the bar must stay
            // clickable.
            if (SettingPopUp* popup = SettingPopUp::create()) {
                app->setshowingScreen(true);
                swallow(popup);
                parent->addChild(popup, TOP_BAR_POPUP_Z, SETTING_POPUP_TAG);
            }
            break;
        case LOBBY_BUTTON_TAG:
            if (GameScene* machine = runningMachine()) {
                // The machine in the running scene must be the one this bar sits on; it then
                // handles the click itself, with the original sender.
                if (machine == parent) machine->menuCB(sender);
            }
            break;
        case BUY_BUTTON_TAG:
            // Counted before the store is asked for, so a click adds one even when setBuyPages
            // finds a page already open.
            record->setIntegerForKey("buybuttonclickcount",
                                     record->getIntegerForKey("buybuttonclickcount") + 1);
            setBuyPages(topbar::storePage(ServerData::getInstance()->getserver_buy_page(),
                                          record->getBoolForKey("is_buyer")));
            break;
        case VIP_BUTTON_TAG:
            app->setshowingScreen(true);
            PopUps::getInstance()->setUpVipPopUp();
            break;
        case DEAL_BUTTON_TAG: {
            ZXKDeal* deal = ZXKDeal::getInstance();
            // Both refusals, this one and a failed flush below, leave before the flag is raised,
            // so the bar keeps taking clicks when no deal opens.
            if (!deal->getCanSetDeal() || parent->getChildByTag(POPUP_DEAL)) break;
            deal->stopAllActions();
            if (!deal->flushDeal(true)) break;
            app->setshowingScreen(true);
            // The deal outlives its parents: it leaves the last one before it joins this.
            deal->retain();
            deal->removeFromParentAndCleanup(false);
            swallow(deal);
            parent->addChild(deal, TOP_BAR_POPUP_Z, POPUP_DEAL);
            // Gives back the reference taken by the retain above. Without that pair, leaving the
            // old parent could free the deal before the new parent holds it.
            deal->release();
            break;
        }
        case GRAND_WHEEL_BUTTON_TAG:
            app->setshowingScreen(true);
            if (GameScene* machine = runningMachine()) {
                GrandWheel* wheel = machine->getGrandWheel();
                // An inactive wheel lowers the flag first and is then checked against the saved
                // spin count and bet; an active one skips this and keeps the flag raised.
                if (wheel && !wheel->getGrandWheelActive()) {
                    app->setshowingScreen(false);
                    QMUserDefault* record = QMUserDefault::getInstance();
                    wheel->checkForGrandWheelActivation(
                        record->getIntegerForKey("grand_wheel_spin_count"),
                        record->getIntegerForKey("grand_wheel_bet_amount"));
                }
                if (wheel) wheel->checkAndSetGrandWheelOnParent();
            }
            break;
        case TOP_BAR_PIGGY_BUTTON_TAG: {
            app->setshowingScreen(true);
            if (parent->getChildByTag(PIGGY_BANK_LAYER_TAG)) break;
            PiggyBank* piggy = PiggyBank::create(0);
            if (!piggy) break;
            parent->addChild(piggy, TOP_BAR_POPUP_Z, PIGGY_BANK_LAYER_TAG);
            // Only the machine the bar sits on is touched: auto spinning is removed and its
            // keyboard listener disabled, so neither goes on behind the popup.
            if (GameScene* machine = runningMachine(); machine && machine == parent) {
                machine->removeAutoSpinning();
                if (machine->keyboardListener) machine->keyboardListener->setEnabled(false);
            }
            break;
        }
        case MEGA_BONUS_BUTTON_TAG:
        case MEGA_LOTTO_BUTTON_TAG: {
            if (node->getTag() == MEGA_LOTTO_BUTTON_TAG) {
                openMegaLotto(parent);
                break;
            }
            // The bonus games come with their own subsystem; each opens as a layer under its tag.
            int tag = node->getTag() == MEGA_BONUS_BUTTON_TAG ? MEGA_BONUS_LAYER_TAG
                                                              : MEGA_LOTTO_LAYER_TAG;
            app->setshowingScreen(true);
            if (parent->getChildByTag(tag)) break;
            if (tag == MEGA_BONUS_LAYER_TAG) {
                if (ReveZuVuvuZorAv* game = ReveZuVuvuZorAv::create(0)) {
                    game->setPosition(0, 0);
                    parent->addChild(game, TOP_BAR_POPUP_Z, tag);
                    QMCAppHelper::getInstance()->disableTouchEventFrom(game);
                }
                break;
            }
            engine::Layer* feature = engine::Layer::create();
            if (tag != MEGA_LOTTO_LAYER_TAG) swallow(feature);
            parent->addChild(feature, tag == MEGA_LOTTO_LAYER_TAG ? 6 : TOP_BAR_POPUP_Z, tag);
            break;
        }
        default:
            break;
    }
}

// Over the lobby only: in a machine a paid play would have no lobby to credit it.
void TopBarLayer::openMegaLotto(engine::Node* parent) {
    // The cast also covers a null parent: anything but a Lobby returns here, before the flag is
    // touched.
    auto* lobby = dynamic_cast<Lobby*>(parent);
    GameApplication* app = GameApplication::running();
    if (!lobby || !app) return;
    app->setshowingScreen(true);
    if (lobby->getChildByTag(MEGA_LOTTO_LAYER_TAG)) return;
    // Sits at z 6, far under the 400 the bar's popups use, so a popup opened on the same lobby is
    // drawn over it.
    if (LottoMiniBonus* lotto = LottoMiniBonus::createMegaLotto(lobby))
        lobby->addChild(lotto, 6, MEGA_LOTTO_LAYER_TAG);
}

// One store page per parent: while one hangs under the tag, another call returns without change,
// even for a different page id. Without a running application the page still opens and just the
// flag is left out.
void TopBarLayer::setBuyPages(int page) {
    engine::Node* parent = getParent();
    GameApplication* app = GameApplication::running();
    if (!parent || parent->getChildByTag(BUY_PAGE_TAG)) return;
    BuyPages* store = BuyPages::create(page);
    if (!store) return;
    if (app) app->setshowingScreen(true);
    store->setPosition(0, 0);
    swallow(store);
    parent->addChild(store, TOP_BAR_POPUP_Z, BUY_PAGE_TAG);
}

void TopBarLayer::redecorate(engine::Node* node, const char* file, int tag, int z) {
    if (!node) return;
    // Removing first keeps repeated layouts from piling up animations under the same tag.
    node->removeChildByTag(tag);
    if (file) decorate(node, file, tag, z, true);
}

void TopBarLayer::setBuyCoinAndDealAnimaion(bool) {
    redecorate(dealButton, "lobby/TopBar/btn_deal/btn_deal.gaf", kDealDecorationTag, 1);
}

// Hidden, the buy button stands alone in the middle with its full picture. Shown, the two buttons
// share the middle: with W = 1000 and a buy button 200 wide, buy goes to x 400 and deal to x 600,
// each half a width from the centre line at 500.
void TopBarLayer::correctBuyItemPositionAndFrames(bool dealHidden) {
    if (!buyButton || !dealButton) return;
    const float W = calculationSize.width;
    if (dealHidden) {
        dealButton->setVisible(false);
        setPicture(buyButton, "lobby/TopBar/btn_buy_full.png");
        buyButton->setPositionX(0.5f * W);
        redecorate(buyButton, "lobby/TopBar/btn_buy_full/btn_buy_full.gaf", kBuyDecorationTag, 100);
        redecorate(dealButton, nullptr, kDealDecorationTag, 1);
    } else {
        // The picture has to change before the position, because the offset is taken from the
        // bounding box of the button as it now looks.
        setPicture(buyButton, "lobby/TopBar/buy_coins_small.png");
        buyButton->setPositionX(0.5f * W - 0.5f * buyButton->getBoundingBox().size.width);
        dealButton->setVisible(true);
        redecorate(buyButton, "lobby/TopBar/buy_coins_small/buy_coins_small.gaf", kBuyDecorationTag,
                   1);
        redecorate(dealButton, "lobby/TopBar/btn_deal/btn_deal.gaf", kDealDecorationTag, 1);
    }
    dealButton->setPosition(engine::Vec2(0.5f * W + 0.5f * buyButton->getBoundingBox().size.width,
                                         buyButton->getPositionY()));
    // The deal button takes over the buy button's scale, so the pair stays matched whatever scale
    // the buy button was given.
    dealButton->setScaleX(buyButton->getScaleX());
    dealButton->setScaleY(buyButton->getScaleY());
}

bool TopBarLayer::isDealTimerRunning() const {
    // The scheduler itself is asked, so there is no separate flag that could fall out of step with
    // it.
    return isScheduled(schedule_selector(TopBarLayer::updateDeal));
}

// Shows the deal first and then runs updateDeal once by hand, so the label is filled at once and
// not a second later. That call hides the button again if the status is empty, which is why
// visibility decides below whether to schedule. While the timer runs, a further call changes
// nothing.
void TopBarLayer::scheduleDealTimer() {
    if (isDealTimerRunning()) return;
    correctBuyItemPositionAndFrames(false);
    updateDeal(0);
    // A deal already over leaves the countdown stopped.
    if (dealButton && dealButton->isVisible())
        schedule(schedule_selector(TopBarLayer::updateDeal), 1.0f);
}

// Runs once a second, but counts nothing itself: the text is asked of the deal on each tick, so a
// late tick adds no drift. An empty text means the deal is over; the layout then switches to the
// lone buy button and the timer stops.
void TopBarLayer::updateDeal(float) {
    std::string left = ZXKDeal::getInstance()->getDealStatus();
    if (left.empty()) {
        correctBuyItemPositionAndFrames(true);
        unschedule(schedule_selector(TopBarLayer::updateDeal));
        return;
    }
    if (dealLabel) dealLabel->setString(left);
}

// Empties the filler, then stores the new target both in the local record and in the custom data,
// which must agree. Without a button nothing is reset or sent.
void TopBarLayer::resetGrandWheel() {
    if (!grandWheelButton) return;
    if (auto* filler = dynamic_cast<engine::ProgressTimer*>(
            grandWheelButton->getChildByTag(GRAND_WHEEL_FILLER_TAG))) {
        // A fill or turn still running would overwrite the zeros set next.
        filler->stopAllActions();
        filler->setRotation(0);
        filler->setPercentage(0);
    }
    QMUserDefault* record = QMUserDefault::getInstance();
    engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
    // A server value of 400 gives 1000, 2500 stays 2500, and 0 or less takes the wheel off the
    // bar.
    int target = topbar::resetTarget(ServerData::getInstance()->getserver_inner_wheel_control());
    if (target == 0) {
        grandWheelButton->setEnabled(false);
        grandWheelButton->setVisible(false);
        grandWheelButton->removeFromParent();
        // The removed button may be freed with its last reference, so the pointer is cleared;
        // later calls then return at the top.
        grandWheelButton = nullptr;
        record->deleteValueForKey("grand_wheel_spin_to_make");
        custom["grand_wheel_spin_to_make"] = engine::Value(0);
    } else {
        record->setIntegerForKey("grand_wheel_spin_to_make", target);
        record->deleteValueForKey("grand_wheel_spin_count");
        custom["grand_wheel_spin_to_make"] = engine::Value(target);
        custom["grand_wheel_spin_count"] = engine::Value(0);
    }
    // Comes after both branches, so the custom data is already changed when the update is
    // requested.
    ServerData::getInstance()->updateCustomDataOnServer();
}

// Shows one rising bonus label at a time: an earlier one still on its way is removed with its
// actions, and the icon's pulse is stopped with it.
void TopBarLayer::addSurpiseBonusCoinsLbl(uint64_t coins) {
    if (!coinBox) return;
    if (engine::Node* earlier = coinBox->getChildByTag(kBonusLabelTag)) {
        earlier->stopAllActions();
        earlier->removeFromParent();
        if (coinIcon) coinIcon->stopAllActions();
    }
    engine::Size box = coinBox->getContentSize();
    std::string text = "+" + GameManager::getCurrencyFormatOfNumber(coins);
    engine::Label* label = CustomLabel::createWithTTF(
        text, "fonts/TT0504M_.TTF", 35, engine::Size(0.78f * box.width, box.height), 10);
    if (!label) {
        label = engine::Label::create();
        label->setString(text);
    }
    // Anchored at its right edge, so a longer amount grows to the left, away from the coin label's
    // x.
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    label->setPosition(
        engine::Vec2(coinLabel ? coinLabel->getPositionX() : 0.93f * box.width, 0.1f * box.height));
    label->setColor(engine::Color3B(0, 255, 0));
    coinBox->addChild(label, 4, kBonusLabelTag);
    if (coinIcon) {
        // A stopped pulse can leave the icon enlarged, so it starts again from the stored scale.
        // Three pulses of 0.2 seconds end after 0.6, before the label is gone.
        coinIcon->setScale(coinIconScale);
        coinIcon->runAction(engine::Repeat::create(
            engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.2f * coinIconScale),
                                      engine::ScaleTo::create(0.1f, coinIconScale)}),
            3));
    }
    // In a box 200 by 50 the label starts at y 5 and moves 30 left and 30 up within a second, then
    // removes itself.
    label->runAction(engine::Sequence::create(
        {engine::MoveBy::create(1.0f, engine::Vec2(-0.15f * box.width, 0.6f * box.height)),
         engine::RemoveSelf::create()}));
}

// Accepts four names. Two of them also switch the button off or on, the save and full ones just
// play, and any other name returns before the animation is touched.
void TopBarLayer::piggyPlaySequence(const std::string& name) {
    if (!piggyButton || name.empty()) return;
    if (name == "piggy_disable") {
        piggyButton->setEnabled(false);
    } else if (name == "piggy_enable") {
        piggyButton->setEnabled(true);
    } else if (name != "piggy_save" && name != "piggy_full") {
        return;
    }
    playPiggySequence(piggyButton, name);
}
