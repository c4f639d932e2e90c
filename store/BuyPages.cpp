#include "store/BuyPages.h"

#include <cstdio>

#include "app/GameApplication.h"
#include "app/QMUserDefault.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "slot/GameScene.h"
#include "store/IAPHandler.h"
#include "store/StorePageRules.h"
#include "store/ZXKDeal.h"

namespace {

const int kFirstProduct = 101;
const int kProducts = 7;
const int kCountdownPage = 155;

}  // namespace

BuyPages* BuyPages::create(int pageId) {
    return engine::createAndInit<BuyPages>(pageId);
}

BuyPages::~BuyPages() {
    unscheduleAllCallbacks();
    removeAllChildrenWithCleanup(true);
}

bool BuyPages::init(int pageId) {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 160))) return false;
    _pageId = pageId;
    engine::Size size = getContentSize();
    char file[64];
    std::snprintf(file, sizeof file, "lobby/buyPages/bg_%d.png", pageId - 151);
    _background = engine::Sprite::create(file);
    if (!_background) _background = engine::Sprite::create();
    _background->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(_background, 0, kBackgroundTag);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    _background->addChild(menu, 1);
    auto tap = [this](engine::Ref* sender) { menuCB(sender); };
    engine::MenuItem* close = engine::MenuItemImage::create("cross_button.png", "cross_button.png", tap);
    if (!close) close = engine::MenuItem::create(tap);
    close->setTag(kCloseTag);
    engine::Size bg = _background->getContentSize();
    close->setPosition(bg.width - 0.4f * close->getContentSize().width,
                       bg.height - 1.7f * close->getContentSize().height);
    menu->addChild(close);
    for (int i = 0; i < kProducts; ++i) {
        std::snprintf(file, sizeof file, "lobby/buyPages/%d.png", i);
        engine::MenuItem* pack = engine::MenuItemImage::create(file, file, tap);
        if (!pack) pack = engine::MenuItem::create(tap);
        pack->setTag(kFirstProduct + i);
        // Product 101 lowest, 107 highest.
        pack->setPosition(0.75f * size.width,
                          120 + 80 * i - 0.5f * pack->getContentSize().height);
        menu->addChild(pack);
    }
    if (!QMUserDefault::getInstance()->getBoolForKey("is_buyer")) {
        if (engine::Sprite* text = engine::Sprite::create("lobby/buyPages/purchasetext.png")) {
            text->setPosition(0.51f * size.width, 2.52f * text->getContentSize().height);
            _background->addChild(text, 10);
        }
    }
    if (pageId == kCountdownPage) {
        _countdown = engine::Label::createWithTTF("00:00:00", "fonts/CarterOne.ttf", 35);
        _countdown->setPosition(0.5f * size.width + 0.4f * _countdown->getContentSize().width,
                                0.84f * size.height);
        _background->addChild(_countdown, 2);
        showWeekendCountdown(_countdown);
        scheduleUpdate();
    }
    _background->setScale(0.95f);
    return true;
}

void BuyPages::update(float) {
    if (_countdown) showWeekendCountdown(_countdown);
}

void BuyPages::showWeekendCountdown(engine::Label* label) {
    engine::LocalTime now = engine::Clock::localTime();
    label->setString(storepages::weekendCountdownText(now.weekday, now.hour, now.minute,
                                                      now.second));
}

bool BuyPages::buyIfIdle(int productId, int pageId) {
    if (IAPHandler::hasBusyOverlay(engine::Director::getInstance()->getRunningScene()))
        return false;
    GameApplication* app = GameApplication::running();
    if (!app) return false;
    app->purchaseNow(productId, pageId);
    return true;
}

void BuyPages::menuCB(engine::Ref* sender) {
    auto* item = static_cast<engine::Node*>(sender);
    GameApplication* app = GameApplication::running();
    if (app) app->jukeBox(1005, false, "sounds/", false);
    if (item->getTag() != kCloseTag) {
        buyIfIdle(item->getTag(), _pageId);
        return;
    }
    bool buyer = QMUserDefault::getInstance()->getBoolForKey("is_buyer");
    if (!buyer || (app && !app->getDealShownInSession())) ZXKDeal::getInstance()->setDealData(5);
    retain();
    removeFromParentAndCleanup(true);
    checkDealPopUp();
    release();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void BuyPages::checkDealPopUp() {
    GameApplication* app = GameApplication::running();
    if (!app) return;
    app->setshowingScreen(false);
    ZXKDeal* deal = ZXKDeal::getInstance();
    if (app->getDealShownInSession() || !deal->getCanSetDeal() || !deal->flushDeal(true)) return;
    app->setshowingScreen(true);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* machine = scene ? scene->getChildByTag(MACHINE_LAYER_TAG) : nullptr;
    engine::Node* lobby = scene ? scene->getChildByTag(LOBBY_LAYER_TAG) : nullptr;
    if (auto* game = dynamic_cast<GameScene*>(machine)) {
        game->showDealPopUp();
    } else if (auto* lobbyLayer = dynamic_cast<Lobby*>(lobby)) {
        lobbyLayer->dealPopUpShow();
    }
    app->setDealShownInSession(true);
}
