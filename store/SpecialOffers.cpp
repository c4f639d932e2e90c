/*
 * Shows one of the offer pages 158-160 as an animated popup with three packs, and restores the
 * screen below when it goes. Taps run through menuCB to the shared store code, which gets close as
 * its way out; close animates and then calls removePopUp, while a key goes straight to takeAway.
 * Both ways meet in takeAway, which gives the keys back to the machine or lobby, removes the page
 * and then runs onClose. The closing flag and the parent check keep this from happening twice.
 */
#include "store/SpecialOffers.h"

#include <cstdio>
#include <utility>

#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/ZXKResizer.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "slot/GameScene.h"
#include "store/BuyPages.h"

namespace {

// Of the three pages only this one has a countdown label and a per-frame update.
const int kCountdownPage = 160;
const float kKeyDelay = 0.2f;

// Null without a running scene or without a child of that tag.
engine::Node* showingLayer(int tag) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByTag(tag) : nullptr;
}

}  // namespace

SpecialOffers* SpecialOffers::create(int pageId) {
    return engine::createAndInit<SpecialOffers>(pageId);
}

SpecialOffers::~SpecialOffers() {
    unscheduleAllCallbacks();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool SpecialOffers::init(int pageId) {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 220))) return false;
    _pageId = pageId;
    char file[72];
    // The pictures are numbered from 1: page 158 uses 1.png and page 160 uses 3.png.
    _background =
        BuyPages::addBackground(this, "lobby/buyPages/specialofferpopup/%d.png", pageId - 157);
    engine::Size bg = _background->getContentSize();
    if (pageId == kCountdownPage) {
        _countdown = engine::Label::createWithTTF("00:00:00", "fonts/CarterOne.ttf", 22.5f);
        _countdown->setPosition(0.8f * bg.width + 0.2f * _countdown->getContentSize().width,
                                0.72f * bg.height);
        _countdown->setTextColor(engine::Color4B(254, 228, 70, 255));
        _background->addChild(_countdown, 2);
        // Fills in the real time at once, so the placeholder is not seen before the first update.
        BuyPages::showWeekendCountdown(_countdown);
        scheduleUpdate();
    }
    _menu = engine::Menu::create();
    _menu->setPosition(0, 0);
    _background->addChild(_menu, 1);
    auto tap = [this](engine::Ref* sender) { menuCB(sender); };
    const char* cross = "lobby/buyPages/specialofferpopup/cross_button.png";
    engine::MenuItem* closeButton = BuyPages::imageButton(cross, kCloseTag, tap);
    closeButton->setPosition(0.91f * bg.width + 0.25f * closeButton->getContentSize().width,
                             bg.height * (pageId == 158 ? 0.9f : 0.89f));
    BuyPages::raiseOnWideDevice(closeButton);
    _menu->addChild(closeButton);
    // Products 107, 106, 105 from left to right.
    for (int k = 0; k < 3; ++k) {
        // The product id serves as the button's tag, and the picture number counts from product
        // 101: 107 uses 6.png, 105 uses 4.png.
        int product = 107 - k;
        std::snprintf(file, sizeof file, "lobby/buyPages/%d.png", product - 101);
        engine::MenuItem* pack = BuyPages::imageButton(file, product, tap);
        float width = pack->getContentSize().width;
        // The outer packs stand 1.85 button widths from the left and right edges, the second in
        // the middle.
        float x = k == 0 ? 1.85f * width : k == 1 ? 0.5f * bg.width : bg.width - 1.85f * width;
        pack->setPosition(x, 0.2f * bg.height);
        _menu->addChild(pack);
    }
    if (showingLayer(MACHINE_LAYER_TAG)) {
        // Over a machine the page sits higher and smaller, clear of its bottom bar.
        _background->setPositionY(0.55f * getContentSize().height);
        _background->setScale(0.9f);
    }
    // The cap is optional; a null result leaves the page without it.
    if (engine::Sprite* cap = BuyPages::addOccasionCap(_background)) {
        cap->setPosition(0.82f * bg.width, 0.82f * bg.height);
        cap->setFlippedX(true);
        cap->setScale(0.5f);
    }
    ZXKResizer::getInstance()->setFinalScaling(_background);
    // Read after the resizer and before the scale is set to 0, since the opening animation ends on
    // these values.
    float scaleX = _background->getScaleX();
    float scaleY = _background->getScaleY();
    _background->setScale(0);
    _background->runAction(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, scaleX, scaleY)));
    BuyPages::popUpSound();
    return true;
}

void SpecialOffers::update(float) {
    if (_countdown) BuyPages::showWeekendCountdown(_countdown);
}

void SpecialOffers::menuCB(engine::Ref* sender) {
    BuyPages::storeButton(sender, _pageId, [this] { close(); });
}

void SpecialOffers::close() {
    // A second tap during the closing animation would otherwise start the animation and the
    // removal again.
    if (_closing) return;
    _closing = true;
    QMCAppHelper::getInstance()->easyBackInAnimToPopup(_background, 0.2f);
    // The wait matches the 0.2 seconds of the animation, so the page is removed as it ends. If a
    // key removes the page earlier, the cleanup stops this sequence.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                       engine::CallFunc::create([this] { removePopUp(); })));
}

void SpecialOffers::removePopUp() {
    takeAway(false);
}

void SpecialOffers::takeAway(bool byKey) {
    // Without a parent the page has already been taken away, and nothing below may run a second
    // time.
    if (!getParent()) return;
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    auto* machine = dynamic_cast<GameScene*>(showingLayer(MACHINE_LAYER_TAG));
    auto* lobby = dynamic_cast<Lobby*>(showingLayer(LOBBY_LAYER_TAG));
    engine::Node* below = machine ? static_cast<engine::Node*>(machine) : lobby;
    // The layer pointers are captured by value. A machine takes precedence, and the lobby's keys
    // are turned on only when no machine is present.
    auto backKey = [machine, lobby] {
        if (machine && machine->keyboardListener) machine->keyboardListener->setEnabled(true);
        if (!machine && lobby) lobby->setKeyboardEnabled(true);
    };
    if (lobby && !machine) {
        lobby->setShowingScreen(false);
        if (auto* bar = dynamic_cast<engine::Menu*>(lobby->bottomMenu)) bar->setEnabled(true);
    }
    if (byKey && below) {
        // Turning the keys on at once could let the layer below react to the same key that closed
        // this page. The timer belongs to that layer, so it is dropped if the layer is destroyed
        // first.
        below->scheduleOnce([backKey](float) { backKey(); }, kKeyDelay, "offer_page_back_key");
    } else {
        backKey();
    }
    // The callback may reach the queue, which may show another page: keep it until done.
    std::function<void()> closed = std::move(onClose);
    // A moved-from function has no guaranteed content; clearing it makes sure the callback cannot
    // run again.
    onClose = nullptr;
    // Keeps the object alive through the removal and the callback, either of which could otherwise
    // end its life.
    retain();
    removeAllChildrenWithCleanup(true);
    // The children are gone, so the pointers are cleared; update tests the countdown pointer
    // before using it.
    _background = nullptr;
    _menu = nullptr;
    _countdown = nullptr;
    removeFromParentAndCleanup(true);
    // Runs last, when this page has left the scene, so a page opened by the callback does not
    // share the screen with it.
    if (closed) closed();
    release();
}

void SpecialOffers::onEnter() {
    LayerColor::onEnter();
    // onEnter runs again whenever the node re-enters a scene; the flag keeps the key listener from
    // being added twice.
    if (_listening) return;
    _listening = true;
    BuyPages::listenToKeys(this, [this](engine::KeyCode key) { onKeyReleased(key, nullptr); });
}

void SpecialOffers::onKeyReleased(engine::KeyCode, engine::Event*) {
    // No close animation: the page goes at once.
    takeAway(true);
}
