/*
 * Builds a modal panel with the three amounts of a purchase credit and one OK button. install
 * hooks show into the purchase handler, show places the popup in the running scene, and OK runs
 * menuCB2, which closes a bought instant deal and the popup before the handler's own menuCB2 makes
 * the credit. The only purchase data kept after building is the page id, which decides whether the
 * instant deal is involved.
 */
#include "store/PurchaseSuccessPopup.h"

#include <string>

#include "app/GameManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "lobby/LayerTags.h"
#include "store/InstantDealPopup.h"

namespace {

// x is a fraction of the parent's width. The anchor at the left edge makes longer amounts grow to
// the right from a fixed start.
engine::Label* amountLabel(engine::Node* parent, const std::string& text, float x) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/CarterOne.ttf", 25);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    engine::Size size = parent->getContentSize();
    label->setPosition(x * size.width, 0.4f * size.height);
    parent->addChild(label, 1);
    return label;
}

}  // namespace

PurchaseSuccessPopup* PurchaseSuccessPopup::create(const PurchaseCredit& credit) {
    return engine::createAndInit<PurchaseSuccessPopup>(credit);
}

bool PurchaseSuccessPopup::init(const PurchaseCredit& credit) {
    if (!engine::Node::init()) return false;
    _pageId = credit.pageId;
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    setContentSize(visible);
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 160)), 0);
    engine::Sprite* panel = engine::Sprite::create("purchasedCreditsPop.png");
    // If the picture cannot be loaded an empty sprite stands in, so the amounts and the OK button
    // still have a parent.
    if (!panel) panel = engine::Sprite::create();
    panel->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    addChild(panel, 1);
    _coins = amountLabel(panel, GameManager::getCurrencyFormatOfNumber(credit.coins), 0.05f);
    _bonus = amountLabel(panel, GameManager::getCurrencyFormatOfNumber(credit.bonus), 0.38f);
    // The sum is written as plain digits, while the two amounts beside it go through the currency
    // format.
    _total = amountLabel(panel, std::to_string(credit.total()), 0.74f);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    panel->addChild(menu, 2);
    auto ok = [this](engine::Ref*) { menuCB2(); };
    _ok = engine::MenuItemImage::create("levelUpOk.png", "levelUpOk.png", ok);
    // Without its image the button becomes a plain item with the same callback, so the lines below
    // can use it without a null check.
    if (!_ok) _ok = engine::MenuItem::create(ok);
    _ok->setPosition(0.5f * panel->getContentSize().width, 0.75f * _ok->getContentSize().height);
    menu->addChild(_ok);

    // Nothing under the popup takes a touch until OK.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // The listener is tied to this node, so it goes when the popup is destroyed and touches pass
    // again.
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

// A machine layer is preferred over the lobby when both are in the scene. Null means that nothing
// was shown, and with it no OK that would make the credit.
PurchaseSuccessPopup* PurchaseSuccessPopup::show(const PurchaseCredit& credit) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    engine::Node* parent = scene->getChildByTag(MACHINE_LAYER_TAG);
    if (!parent) parent = scene->getChildByTag(LOBBY_LAYER_TAG);
    if (!parent) return nullptr;
    PurchaseSuccessPopup* popup = create(credit);
    if (popup) parent->addChild(popup, kPopupZ);
    return popup;
}

void PurchaseSuccessPopup::install() {
    IAPHandler* handler = IAPHandler::getInstance();
    // A callback that is already set is kept, so calling install again changes nothing.
    if (!handler->showSuccessPopup) {
        handler->showSuccessPopup = [](const PurchaseCredit& credit) { show(credit); };
    }
}

// Runs in the button's callback, so the object has to outlive its own removal. The deal is looked
// up only when the purchase's page id equals the deal popup's tag.
void PurchaseSuccessPopup::menuCB2() {
    // Only the deal's own purchase counts: a restored purchase of another page may be
    // credited while a deal shows.
    InstantDealPopup* deal =
        _pageId == InstantDealPopup::kPopupTag ? InstantDealPopup::getInstance() : nullptr;
    if (deal && deal->getopen_instant_deal()) deal->closeInstantDeal(true);
    // Removal may drop the parent's last reference; this one keeps the popup valid until the
    // release below.
    retain();
    removeFromParentAndCleanup(true);
    // The deal is asked again after the popup is gone, in case the first call left it open.
    if (deal && deal->getopen_instant_deal()) deal->closeInstantDeal(false);
    // The server already holds the new balance; the handler credits the device once.
    IAPHandler::getInstance()->menuCB2();
    release();
    // Comes after the release, when the popup's sprites no longer hold their textures, and touches
    // no member.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}
