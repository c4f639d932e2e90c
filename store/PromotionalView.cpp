/*
 * Shows the picture of the promotion handler's current model over a dark layer and turns a press
 * into a lobby feature, a deal, a machine or a web page. init builds the popup through
 * showPromotionalImage, whose button callbacks and touch listener later lead to closePressed or
 * followLink. followLink counts the visit, picks the destination by the link type and, once it has
 * a model, ends by asking the handler to close the view. The model is fetched from the handler for
 * each step rather than kept here. The application's showing-screen flag is raised with the
 * picture and set again on removal.
 */
#include "store/PromotionalView.h"

#include <cstdlib>
#include <map>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/ZXKResizer.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ui/ScrollView.h"
#include "lobby/CustomButton.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyBottomBarTags.h"
#include "lobby/PopUpContext.h"
#include "server/InstantDealVar.h"
#include "server/ServerData.h"
#include "store/InstantDealPopup.h"
#include "store/PromotionalHandler.h"
#include "store/PromotionalModel.h"
#include "store/ZXKDeal.h"

namespace {

constexpr int kClickSound = 1005;
constexpr int kFirstMachine = 2001;
constexpr int kLastMachine = 2028;
constexpr int kDealZ = 400;
constexpr int kDealPopupTag = 2607;

// The map is built on the first call and the same object is returned afterwards, so an iterator
// from find can be compared with end from a second call.
const std::map<std::string, int>& lobbyFeatures() {
    static const std::map<std::string, int> features = {
        {"piggy", PIGGY_BUTTON_TAG},
        {"megabonus", MEGA_BONUS_BUTTON_TAG},
        {"buyerwheel", BUYER_WHEEL_BUTTON_TAG},
        {"challenges", DAILY_CHALLENGE_BUTTON_TAG},
        {"lotto", MEGA_LOTTO_BUTTON_TAG},
    };
    return features;
}

// The match is case-sensitive and anchored at the start. A text shorter than the prefix, or an
// empty one, simply compares unequal.
bool webAddress(const std::string& url) {
    return url.compare(0, 7, "http://") == 0 || url.compare(0, 8, "https://") == 0;
}

// May be null, so callers check it before they touch the model.
PromotionalModel* currentModel() {
    return PromotionalHandler::getInstance()->getCurrentModel();
}

void click() {
    if (GameApplication* app = GameApplication::running())
        app->jukeBox(kClickSound, false, "sounds/", false);
}

}  // namespace

PromotionalView* PromotionalView::create() {
    return engine::createAndInit<PromotionalView>();
}

bool PromotionalView::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 200))) return false;
    showPromotionalImage();
    return true;
}

// Leaves early, with only the dark layer, when there is no model, picture or texture. In that case
// no view is counted, the showing-screen flag stays as it was and no touch listener is added.
void PromotionalView::showPromotionalImage() {
    PromotionalModel* model = currentModel();
    if (!model || !model->getPromotionalImageAvailable() || !model->getImageTexture()) return;
    _picture = engine::Sprite::createWithTexture(model->getImageTexture());
    if (!_picture) return;
    const engine::Size size = getContentSize();
    _picture->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(_picture);

    const engine::Size picture = _picture->getContentSize();
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the picture's origin, the items below are placed in the picture's own
    // coordinates, and they scale together with it.
    menu->setPosition(0, 0);
    _picture->addChild(menu, 10);
    // A template-2 picture is its own button: a tap on it follows the link.
    if (model->getTemplateType() == 1) {
        const char* image = "instant_deal/qmt_instant_deal_blank_button.png";
        if (engine::MenuItemImage* action = engine::MenuItemImage::create(
                image, image, [this](engine::Ref*) { followLink(); })) {
            // Half its own height up, the button rests on the picture's bottom edge.
            action->setPosition(picture.width * 0.5f, action->getContentSize().height * 0.5f);
            menu->addChild(action, kActionTag, kActionTag);
            const engine::Size button = action->getContentSize();
            if (CustomLabel* label = CustomLabel::createWithTTF(
                    model->getButtonLabel(), "fonts/TT0504M_.TTF", 50, button, 10)) {
                label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
                label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                label->setPosition(button.width * 0.5f, button.height * 0.5f);
                action->addChild(label);
            }
        }
    }
    const char* closeImage = "instant_deal/qmt_instant_deal_close_button.png";
    if (engine::MenuItemImage* close = engine::MenuItemImage::create(
            closeImage, closeImage, [this](engine::Ref*) { closePressed(); })) {
        close->setPosition(picture.width * 0.93f, picture.height * 0.93f);
        GameApplication* app = GameApplication::running();
        // The enlargement is added to the present scale, not multiplied: a scale of 1 becomes 1.3.
        if (app && app->DeviceClassCode == 8001) {
            close->setScaleX(close->getScaleX() + 0.3f);
            close->setScaleY(close->getScaleY() + 0.3f);
        }
        menu->addChild(close, kCloseTag, kCloseTag);
    }

    ZXKResizer::getInstance()->setFinalScaling(_picture);
    // The view is counted on the model and reported to the server only now that the picture
    // exists. The flag true marks a view; followLink sends false for a visit.
    model->setViewCount(model->getViewCount() + 1);
    ServerData::getInstance()->updatePromotionalAdsViewOrVisitCount(model->getPromotionID(), true);
    // The resizer's final scale must be read before the picture is set to 0, because the opening
    // animation grows back to exactly these two values.
    const float scaleX = _picture->getScaleX();
    const float scaleY = _picture->getScaleY();
    _picture->setScale(0);
    _picture->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, scaleX, scaleY)));

    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(true);
    // Taken by value now, so the listener needs no model when the touch ends, by which time the
    // handler's current one may have changed.
    const bool pictureIsButton = model->getTemplateType() == 2;
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Claiming each touch, with swallowing on, keeps it from listeners of lower priority, also
    // when the picture is not a button.
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchEnded = [this, pictureIsButton](engine::Touch* touch, engine::Event*) {
        // The view can be taken down between the start and the end of a touch; the picture and
        // parent checks then stop a second action.
        if (!pictureIsButton || !_picture || !getParent()) return;
        // The bounding box is in the coordinates of the picture's parent, which is this layer, so
        // the touch is converted to the layer's space and not the picture's.
        const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
        if (_picture->getBoundingBox().containsPoint(at)) followLink();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
}

// Clears the children first and nulls the picture pointer, so a late touch finds nothing to act
// on. The flag passed in becomes the application's showing-screen state, which lets a feature or
// deal opened by the link keep the screen held.
void PromotionalView::removePromotionalView(bool keepShowing) {
    removeAllChildren();
    _picture = nullptr;
    // The handler's pointer is the view's last use after this.
    retain();
    // Leaving the parent may drop the last other reference. The retain above and the autorelease
    // below keep the object valid until the pool is drained, so callers still on the stack can
    // return through it.
    removeFromParentAndCleanup(true);
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(keepShowing);
    autorelease();
}

void PromotionalView::closePressed() {
    click();
    PromotionalHandler::getInstance()->closePromotionalView(false);
}

// Internal links are tried in a fixed order: a lobby feature word, then the special deal, then a
// machine code or the hot list. A link type that is neither internal nor external only counts the
// visit and closes the view.
void PromotionalView::followLink() {
    PromotionalModel* model = currentModel();
    if (!model) return;
    click();
    model->setVisitCount(model->getVisitCount() + 1);
    ServerData::getInstance()->updatePromotionalAdsViewOrVisitCount(model->getPromotionID(), false);
    PromotionalHandler* handler = PromotionalHandler::getInstance();
    // A copy of the text, so it stays usable whatever the calls below do to the model.
    const std::string url = model->getPromotionURL();
    if (model->linkType == PromotionalModel::kInternal) {
        Lobby* lobby = PopUpContext::runningLobby();
        if (lobby && openLobbyFeature(lobby, url)) {
            // Passes true because the feature just opened takes over the screen, and returns so
            // that the close at the end does not run as well.
            handler->closePromotionalView(true);
            return;
        }
        if (lobby && url == "specialdeal") {
            // The argument is evaluated before the call, so the deal is opened while this view
            // still has the parent that openSpecialDeal hangs it on.
            handler->closePromotionalView(openSpecialDeal());
            return;
        }
        // The word "feelinglucky" is translated to "hot" for the machine draw; other texts go
        // through unchanged and are read there as a number.
        openLinkedData(lobby && url == "feelinglucky" ? std::string("hot") : url);
    } else if (model->linkType == PromotionalModel::kExternal) {
        // Only a web page: a server text must not open another app or a local file.
        if (webAddress(url)) {
            if (engine::Application* app = engine::Application::getInstance()) app->openURL(url);
        } else {
            engine::Log::write("promotion %d: link \"%s\" is no web address; ignored",
                               model->getPromotionID(), url.c_str());
        }
    }
    handler->closePromotionalView(false);
}

// Looks the word up and hands the lobby a bare node carrying the matching button's tag. An unknown
// word or no running application gives false, and followLink goes on to its next choice.
bool PromotionalView::openLobbyFeature(Lobby* lobby, const std::string& word) {
    auto feature = lobbyFeatures().find(word);
    if (feature == lobbyFeatures().end()) return false;
    GameApplication* app = GameApplication::running();
    if (!app) return false;
    // The lobby's own dispatcher opens the feature as if its button had been pressed.
    engine::Node* press = engine::Node::create();
    press->setTag(feature->second);
    // Both flags are set before the press, so the code run by menuCB already sees them and may
    // raise the showing flag again.
    app->promotionOpenedFeature = true;
    app->setshowingScreen(false);
    lobby->menuCB(press);
    return true;
}

// Must run while the view is still attached, since the timed deal is added to the view's parent.
bool PromotionalView::openSpecialDeal() {
    InstantDealPopup* instant = InstantDealPopup::getInstance();
    // An instant deal with its picture comes first; the screen stays held only for a deal
    // that is really up.
    InstantDealVar* current = instant->currentDeal();
    if (current && current->getTexture()) {
        instant->showInstantDealIfAvailable();
        return instant->getopen_instant_deal();
    }
    ZXKDeal* deal = ZXKDeal::getInstance();
    engine::Node* parent = getParent();
    // A deal that is still animating is left alone and counts as not shown.
    if (!parent || !deal->getCanSetDeal() || deal->getNumberOfRunningActions() > 0) return false;
    deal->stopAllActions();
    if (!deal->flushDeal(true)) return false;
    GameApplication* app = GameApplication::running();
    if (app) {
        app->setshowingScreen(true);
        // The deal's close lets the queue go on.
        app->promotionOpenedFeature = true;
    }
    // The deal may hang under another node whose reference is the last one. Holding it across the
    // move keeps it alive until the new parent has taken it; removal without cleanup leaves its
    // actions and callbacks in place.
    deal->retain();
    deal->removeFromParentAndCleanup(false);
    QMCAppHelper::getInstance()->disableTouchEventFrom(deal);
    // Added beside this view and not inside it, so the deal survives the view's removal.
    parent->addChild(deal, kDealZ, kDealPopupTag);
    deal->release();
    return true;
}

// Turns the text into a machine code and presses that machine's button in the lobby list. Without
// a lobby it does nothing.
void PromotionalView::openLinkedData(const std::string& text) {
    Lobby* lobby = PopUpContext::runningLobby();
    if (!lobby) return;
    PromotionalHandler* handler = PromotionalHandler::getInstance();
    int code = 0;
    if (text == "hot" && !lobby->hotMachines.empty()) {
        std::uniform_int_distribution<int> draw(0, 2147483647);
        // The remainder brings the draw into the list: with 5 hot machines a draw of 17 gives
        // index 2. The branch condition rules out an empty list and so a division by zero.
        const int at = draw(engine::Random::engine()) % int(lobby->hotMachines.size());
        code = int(lobby->hotMachines[size_t(at)]);
    } else {
        // Text without leading digits reads as 0, including "hot" with an empty list, and the
        // range check below then stops it.
        code = std::atoi(text.c_str());
    }
    // The code is left with the handler before it is checked, so it stays there if the machine's
    // button is not found; it is cleared further down once the button is about to be pressed.
    handler->setMachineIDFromInternal(code);
    if (code < kFirstMachine || code > kLastMachine || !lobby->machineList) return;
    auto* button = dynamic_cast<CustomButton*>(lobby->machineList->getChildByTag(code));
    if (!button) return;
    lobby->moveScrollViewToMachine(code);
    handler->setMachineIDFromInternal(0);
    // Set before the press, so whatever the button's handler starts can already tell that a
    // promotion opened the machine.
    handler->machineOpenedByPromotion = true;
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    button->touchEvent(button, engine::ui::Widget::TouchEventType::ENDED);
}
