// The lobby pages the queue opens: the timed deal and the daily wheel's page (the lobby's
// own), the happy-hours popup, and the instant deal's close.
#include <utility>

#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/ZXKResizer.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyInput.h"
#include "lobby/PopUpContext.h"
#include "lobby/PopUpFrame.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/InstantDealPopup.h"
#include "store/ZXKDeal.h"

namespace {

// Connects the popup queue to the lobby. The deal and the daily page are handed to the Lobby
// object, while the happy-hours popup is built here as a dimming node carrying a picture and a
// close button. That popup and the lobby's showing-screen flag go together: opening sets both,
// closing undoes both and then takes the id off the queue with removePopUPIndex. The closing
// handlers look up the running lobby and find their page by its tag, so no node pointer is kept
// between calls.
const int kPageZ = 10;
const float kHappyHoursDim = 0.8f;

// The lobby's pages swallow every touch while they stand.
void swallowTouches(engine::Node* node) {
    QMCAppHelper::getInstance()->disableTouchEventFrom(node);
}

}  // namespace

void PopUps::dealPopUpShow(Lobby* lobby) {
    if (lobby) lobby->dealPopUpShow();
}

void PopUps::setDailyBonusPage(Lobby* lobby, std::function<void()> callback) {
    if (lobby) lobby->setDailyBonusPage(std::move(callback));
}

void PopUps::dailyBonusPageCB() {
    Lobby* lobby = PopUpContext::runningLobby();
    // With no daily page on the lobby, neither click() nor closeDailyPage() runs.
    if (!lobby || !lobby->getChildByTag(DAILY_WHEEL_PAGE_TAG)) return;
    PopUpContext::click();
    lobby->closeDailyPage();
}

void PopUps::setHappyHoursPop(Lobby* lobby) {
    if (!lobby) return;
    GameApplication* application = PopUpContext::app();
    if (!application) return;
    // Cleared before the due check, so the request is used up even when nothing is shown.
    application->setShowHappyHoursPop(false);
    int64_t now = engine::Clock::time();
    bool running = application->getTime("happy_hours") > now;
    // Due means the last period has ended and the next start has come. With now at 5000, an end of
    // 4000 and a next start of 5000 pass; an end of 5001 does not.
    bool due = !running && application->getTime("next_happy_hour_in") <= now;
    if (!due) {
        // Nothing to show: the queue moves on rather than wait on this id.
        removePopUPIndex(POPUP_HAPPY_HOURS);
        return;
    }
    int64_t hours = ServerData::getInstance()->getserver_happy_hours();
    if (auto* input = dynamic_cast<LobbyInput*>(lobby)) input->setHaveHappyHours(true);
    // The end is stored in seconds: 2 hours put it 7200 ahead, and until then the check above
    // finds happy hours running.
    application->setTime("happy_hours", now + hours * 3600);
    application->setTime("next_happy_hour_in", now + hours * 86400);

    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::DrawNode* dimmer = engine::DrawNode::create(2);
    dimmer->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(visible.width, visible.height),
                          engine::Color4F(0, 0, 0, kHappyHoursDim));
    dimmer->setPosition(engine::Vec2(0, 0));
    dimmer->setTag(LOBBY_PAGE_TAG);
    swallowTouches(dimmer);
    engine::Sprite* picture = QMCAppHelper::getInstance()->getSprite("happyHourPopBack.png", "");
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(PopUpFrame::visibleCentre());
    ZXKResizer::getInstance()->setFinalScaling(picture);
    dimmer->addChild(picture);
    engine::MenuItem* close = QMCAppHelper::getInstance()->createMenuItemAndPosition(
        "lobby/buyPages/close_btn.png", "lobby/buyPages/close_btn.png", engine::Vec2(0, 0),
        [this](engine::Ref* sender) { happyPopCB(sender); }, CLOSE_BUTTON_TAG, false, false);
    // The width insets the button on both axes, in the picture's coordinates because its menu is
    // the picture's child: a width of 60 gives (780, 460).
    float w = close->getContentSize().width;
    close->setPosition(engine::Vec2(810 - w / 2, 490 - w / 2));
    engine::Menu* menu = engine::Menu::create(close);
    menu->setPosition(engine::Vec2(0, 0));
    picture->addChild(menu);
    lobby->addChild(dimmer, kPageZ);
    lobby->setShowingScreen(true);
}

void PopUps::happyPopCB(engine::Ref*) {
    // During a scene change the press is dropped whole, so the popup and its queue id stay as they
    // are.
    if (PopUpContext::app() && PopUpContext::app()->getChangingScene()) return;
    Lobby* lobby = PopUpContext::runningLobby();
    if (!lobby) return;
    PopUpFrame::remove(lobby->getChildByTag(LOBBY_PAGE_TAG));
    lobby->setShowingScreen(false);
    PopUpContext::click();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    removePopUPIndex(POPUP_HAPPY_HOURS);
}

void PopUps::closeInstantDeal() {
    Lobby* lobby = PopUpContext::runningLobby();
    if (!lobby) return;
    // The deal node may already be gone; the flags, the input and the queue id below are reset
    // either way.
    if (engine::Node* deal = lobby->getChildByTag(POPUP_INSTANT_DEAL)) {
        deal->removeFromParentAndCleanup(true);
    }
    if (PopUpContext::app()) PopUpContext::app()->setshowingScreen(false);
    lobby->setShowingScreen(false);
    if (auto* input = dynamic_cast<LobbyInput*>(lobby)) {
        input->setMachineListEnabled(true);
        input->setKeyboardEnabled(true);
    }
    InstantDealPopup::getInstance()->setopen_instant_deal(false);
    // Runs after the deal node is removed, since a texture a node still holds counts as used.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    removePopUPIndex(POPUP_INSTANT_DEAL);
}
