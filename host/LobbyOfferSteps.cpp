/*
 * Looks for an offer on screen, prints what it holds and answers it through the popup's own close
 * or link call. answer tries the promotion in the scene first and turns to the lobby's timed deal
 * only when no promotion is found, so one call acts on at most one of them. Both helpers also
 * return true for a popup that is still moving, without touching it, so the caller asks again on a
 * later frame. countsOf stands apart: it turns four keys of a player record into one line of text.
 */
#include "host/LobbyOfferSteps.h"

#include <cstdlib>

#include "app/GameApplication.h"
#include "app/QMUserDefault.h"
#include "engine/JsonConvert.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "store/PromotionalHandler.h"
#include "store/PromotionalModel.h"
#include "store/PromotionalView.h"
#include "store/ZXKDeal.h"

namespace host {
namespace {

// Fractions are cut off, so 320.9 by 200 reads "320x200". Null is allowed, so callers can pass a
// missing picture or panel straight in.
std::string sizeOf(engine::Node* node) {
    if (!node) return "none";
    const engine::Size size = node->getContentSize();
    return std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
}

bool answerPromotion(engine::Scene* scene, const LobbyOfferSteps::Printer& print) {
    auto* view =
        dynamic_cast<PromotionalView*>(scene->getChildByTag(PromotionalHandler::kPopupTag));
    if (!view) return false;
    engine::Sprite* picture = view->getPicture();
    // Growing in: a player taps once it stands.
    if (picture && picture->getNumberOfRunningActions() > 0) return true;
    PromotionalModel* model = PromotionalHandler::getInstance()->getCurrentModel();
    // Without a model there is nothing to tell or follow, but the popup is up: true keeps the deal
    // from being answered in the same call.
    if (!model) return true;
    const bool external = model->linkType == PromotionalModel::kExternal;
    print("promotion " + std::to_string(model->getPromotionID()) + ": template " +
          std::to_string(model->getTemplateType()) + ", " + (external ? "web link " : "link ") +
          "\"" + model->getPromotionURL() + "\", picture " + sizeOf(picture) + " from " +
          model->getImageURL() + ", views " + std::to_string(model->getViewCount()));
    if (external) {
        print("following the promotion's web link");
        view->followLink();
        return true;
    }
    print("closing the promotion");
    view->closePressed();
    return true;
}

bool answerDeal(Lobby* lobby, const LobbyOfferSteps::Printer& print) {
    engine::Node* node = lobby->getChildByTag(POPUP_DEAL);
    if (!node) return false;
    ZXKDeal* deal = ZXKDeal::getInstance();
    // Growing in or closing: it is answered once it stands.
    if (deal->isClosing() || deal->getNumberOfRunningActions() > 0) return true;
    if (deal->dealPanel && deal->dealPanel->getNumberOfRunningActions() > 0) return true;
    // Stays null when the panel is missing or holds no such button; both cases take the manual
    // removal below.
    engine::MenuItem* close =
        deal->dealPanel ? engine::MenuItem::findBelow(deal->dealPanel, ZXKDeal::CLOSE_BUTTON_TAG)
                        : nullptr;
    QMUserDefault* record = QMUserDefault::getInstance();
    // The product id is stored as text and printed with 101 added: "3" reads 104, and a record
    // without the key reads 101.
    print("the timed deal: product " +
          std::to_string(std::atoi(record->getStringForKey("deal_product_id", "0").c_str()) + 101) +
          " for " + record->getStringForKey("deal_reward_chips", "0") + " coins, " +
          deal->getDealStatus() + " left, picture " + sizeOf(deal->dealPanel) +
          (deal->getUsesDownloadedImage() ? " from the server" : " packaged"));
    print("closing the timed deal");
    if (close) {
        close->activate();
        return true;
    }
    // A deal without its panel has nothing to press: it goes as its close takes it.
    GameApplication* app = GameApplication::running();
    if (app) app->dealHiding(true);
    // Looked at after dealHiding has run: a node that no longer hangs on the lobby skips the
    // removal and the flag resets.
    if (node->getParent() == lobby) {
        node->removeFromParentAndCleanup(false);
        if (app) app->setshowingScreen(false);
        lobby->setShowingScreen(false);
        lobby->setKeyboardEnabled(true);
    }
    return true;
}

}  // namespace

bool LobbyOfferSteps::answer(Lobby* lobby, engine::Scene* scene, const Printer& print) {
    if (!scene || !lobby) return false;
    return answerPromotion(scene, print) || answerDeal(lobby, print);
}

std::string LobbyOfferSteps::countsOf(const engine::ValueMap& record) {
    std::string counts;
    // This list, not the record, sets the order of the output, and absent keys leave no gap: a
    // record with timed_deal 2 and instant_deal_counts 1 gives "instant_deal_counts 1, timed_deal
    // 2".
    for (const char* key : {"promotional_ad_counts", "instant_deal_counts", "timed_deal",
                            "reward_videos_see_count"}) {
        auto found = record.find(key);
        if (found == record.end()) continue;
        const engine::Value& value = found->second;
        const bool nested = value.isMap() || value.isVector();
        counts += (counts.empty() ? "" : ", ") + std::string(key) + " " +
                  (nested ? engine::JsonConvert::toJsonText(value) : value.asString());
    }
    return counts;
}

}  // namespace host
