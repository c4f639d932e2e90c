/*
 * Builds the coin store popup and carries it from opening through purchase to close. init hangs
 * the buttons, labels and cap on one background sprite, so scaling and the popup animations move
 * them together. A tapped pack goes through menuCB to buyIfIdle, which asks the application to
 * start the purchase. The close button plays the exit animation first; closed then offers the
 * timed deal and takes the layer off the scene. The static helpers hold no page state, so other
 * store screens can use the same buttons, background and purchase rule.
 */
#include "store/BuyPages.h"

#include <cstdio>

#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemSprite.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "slot/GameScene.h"
#include "store/IAPHandler.h"
#include "store/PurchaseSuccessPopup.h"
#include "store/StorePageRules.h"
#include "store/ZXKDeal.h"

namespace {

// A pack button's tag is its product id, 101 to 107, and menuCB passes the tag on as it is.
// kCloseTag must therefore stay outside this range.
const int kFirstProduct = 101;
const int kProducts = 7;
const int kCountdownPage = 155;
const int kWideDevice = 8001;
// Also the wait before closed() runs, so that the layer is removed when its exit animation has had
// its time.
const float kPopupSeconds = 0.2f;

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
    // The art is numbered from the page: page 154 loads bg_3.png and page 157 loads bg_6.png.
    _background = addBackground(this, "lobby/buyPages/bg_%d.png", pageId - 151);
    _background->setTag(kBackgroundTag);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    _background->addChild(menu, 1);
    // Holds a plain pointer to this layer, which suffices because the buttons are descendants of
    // the layer.
    auto tap = [this](engine::Ref* sender) { menuCB(sender); };
    engine::MenuItem* close = imageButton("cross_button.png", kCloseTag, tap);
    engine::Size bg = _background->getContentSize();
    close->setPosition(bg.width - 0.4f * close->getContentSize().width,
                       bg.height - 1.7f * close->getContentSize().height);
    raiseOnWideDevice(close);
    menu->addChild(close);
    for (int i = 0; i < kProducts; ++i) {
        std::snprintf(file, sizeof file, "lobby/buyPages/%d.png", i);
        engine::MenuItem* pack = imageButton(file, kFirstProduct + i, tap);
        // Product 101 lowest, 107 highest.
        pack->setPosition(0.75f * size.width, 120 + 80 * i - 0.5f * pack->getContentSize().height);
        // Both states share one image, so the wider pressed copy is what shows the touch. The cast
        // gives null for the bare item that imageButton returns when the art is missing.
        if (auto* image = dynamic_cast<engine::MenuItemSprite*>(pack)) {
            if (engine::Node* pressed = image->getSelectedImage()) pressed->setScaleX(1.1f);
        }
        menu->addChild(pack);
    }
    if (!QMUserDefault::getInstance()->getBoolForKey("is_buyer")) {
        if (engine::Sprite* text = engine::Sprite::create("lobby/buyPages/purchasetext.png")) {
            text->setPosition(0.51f * size.width, 2.52f * text->getContentSize().height);
            _background->addChild(text, 10);
        }
    }
    if (engine::Sprite* cap = addOccasionCap(_background))
        cap->setPosition(0.25f * cap->getContentSize().width, 0.8f * bg.height);
    if (pageId == kCountdownPage) {
        // The placeholder text gives the label a width, which the position below depends on. The
        // real time replaces it before init returns.
        _countdown = engine::Label::createWithTTF("00:00:00", "fonts/CarterOne.ttf", 35);
        _countdown->setPosition(0.5f * size.width + 0.4f * _countdown->getContentSize().width,
                                0.84f * size.height);
        _background->addChild(_countdown, 2);
        showWeekendCountdown(_countdown);
        // Scheduled for this page alone; the others have no countdown and need no update.
        scheduleUpdate();
    }
    _background->setScale(0.95f);
    ZXKResizer::getInstance()->setFinalScalingAccToheight(_background);
    QMCAppHelper::getInstance()->easyBackOutAnimToPopup(_background, kPopupSeconds);
    popUpSound();
    QMCAppHelper::getInstance()->fadeLayerAnimToPopup(this, kPopupSeconds);
    return true;
}

// Adds to the scale instead of multiplying: 1.0 becomes 1.3 and 0.5 becomes 0.8. Calling it twice
// on one button enlarges it twice.
void BuyPages::raiseOnWideDevice(engine::Node* button) {
    GameApplication* app = GameApplication::running();
    if (!app || app->DeviceClassCode != kWideDevice) return;
    button->setScaleX(button->getScaleX() + 0.3f);
    button->setScaleY(button->getScaleY() + 0.3f);
}

engine::Sprite* BuyPages::addOccasionCap(engine::Node* background) {
    // Only the value 1 brings the cap, and a key that was never stored reads as 0. Callers must
    // accept null, which also comes back when the image cannot be loaded.
    if (engine::UserDefault::getInstance()->getIntegerForKey("server_occasion", 0) != 1)
        return nullptr;
    engine::Sprite* cap = engine::Sprite::create("occasion_Cap.png");
    if (cap) background->addChild(cap);
    return cap;
}

void BuyPages::popUpSound() {
    if (GameApplication* app = GameApplication::running())
        app->jukeBox(1080, false, "sounds/", false);
}

void BuyPages::update(float) {
    if (_countdown) showWeekendCountdown(_countdown);
}

// Reads the clock afresh on each call instead of counting down, so skipped frames or a pause
// cannot make the shown time drift.
void BuyPages::showWeekendCountdown(engine::Label* label) {
    engine::LocalTime now = engine::Clock::localTime();
    label->setString(
        storepages::weekendCountdownText(now.weekday, now.hour, now.minute, now.second));
}

engine::Sprite* BuyPages::addBackground(engine::Node* screen, const char* format, int number) {
    char file[96];
    std::snprintf(file, sizeof file, format, number);
    engine::Sprite* background = engine::Sprite::create(file);
    // Missing art gives an empty sprite, so callers may use the result without a null test and the
    // buttons still have a parent.
    if (!background) background = engine::Sprite::create();
    engine::Size size = screen->getContentSize();
    background->setPosition(size.width * 0.5f, size.height * 0.5f);
    screen->addChild(background);
    return background;
}

engine::MenuItem* BuyPages::imageButton(const std::string& file, int tag,
                                        const engine::MenuItem::Callback& tap) {
    engine::MenuItem* item = engine::MenuItemImage::create(file, file, tap);
    // The bare item keeps the tag and callback, so callers can place and add it like a normal
    // button.
    if (!item) item = engine::MenuItem::create(tap);
    item->setTag(tag);
    return item;
}

// False means that nothing was started, either because the busy overlay is up or because no
// application is running.
bool BuyPages::buyIfIdle(int productId, int pageId) {
    if (IAPHandler::hasBusyOverlay(engine::Director::getInstance()->getRunningScene()))
        return false;
    GameApplication* app = GameApplication::running();
    if (!app) return false;
    // Comes before purchaseNow so that the install has run by the time the purchase can report.
    PurchaseSuccessPopup::install();
    app->purchaseNow(productId, pageId);
    return true;
}

// The sender must be a node. Apart from kCloseTag, its tag is taken as a product id without a
// check, so a screen must not pass other buttons through here.
void BuyPages::storeButton(engine::Ref* sender, int pageId, const std::function<void()>& close) {
    // Read before close runs, since close may take the screen and its buttons away. Nothing after
    // it touches the sender.
    int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag == kCloseTag) {
        close();
    } else {
        buyIfIdle(tag, pageId);
    }
    if (GameApplication* app = GameApplication::running())
        app->jukeBox(1005, false, "sounds/", false);
}

void BuyPages::listenToKeys(engine::Node* screen,
                            const std::function<void(engine::KeyCode)>& released) {
    auto* keys = engine::EventListenerKeyboard::create();
    // The function is copied into the listener, so a temporary may be passed in, but whatever it
    // captures must live as long as the listener does.
    keys->onKeyReleased = [released](engine::KeyCode key, engine::Event*) { released(key); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, screen);
}

void BuyPages::menuCB(engine::Ref* sender) {
    auto* item = static_cast<engine::Node*>(sender);
    GameApplication* app = GameApplication::running();
    if (app) app->jukeBox(1005, false, "sounds/", false);
    if (item->getTag() != kCloseTag) {
        buyIfIdle(item->getTag(), _pageId);
        return;
    }
    // The layer stays on screen during the exit animation. Without this guard a second tap on the
    // close button would queue closed() again.
    if (_closing) return;
    _closing = true;
    bool buyer = QMUserDefault::getInstance()->getBoolForKey("is_buyer");
    // Set before the exit starts, because checkDealPopUp asks the deal afterwards whether it can
    // be shown. Buyers get it only while no deal has been shown in this session; non-buyers get it
    // on each close.
    if (!buyer || (app && !app->getDealShownInSession())) ZXKDeal::getInstance()->setDealData(5);
    QMCAppHelper::getInstance()->easyBackInAnimToPopup(_background, kPopupSeconds);
    // Runs as an action of this layer, so the captured this is not used after the layer is gone.
    runAction(engine::Sequence::create(engine::DelayTime::create(kPopupSeconds),
                                       engine::CallFunc::create([this] { closed(); })));
}

void BuyPages::closed() {
    // Leaving the parent may drop the last outside reference while this method is still running.
    // The extra one keeps the layer alive until release, after which no member may be touched.
    retain();
    checkDealPopUp();
    removeFromParentAndCleanup(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
    release();
}

void BuyPages::checkDealPopUp() {
    GameApplication* app = GameApplication::running();
    if (!app) return;
    // Lowered first, so the early return below leaves the flag down. It goes up again only when a
    // deal is about to be shown.
    app->setshowingScreen(false);
    ZXKDeal* deal = ZXKDeal::getInstance();
    // The order matters: flushDeal is called only if no deal was shown in this session and the
    // deal can be set.
    if (app->getDealShownInSession() || !deal->getCanSetDeal() || !deal->flushDeal(true)) return;
    app->setshowingScreen(true);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* machine = scene ? scene->getChildByTag(MACHINE_LAYER_TAG) : nullptr;
    engine::Node* lobby = scene ? scene->getChildByTag(LOBBY_LAYER_TAG) : nullptr;
    // The casts also cover a missing layer, since a dynamic_cast of null gives null. A machine is
    // preferred over the lobby.
    if (auto* game = dynamic_cast<GameScene*>(machine)) {
        game->showDealPopUp();
    } else if (auto* lobbyLayer = dynamic_cast<Lobby*>(lobby)) {
        lobbyLayer->dealPopUpShow();
    }
    // This mark makes later calls in the session stop at the test above, and lets menuCB skip the
    // deal data for buyers.
    app->setDealShownInSession(true);
}
