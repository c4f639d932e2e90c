#include "host/AutoplayInstantDeals.h"

#include <utility>

#include "app/GameManager.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "host/AutoplayPurchases.h"
#include "lobby/Lobby.h"
#include "server/InstantDealVar.h"
#include "store/IAPHandler.h"
#include "store/InstantDealPopup.h"
#include "store/InstantDealRules.h"

namespace host {
namespace {

// The picture grows in before a player could reach its buttons.
constexpr double kGrown = 0.5;
// The store's second of loading, the exchange with the store and the server, and the
// success popup's half second; a purchase that takes longer has failed.
constexpr double kPurchaseLimit = 150;

std::string chips() {
    return std::to_string(GameManager::getInstance()->getChips());
}

}  // namespace

AutoplayInstantDeals::AutoplayInstantDeals(Printer print) : _print(std::move(print)) {}

bool AutoplayInstantDeals::answer(Lobby* lobby, double seconds) {
    if (_buying) {
        _buyingFor += seconds;
        return followPurchase(lobby);
    }
    auto* popup =
        dynamic_cast<InstantDealPopup*>(lobby->getChildByTag(InstantDealPopup::kPopupTag));
    InstantDealVar* deal = popup ? popup->currentDeal() : nullptr;
    if (!deal) return popup != nullptr;
    if (deal == _answeredDeal && deal->view_count == _answeredViews) return true;
    _shownFor += seconds;
    if (_shownFor < kGrown) return true;
    _shownFor = 0;
    _answeredDeal = deal;
    _answeredViews = deal->view_count;
    ++_seen;
    _print("instant deal " + std::to_string(_seen) + ": id " + std::to_string(deal->_id) +
           ", price " + deal->product_id + ", coins " + std::to_string(deal->coins) +
           ", template " + std::to_string(deal->template_type) + ", views " +
           std::to_string(deal->view_count) + " of " + std::to_string(deal->max_view_count));
    const int product = instantdeal::productOfPrice(deal->product_id);
    if (_seen == _takeDeal && product != 0) {
        if (engine::MenuItem* buy = engine::MenuItem::findBelow(popup, InstantDealPopup::kBuyTag)) {
            _print("buying instant deal " + std::to_string(_seen) + ": product " +
                   std::to_string(product) + ", chips " + chips());
            buy->activate();
            _buying = true;
            _buyingFor = 0;
            return true;
        }
    }
    if (engine::MenuItem* close = engine::MenuItem::findBelow(popup, InstantDealPopup::kCloseTag)) {
        _print("closing instant deal " + std::to_string(_seen));
        close->activate();
    }
    return true;
}

bool AutoplayInstantDeals::followPurchase(Lobby* lobby) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Its OK closes the deal, which shows the next of the series.
    if (pressSuccessOk(scene, _print)) {
        _buying = false;
        return true;
    }
    const bool ended = _buyingFor > 1.5 && !IAPHandler::hasBusyOverlay(scene) &&
                       !IAPHandler::getInstance()->pendingCredit();
    if (!ended && _buyingFor < kPurchaseLimit) return true;
    _print("the instant deal's purchase ended without credit");
    _buying = false;
    // The deal stays on screen after a failed purchase: it is closed as the others are.
    auto* deal = dynamic_cast<InstantDealPopup*>(lobby->getChildByTag(InstantDealPopup::kPopupTag));
    if (engine::MenuItem* close =
            deal ? engine::MenuItem::findBelow(deal, InstantDealPopup::kCloseTag) : nullptr)
        close->activate();
    return true;
}

}  // namespace host
