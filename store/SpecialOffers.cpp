#include "store/SpecialOffers.h"

#include <cstdio>
#include <utility>

#include "app/GameApplication.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "store/BuyPages.h"

#include "engine/Director.h"
#include "engine/Ref.h"

namespace {
const int kCountdownPage = 160;
}

SpecialOffers* SpecialOffers::create(int pageId) {
    return engine::createAndInit<SpecialOffers>(pageId);
}

bool SpecialOffers::init(int pageId) {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 220))) return false;
    _pageId = pageId;
    char file[72];
    _background =
        BuyPages::addBackground(this, "lobby/buyPages/specialofferpopup/%d.png", pageId - 157);
    engine::Size bg = _background->getContentSize();
    if (pageId == kCountdownPage) {
        _countdown = engine::Label::createWithTTF("00:00:00", "fonts/CarterOne.ttf", 22.5f);
        _countdown->setPosition(0.8f * bg.width + 0.2f * _countdown->getContentSize().width,
                                0.72f * bg.height);
        _countdown->setTextColor(engine::Color4B(254, 228, 70, 255));
        _background->addChild(_countdown, 2);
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
    _menu->addChild(closeButton);
    // Products 107, 106, 105 from left to right.
    for (int k = 0; k < 3; ++k) {
        int product = 107 - k;
        std::snprintf(file, sizeof file, "lobby/buyPages/%d.png", product - 101);
        engine::MenuItem* pack = BuyPages::imageButton(file, product, tap);
        float width = pack->getContentSize().width;
        float x = k == 0 ? 1.85f * width : k == 1 ? 0.5f * bg.width : bg.width - 1.85f * width;
        pack->setPosition(x, 0.2f * bg.height);
        _menu->addChild(pack);
    }
    return true;
}

void SpecialOffers::update(float) {
    if (_countdown) BuyPages::showWeekendCountdown(_countdown);
}

void SpecialOffers::menuCB(engine::Ref* sender) {
    BuyPages::storeButton(sender, _pageId, [this] { close(); });
}

void SpecialOffers::close() {
    // The callback may reach the queue, which may show another page: keep it until done.
    std::function<void()> closed = std::move(onClose);
    onClose = nullptr;
    retain();
    removeFromParentAndCleanup(true);
    if (closed) closed();
    release();
}

void SpecialOffers::onEnter() {
    LayerColor::onEnter();
    if (_listening) return;
    _listening = true;
    BuyPages::listenToKeys(this, [this](engine::KeyCode key) { onKeyReleased(key, nullptr); });
}

void SpecialOffers::onKeyReleased(engine::KeyCode, engine::Event*) {
    // No close animation: the page goes at once.
    if (getParent()) close();
}
