#include "store/PiggyBank.h"

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/userDataInfo.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "lobby/LayerTags.h"
#include "server/ServerData.h"
#include "store/BuyPages.h"
#include "store/IAPHandler.h"

namespace {

const int kCloseTag = 2202;
const int kPanelTag = 2364;
const int kPigTag = 2366;
const int kBreakTag = 2367;
const int kHammerTag = 2368;
const int kPiggyPage = 165;
const float kBoardTick = 0.1f;
const float kCollectTick = 0.08f;
const float kCountDelay = 1.5f;

}  // namespace

PiggyBank* PiggyBank::create(int) {
    return engine::createAndInit<PiggyBank>();
}

PiggyBank::~PiggyBank() {
    unscheduleAllCallbacks();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool PiggyBank::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 160))) return false;
    userDataInfo* data = userDataInfo::getInstance();
    _tier = data->getpiggy_bank_id();
    _coins = data->getpiggy_bank_coins();
    _product = storepages::piggyProductForTier(_tier);
    _count = storepages::PiggyCountUp(_coins);
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(true);

    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _panel = engine::Node::create();
    _panel->setContentSize(visible);
    addChild(_panel, 0, kPanelTag);
    _menu = engine::Menu::create();
    _menu->setPosition(0, 0);
    _panel->addChild(_menu, 1);

    _pigButton = BuyPages::imageButton("piggyBank/piggy_icon_bg.png", kPigTag,
                                       [this](engine::Ref*) { breakPiggy(); });
    _pigButton->setPosition(visible.width * 0.29f, visible.height * 0.5f);
    _pigButton->setEnabled(false);
    _menu->addChild(_pigButton);
    _breakButton = BuyPages::imageButton("piggyBank/break_for.png", kBreakTag,
                                         [this](engine::Ref*) { breakButtonCB(); });
    _breakButton->setPosition(visible.width * 0.65f, visible.height * 0.4f);
    // A tier the table does not know buys nothing rather than a wrong pack.
    _breakButton->setEnabled(_product != 0);
    _menu->addChild(_breakButton);
    _hammer = BuyPages::imageButton("piggyBank/piggy_hammer.png", kHammerTag,
                                    [this](engine::Ref*) { breakPiggy(); });
    _hammer->setPosition(visible.width * 0.6f, visible.height * 0.4f);
    _hammer->setVisible(false);
    _hammer->setEnabled(false);
    _menu->addChild(_hammer);
    _closeButton =
        BuyPages::imageButton("cross_button.png", kCloseTag, [this](engine::Ref*) { closeCB(); });
    _closeButton->setPosition(visible.width * 0.96f, visible.height * 0.89f);
    _menu->addChild(_closeButton, 5);

    _coinsLabel = engine::Label::createWithTTF("", "fonts/HELVETICALTSTD-BOLD.OTF", 55);
    _coinsLabel->setPosition(visible.width * 0.65f, visible.height * 0.75f);
    _panel->addChild(_coinsLabel, 4);
    showCount();
    schedule(schedule_selector(PiggyBank::boardTick), kBoardTick);
    setTag(kPopupTag);
    return true;
}

void PiggyBank::showCount() {
    _coinsLabel->setString(GameManager::getCurrencyFormatOfNumber(_count.shown()));
}

void PiggyBank::boardTick(float) {
    bool counting = _count.tick();
    showCount();
    if (!counting) unschedule(schedule_selector(PiggyBank::boardTick));
}

void PiggyBank::breakButtonCB() {
    if (_stage != Stage::Offer || _product == 0) return;
    IAPHandler::getInstance()->makePurchase(_product, kPiggyPage);
}

void PiggyBank::piggyInAppSucceed() {
    if (_stage != Stage::Offer) return;
    _stage = Stage::ReadyToBreak;
    // The server empties the piggy; its reply refreshes the player's values, not these copies.
    ServerData::getInstance()->updateDataPiggyInitOnServer();
    unschedule(schedule_selector(PiggyBank::boardTick));
    // After a purchase the only way out is the collect.
    _breakButton->setVisible(false);
    _breakButton->setEnabled(false);
    _closeButton->setVisible(false);
    _closeButton->setEnabled(false);
    _pigButton->setEnabled(true);
    _hammer->setVisible(true);
    _hammer->setEnabled(true);
}

void PiggyBank::breakPiggy() {
    if (_stage != Stage::ReadyToBreak) return;
    _stage = Stage::Breaking;
    _pigButton->setEnabled(false);
    _count.restartFromZero();
    showCount();
    _coinsLabel->setVisible(false);
    _collectButton = BuyPages::imageButton("piggyBank/btn_piggy_collect.png", 0,
                                           [this](engine::Ref*) { collectCB(); });
    _collectButton->setPosition(_panel->getContentSize().width * 0.5f,
                                _panel->getContentSize().width * 0.05f);
    _menu->addChild(_collectButton, 2);
    scheduleOnce(schedule_selector(PiggyBank::callIncrements), kCountDelay);
}

void PiggyBank::callIncrements(float) {
    _stage = Stage::AfterBreak;
    _coinsLabel->setVisible(true);
    collectTick(0);
    if (!_count.finished()) schedule(schedule_selector(PiggyBank::collectTick), kCollectTick);
}

void PiggyBank::collectTick(float) {
    bool counting = _count.tick();
    showCount();
    if (!counting) unschedule(schedule_selector(PiggyBank::collectTick));
}

void PiggyBank::collectCB() {
    if (_stage != Stage::Breaking && _stage != Stage::AfterBreak) return;
    // The server already holds the new balance: the coins are credited here only.
    if (GameApplication* app = GameApplication::running()) {
        app->assignRewards(_count.total(), false, BUTTON_CLICK_PIGGY_BANK, false,
                           ChipsSource::Purchase);
    }
    removePopup();
}

void PiggyBank::closeCB() {
    // The popup's own stage decides: the showing-screen flag may have been cleared under it.
    if (_stage != Stage::Offer) return;
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    removePopup();
}

void PiggyBank::removePopup() {
    retain();
    removeAllChildrenWithCleanup(true);
    _coinsLabel = nullptr;
    removeFromParentAndCleanup(true);
    enableUserIntraction();
    release();
}

void PiggyBank::enableUserIntraction() {
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
}
