// The offer popups: the attribution offer's verify and collect with their success and
// failure popups, and the special-offer store page.
#include <string>

#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/RefString.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyInput.h"
#include "lobby/PopUpContext.h"
#include "lobby/PopUpFrame.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "store/SpecialOffers.h"

namespace {

// Carries a stored offer id through two server steps, verify and collect, and shows the outcome.
// checkAndAssignOffer locks the input and sends the id, offerVerified keeps the coins and brings
// up the success popup, and its button sends the same id again for offerCollected to pay out. The
// steps share lastOfferId and offerRewardCoins on ServerData, and a refusal at either step leaves
// its text in offerMessage and its origin in offerFailureKind for the failure popup. The
// special-offer page stands apart from this chain and only picks a page id and a parent layer.
const int kSuccessZ = 0;
const int kFailureZ = 100;
const int kSpecialOfferZ = 75;

// A reply that is a map with something in it.
bool isFilledMap(const engine::Value& reply) {
    return reply.getType() == engine::Value::Type::MAP && !reply.asValueMap().empty();
}

// A reply without a result reads 0, which both reply handlers treat like any code other than 1 and
// 2.
int replyResult(const engine::ValueMap& reply) {
    auto it = reply.find("result");
    return it == reply.end() ? 0 : it->second.asInt();
}

// Longer text gets a smaller scale. The length is a byte count, so accented letters in UTF-8 weigh
// more than one. The edges matter: 20 gives 1.0, 39 gives 0.8, 40 gives 0.7 and 70 gives 0.4.
float failureTextScale(size_t length) {
    if (length <= 20) return 1.0f;
    if (length < 40) return 0.8f;
    if (length < 70) return 0.7f;
    return 0.4f;
}

}  // namespace

// Being a buyer matters only for buy page 2, which gives 158 to a buyer and 159 to others. Pages 3
// and 4 are fixed, and any other number, 0 included, falls back to 158.
int PopUps::specialOfferPageId(int buyPage, bool buyer) {
    switch (buyPage) {
        case 4:
            return 160;
        case 3:
            return 159;
        case 2:
            return buyer ? 158 : 159;
        default:
            return 158;
    }
}

void PopUps::checkAndAssignOffer(engine::Node*, engine::Value) {
    auto* machine = dynamic_cast<GameScene*>(PopUpContext::childOfScene(MACHINE_LAYER_TAG));
    auto* lobby = dynamic_cast<Lobby*>(PopUpContext::childOfScene(LOBBY_LAYER_TAG));
    auto* lobbyInput = dynamic_cast<LobbyInput*>(lobby);
    // Goes on only with a machine layer, or with a lobby whose dim overlay is up. Otherwise the
    // stored offer id is left untouched for a later call.
    if (!machine && !(lobbyInput && lobbyInput->hasDimOverlay())) return;
    ServerData* server = ServerData::getInstance();
    server->lastOfferId = engine::UserDefault::getInstance()->getStringForKey("offer_id");
    if (server->lastOfferId.empty() || !server->isLoggedIn) return;
    if (lobby) {
        lobby->setShowingScreen(true);
        lobbyInput->setMachineListEnabled(false);
        lobbyInput->setKeyboardEnabled(false);
    } else if (machine->keyboardListener) {
        // The pointer is set here: with no lobby, the first check has already returned unless a
        // machine was found.
        machine->keyboardListener->setEnabled(false);
    }
    // The loader is put up only when no popup is queued; offerVerified calls removeLoader in both
    // cases.
    if (popupQueue.empty()) setLoader();
    server->hitServerWithCodeAndCallBack(
        [this](const engine::Value& reply) { offerVerified(reply); }, server->lastOfferId,
        OFFER_VERIFY_CODE);
}

// A result of 1 with coins leads to the success popup and 2 to the failure popup, each shown at
// once if the queue is empty and otherwise put at its end. Everything else falls through to the
// last two lines, which give the input back and drop the success id.
void PopUps::offerVerified(const engine::Value& reply) {
    removeLoader();
    ServerData* server = ServerData::getInstance();
    int result = isFilledMap(reply) ? replyResult(reply.asValueMap()) : 0;
    if (result == 1) {
        const engine::ValueMap& map = reply.asValueMap();
        auto coins = map.find("coins");
        double value = coins == map.end() ? 0 : coins->second.asDouble();
        // An amount under 1 has no whole coin to pay, so 0.5 is handled like an unknown result.
        // The stored offer_id survives that path and can be verified again.
        if (value >= 1) {
            server->offerRewardCoins = value;
            if (popupQueue.empty()) {
                showPopUpAccToIndex(POPUP_OFFER_SUCCESS);
            } else {
                popupQueue.push_back(POPUP_OFFER_SUCCESS);
            }
            return;
        }
    } else if (result == 2) {
        const engine::ValueMap& map = reply.asValueMap();
        // A refused offer is forgotten on the device, so that the next check does not send it
        // again.
        engine::UserDefault::getInstance()->deleteValueForKey("offer_id");
        auto message = map.find("message");
        offerMessage = message == map.end() ? std::string() : message->second.asString();
        offerFailureKind = 1;
        if (popupQueue.empty()) {
            showPopUpAccToIndex(POPUP_OFFER_FAILURE);
        } else {
            popupQueue.push_back(POPUP_OFFER_FAILURE);
        }
        enableUserIntraction();
        server->lastOfferId.clear();
        removePopUPIndex(POPUP_OFFER_SUCCESS);
        return;
    }
    enableUserIntraction();
    removePopUPIndex(POPUP_OFFER_SUCCESS);
}

void PopUps::setOfferPopUp(double coins) {
    engine::Scene* scene = PopUpContext::runningScene();
    if (!scene || scene->getChildByTag(POPUP_OFFER_SUCCESS)) return;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    PopUpFrame frame("lobby/offer/offerSuccess.png", POPUP_OFFER_SUCCESS, visible,
                     engine::Vec2(visible.width / 2, visible.height / 2));
    engine::Size panel = frame.panel->getContentSize();
    // The test comes before the cast because a negative double does not convert to an unsigned
    // integer with a defined result. The fraction is cut: 1500.9 shows 1500.
    uint64_t whole = coins > 0 ? uint64_t(coins) : 0;
    engine::RefString* number = YQUtils::getNumString(whole, false);
    engine::Label* label =
        PopUpFrame::fittedLabel("$" + (number ? number->getString() : std::to_string(whole)),
                                "fonts/arial_black.ttf", 70, engine::Size(300, 70), 10);
    label->setPosition(engine::Vec2(panel.width / 2, 0.58f * panel.height));
    frame.panel->addChild(label);
    engine::MenuItem* collect = frame.addMenuItem(
        "lobby/offer/collect_button.png", "lobby/offer/collect_button.png", engine::Vec2(0, 0),
        [this](engine::Ref* sender) { offerMenuCB(sender); }, CLOSE_BUTTON_TAG);
    // Set after creation because the place depends on the button's own height: on a panel 600
    // high, a button of 80 sits at 300 - 160 = 140.
    collect->setPosition(
        engine::Vec2(panel.width / 2, panel.height / 2 - 2 * collect->getContentSize().height));
    frame.open(scene, kSuccessZ);
}

// Sends the id that was verified, this time with the collect code. The success popup stays up
// until offerCollected removes it, whatever the reply says.
void PopUps::offerMenuCB(engine::Ref* sender) {
    PopUpContext::click();
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || item->getTag() != CLOSE_BUTTON_TAG) return;
    ServerData* server = ServerData::getInstance();
    server->hitServerWithCodeAndCallBack(
        [this](const engine::Value& reply) { offerCollected(reply); }, server->lastOfferId,
        OFFER_COLLECT_CODE);
    setLoader();
}

void PopUps::offerCollected(const engine::Value& reply) {
    PopUpFrame::removeFromRunningScene(POPUP_OFFER_SUCCESS);
    removeLoader();
    ServerData* server = ServerData::getInstance();
    int result = isFilledMap(reply) ? replyResult(reply.asValueMap()) : 0;
    if (result == 1) {
        if (server->offerRewardCoins > 0) {
            // Pays the amount kept from the verify reply; the collect reply only says whether it
            // may be paid.
            uint64_t coins = uint64_t(server->offerRewardCoins);
            if (PopUpContext::app()) {
                PopUpContext::app()->assignRewards(coins, true, BUTTON_CLICK_FREE_COINS, false,
                                                   ChipsSource::Reward);
            }
            server->lastOfferId.clear();
            enableUserIntraction();
            engine::UserDefault::getInstance()->deleteValueForKey("offer_id");
        }
    } else if (result == 2) {
        const engine::ValueMap& map = reply.asValueMap();
        auto message = map.find("message");
        offerMessage = message == map.end() ? std::string() : message->second.asString();
        // Kind 2 marks a refusal at collect and selects the whoops picture; kind 1, from verify,
        // selects the sorry picture.
        offerFailureKind = 2;
        popupQueue.push_back(POPUP_OFFER_FAILURE);
        if (!popupQueueBusy) showPopUpAccToIndex(popupQueue.front());
        enableUserIntraction();
        engine::UserDefault::getInstance()->deleteValueForKey("offer_id");
    } else {
        enableUserIntraction();
    }
    removePopUPIndex(POPUP_OFFER_SUCCESS);
}

void PopUps::setOfferFilurePopUp() {
    engine::Scene* scene = PopUpContext::runningScene();
    if (!scene || scene->getChildByTag(POPUP_OFFER_FAILURE)) return;
    PopUpFrame frame("lobby/offer/offerFailure.png", POPUP_OFFER_FAILURE);
    engine::Size panel = frame.panel->getContentSize();
    engine::Sprite* headline = QMCAppHelper::getInstance()->getSprite(
        offerFailureKind == 2 ? "lobby/offer/whoops.png" : "lobby/offer/sorry.png", "");
    engine::Size head = headline->getContentSize();
    headline->setPosition(
        engine::Vec2(panel.width / 2 + 0.1f * head.width, panel.height - head.height));
    frame.panel->addChild(headline, 10);
    engine::Label* message =
        engine::Label::createWithBMFont("fonts/Untitled-wee4-export.fnt", offerMessage);
    // The bitmap font label can come back null, and the plain label then carries the same text.
    if (!message) {
        message = engine::Label::create();
        message->setString(offerMessage);
    }
    message->setScale(failureTextScale(offerMessage.size()));
    message->setPosition(engine::Vec2(panel.width / 2, 0.6f * panel.height));
    frame.panel->addChild(message);
    frame.addButton("lobby/offer/ok_button.png", engine::Vec2(panel.width / 2, 0.2f * panel.height),
                    [this] { offerFailureOkCB(); });
    frame.open(scene, kFailureZ);
}

void PopUps::offerFailureOkCB() {
    PopUpContext::click();
    PopUpFrame::removeFromRunningScene(POPUP_OFFER_FAILURE);
    removePopUPIndex(POPUP_OFFER_FAILURE);
    // The failure popup has copied the text into its label by now, so the shared fields are reset
    // for the next offer.
    offerMessage.clear();
    offerFailureKind = 0;
}

void PopUps::setupSpecialOfferPop(int inMachine) {
    // The machine layer is preferred and the lobby is the fallback. The showing-screen flag is
    // raised only once a parent is known, so the early return leaves it alone.
    engine::Node* parent = PopUpContext::childOfScene(MACHINE_LAYER_TAG);
    if (!parent) parent = PopUpContext::childOfScene(LOBBY_LAYER_TAG);
    if (!parent) return;
    PopUpContext::setShowingScreen(true);
    int pageId = specialOfferPageId(ServerData::getInstance()->getserver_buy_page(),
                                    QMUserDefault::getInstance()->getBoolForKey("is_buyer"));
    SpecialOffers* page = SpecialOffers::create(pageId);
    page->openedInMachine = inMachine;
    page->setPosition(engine::Vec2(0, 0));
    // Closing the page is what takes the id off the queue. The callback holds this object, which
    // therefore has to outlive the page.
    page->onClose = [this] { removePopUPIndex(POPUP_SPECIAL_OFFER); };
    parent->addChild(page, kSpecialOfferZ, POPUP_SPECIAL_OFFER);
}
