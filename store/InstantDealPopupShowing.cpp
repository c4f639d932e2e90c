// The instant deal's popup: the current deal's picture and buttons over the lobby, its
// purchase from page 164, and its close, which moves on through the series.
#include <string>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/RefString.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/InstantDealVar.h"
#include "server/ServerData.h"
#include "store/InstantDealPopup.h"
#include "store/InstantDealRules.h"

namespace {

constexpr int kClickSound = 1005;
constexpr int kSpecialDealSound = 1051;
constexpr int kOpenSound = 1080;
constexpr int kPhoneClass = 8000;
constexpr int kTabletClass = 8001;
// These numbers are matched against the template_type of the deal's record, so they cannot be
// renumbered here alone.
constexpr int kTwoButtonTemplate = 2;
constexpr int kCoinsTemplate = 3;
constexpr int kScreenTemplate = 4;
// Used for both the closing animation and the delay before closeStep, so the parts are removed as
// the animation ends.
constexpr float kCloseSeconds = 0.2f;
const char* const kFont = "fonts/Arimo-Bold.ttf";

// Null without a running scene, or when the child under that tag is not a Lobby; callers must test
// it.
Lobby* runningLobby() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)) : nullptr;
}

void play(int sound) {
    if (GameApplication* app = GameApplication::running())
        app->jukeBox(sound, false, "sounds/", false);
}

int deviceClass() {
    GameApplication* app = GameApplication::running();
    return app ? app->DeviceClassCode : 0;
}

// A fitted caption with the popup's black outline and shadow; null without its font.
CustomLabel* caption(const std::string& text, float size, const engine::Size& fit,
                     engine::Node* parent, const engine::Vec2& position) {
    CustomLabel* label = CustomLabel::createWithTTF(text, kFont, size, fit, 10);
    if (!label) return nullptr;
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
    label->setPosition(position);
    parent->addChild(label, 1);
    return label;
}

// Turns fractions of a size into a point: for 300 by 100, (0.5, 0.3) gives (150, 30).
engine::Vec2 at(const engine::Size& size, float x, float y) {
    return engine::Vec2(size.width * x, size.height * y);
}

}  // namespace

// Between two deals of a series the input comes on in closeStep and goes off again as the next
// deal opens.
void InstantDealPopup::setLobbyInput(bool enabled) {
    Lobby* lobby = runningLobby();
    if (!lobby) return;
    lobby->setKeyboardEnabled(enabled);
    lobby->setMachineListEnabled(enabled);
    lobby->setShowingScreen(!enabled);
}

void InstantDealPopup::showInstantDealIfAvailable() {
    InstantDealVar* deal = currentDeal();
    if (!deal || !deal->getTexture()) {
        closeInstantDeal(false);
        return;
    }
    // One deal on screen at a time, and only over the lobby: anything else builds nothing.
    Lobby* lobby = runningLobby();
    // The open flag is tested as well as the parent, since either one means that a deal is still
    // being shown.
    if (getParent() || _openInstantDeal || !lobby) return;
    // A series ended by the back key, even while closing, left its parts behind.
    stopAllActions();
    removeAllChildren();
    _picture = nullptr;
    // A close cut short by stopAllActions never reaches closeStep, so the flag is reset here; left
    // true, it would block the new deal's close button.
    _closing = false;
    buildDeal(deal);

    GameApplication* app = GameApplication::running();
    if (app) app->setshowingScreen(true);
    // From here until closeStep, queueSeries refuses to start, which keeps the index from falling
    // back to 0 under the open deal.
    _openInstantDeal = true;
    setLobbyInput(false);
    countShowing(deal);
    // Played for the first deal shown, not for those that follow it; a machine-switch series
    // resets the flag and plays it again.
    if (!_specialDealSoundPlayed) {
        _specialDealSoundPlayed = true;
        play(kSpecialDealSound);
    }
    // The screen template appears at once, without the opening sound and animation.
    if (deal->template_type != kScreenTemplate) {
        play(kOpenSound);
        QMCAppHelper::getInstance()->popUpOpenAnimation(_picture, false);
    }
    if (deal->template_type != kTwoButtonTemplate && deviceClass() == kTabletClass) {
        // Adds to the present scale, since buildDeal may already have resized the button: 1.0
        // becomes 1.3.
        _closeItem->setScale(_closeItem->getScaleX() + 0.3f, _closeItem->getScaleY() + 0.3f);
    }
    lobby->addChild(this, kPopupZ, kPopupTag);
}

// Builds the picture, the two buttons and their captions from the layout for this template and
// device. It needs the deal's texture, which showInstantDealIfAvailable has checked.
void InstantDealPopup::buildDeal(InstantDealVar* deal) {
    const int type = deal->template_type;
    const int device = deviceClass();
    const instantdeal::Layout layout = instantdeal::layoutFor(type, device);
    ZXKResizer* resizer = ZXKResizer::getInstance();
    // Takes the layout's width and height from the texture's origin, so a larger picture is
    // cropped, not shrunk.
    _picture = engine::Sprite::createWithTexture(
        deal->getTexture(), engine::Rect(0, 0, layout.pictureWidth, layout.pictureHeight));
    if (type == kScreenTemplate) {
        const engine::Vec2 scaling = resizer->getFinalScaling();
        // Narrows or widens the picture by the ratio of the two scales: (1.25, 1.0) gives 0.8. The
        // zero test guards the division.
        if (device != kPhoneClass && scaling.x != 0) _picture->setScaleX(scaling.y / scaling.x);
    } else {
        resizer->setFinalScaling(_picture);
    }
    _picture->setPosition(_visibleSize.width * 0.5f, _visibleSize.height * 0.5f);
    addChild(_picture);

    // The layout gives button places as fractions, either of the visible area or of the picture;
    // with a frame 800 wide, 0.5 means 400.
    const engine::Size frame = layout.inScreenFractions ? _visibleSize : _picture->getContentSize();
    auto pressed = [this](engine::Ref* sender) { menuCB(sender); };
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    engine::MenuItemSprite* buy = helper->createMenuItemAndPosition(
        layout.buyImage, layout.buyImage, at(frame, layout.buyX, layout.buyY), pressed, kBuyTag,
        false, false);
    engine::MenuItemSprite* close = helper->createMenuItemAndPosition(
        layout.closeImage, layout.closeImage, at(frame, layout.closeX, layout.closeY), pressed,
        kCloseTag, false, false);
    // Buttons inside the picture take on its scale as its children; those on the layer have no
    // scaled parent, so each is resized itself.
    if (layout.buttonsOnLayer) {
        resizer->setFinalScaling(buy);
        resizer->setFinalScaling(close);
    }
    // The menu sits at the origin, so the button positions hold unchanged in the parent's
    // coordinates, be it the layer or the picture.
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(buy);
    menu->addChild(close);
    (layout.buttonsOnLayer ? static_cast<engine::Node*>(this) : _picture)->addChild(menu, 1);
    // Kept for showInstantDealIfAvailable, which enlarges this button on tablets after the build.
    _closeItem = close;
    addLabels(deal, buy, close);
}

void InstantDealPopup::addLabels(InstantDealVar* deal, engine::Node* buy, engine::Node* close) {
    const int type = deal->template_type;
    const engine::Size size = buy->getContentSize();
    if (type == kTwoButtonTemplate) {
        // The deal's own caption gives way to the pair's.
        CustomLabel* reject =
            caption("REJECT", 48, size, close, at(close->getContentSize(), 0.5f, 0.5f));
        // ACCEPT takes the height of REJECT so that the two captions line up; if that label could
        // not be made, half the buy button's height serves.
        const float y = reject ? reject->getPositionY() : 0.5f * size.height;
        caption("ACCEPT", 48, size, buy, engine::Vec2(0.5f * size.width, y));
        return;
    }
    if (type != kCoinsTemplate) {
        const float y = type == 1 || type == kScreenTemplate ? 0.55f : 0.5f;
        caption(deal->button_label, 48, size, buy, at(size, 0.5f, y));
        return;
    }
    // The product id doubles as the price text: "4.99" reads "Only $4.99". It sits low on the
    // button, leaving the upper part to the coins.
    caption("Only $" + deal->product_id, 30, size, buy, at(size, 0.5f, 0.3f));
    const std::string coins = YQUtils::getNumString(uint64_t(deal->coins), false)->getString();
    // Built apart from caption() for its yellow text, thicker outline and tighter fit: a 300 by
    // 100 button leaves 270 by 90.
    CustomLabel* amount = CustomLabel::createWithTTF(
        coins, kFont, 50, engine::Size(0.9f * size.width, 0.9f * size.height), 10);
    if (!amount) return;
    amount->setTextColor(engine::Color4B(255, 255, 0, 255));
    amount->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    amount->setPosition(at(size, 0.5f, 0.75f));
    buy->addChild(amount, 1);
}

void InstantDealPopup::menuCB(engine::Ref* sender) {
    play(kClickSound);
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    if (item->getTag() == kBuyTag) {
        InstantDealVar* deal = currentDeal();
        const int product = deal ? instantdeal::productOfPrice(deal->product_id) : 0;
        GameApplication* app = GameApplication::running();
        // A price that matches no product gives 0, and then nothing is bought and _boughtCoins
        // keeps its value.
        if (!product || !app) return;
        // Set before purchaseNow, so the purchase finds the coins of the deal that was pressed.
        // The popup is not closed here.
        _boughtCoins = deal->coins;
        app->purchaseNow(product, kPopupTag);
    } else if (item->getTag() == kCloseTag) {
        closeInstantDeal(false);
    }
}

// With true it only counts the purchase and leaves the popup up; with false it starts the closing
// animation, and closeStep does the rest.
void InstantDealPopup::closeInstantDeal(bool purchased) {
    if (purchased) {
        if (InstantDealVar* deal = currentDeal()) countPurchase(deal);
        return;
    }
    // A second press while closing would skip the next deal.
    if (!_picture || _closing) return;
    _closing = true;
    QMCAppHelper::getInstance()->easyBackInAnimToPopup(_picture, kCloseSeconds);
    runAction(engine::Sequence::create({engine::DelayTime::create(kCloseSeconds),
                                        engine::CallFunc::create([this] { closeStep(); })}));
}

// Takes the popup down, then opens the next deal or ends the series. The popup must be off the
// lobby and its flag cleared before the next deal is asked for, or showInstantDealIfAvailable
// would turn it away.
void InstantDealPopup::closeStep() {
    _closing = false;
    setLobbyInput(true);
    if (_picture) _picture->removeAllChildren();
    removeAllChildren();
    // Kept out of cleanup: the first lobby's poll, a job of this object, goes on.
    removeFromParentAndCleanup(false);
    _picture = nullptr;
    _closeItem = nullptr;
    // Comes after the sprites are removed, so that textures they alone were using can go.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    _openInstantDeal = false;
    ServerData* server = ServerData::getInstance();
    // With three deals, closing at index 0 or 1 moves on, and closing at 2 ends the series. The
    // size is cast before the subtraction, so an empty group gives -1 and not a huge unsigned
    // number.
    if (server->instantDealIndex < int32_t(dealGroup.size()) - 1) {
        ++server->instantDealIndex;
        showInstantDealIfAvailable();
        return;
    }
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    // The queue id is given up only after the last deal, so the whole series holds one place in
    // the queue.
    PopUps::getInstance()->removePopUPIndex(kPopupTag);
}
