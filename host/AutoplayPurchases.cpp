/*
 * Buys one product in the coin store and breaks the piggy bank, each tried at most once per
 * object. beginBuying and beginPiggy open their page and set the first stage; step, called each
 * frame, then carries the purchase through to Idle. Both flows share one stage and one clock, so
 * the second may begin only when the first is back at Idle. Success is read from the success popup
 * together with the pending credit, and every wait on a purchase has a limit that closes the page.
 * pressSuccessOk stands outside the class so that other purchase flows can use it too.
 */
#include "host/AutoplayPurchases.h"

#include <utility>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/userDataInfo.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "host/Autoplay.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyBottomBarTags.h"
#include "lobby/TopBarLayer.h"
#include "store/BuyPages.h"
#include "store/IAPHandler.h"
#include "store/PiggyBank.h"
#include "store/PurchaseDetails.h"
#include "store/PurchaseSuccessPopup.h"

namespace host {
namespace {

// The lobby's child tag for the coin store page.
constexpr int kCoinStoreTag = 2618;
constexpr int kPigTag = 2366;
// The store's second of loading, the exchange with the store and the server, and the
// success popup's half second; a purchase that takes longer has failed.
constexpr double kPurchaseLimit = 150;
// The popups grow in before a player could reach their buttons.
constexpr double kGrown = 0.5;
// The swing of the hammer and the count-up of the saved coins.
constexpr double kBreakLimit = 10;

std::string chips() {
    return std::to_string(GameManager::getInstance()->getChips());
}

// Searches depth first, since the popup may hang at any depth below the scene; a null node gives
// null.
PurchaseSuccessPopup* successPopup(engine::Node* node) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (auto* popup = dynamic_cast<PurchaseSuccessPopup*>(child)) return popup;
        if (PurchaseSuccessPopup* found = successPopup(child)) return found;
    }
    return nullptr;
}

}  // namespace

// Product 0 buys nothing, and piggy false leaves the piggy bank alone.
AutoplayPurchases::AutoplayPurchases(int product, bool piggy, Printer print)
    : _product(product), _piggy(piggy), _print(std::move(print)) {}

void AutoplayPurchases::enter(Stage stage) {
    _stage = stage;
    _inStage = 0;
}

// True only when the store is open and step has work to do. The flag is set before the attempt, so
// a missing button or store is not tried again on the next frame.
bool AutoplayPurchases::beginBuying(Lobby* lobby) {
    if (_bought || _product == 0) return false;
    _bought = true;
    engine::MenuItem* buy = lobby->topBar ? findItem(lobby->topBar, BUY_BUTTON_TAG) : nullptr;
    if (!buy) {
        _print("the top bar has no buy button: nothing bought");
        return false;
    }
    // The callback is called directly with the button as its sender. The store has to be a child
    // of the lobby when it returns, as the next line looks for it at once.
    lobby->topBar->menuCloseCallback(buy);
    auto* store = dynamic_cast<BuyPages*>(lobby->getChildByTag(kCoinStoreTag));
    if (!store) {
        _print("the coin store did not open: nothing bought");
        return false;
    }
    _print("opened the coin store, page " + std::to_string(store->getPageId()));
    enter(Stage::StoreOpen);
    return true;
}

bool AutoplayPurchases::beginPiggy(Lobby* lobby) {
    if (_piggyDone || !_piggy) return false;
    _piggyDone = true;
    userDataInfo* info = userDataInfo::getInstance();
    _print("the piggy bank holds " + info->getpiggy_bank_coins() + " coins, tier \"" +
           info->getpiggy_bank_id() + "\"");
    engine::MenuItem* button =
        lobby->topBar ? findItem(lobby->topBar, TOP_BAR_PIGGY_BUTTON_TAG) : nullptr;
    // The top bar's button comes first and the bottom bar's is the fallback. With neither, nothing
    // is pressed and the check below reports that the piggy did not open.
    if (button) {
        lobby->topBar->menuCloseCallback(button);
    } else if ((button = lobby->bottomButton(PIGGY_BUTTON_TAG))) {
        lobby->menuCB(button);
    }
    if (!piggy(lobby)) {
        _print("the piggy bank did not open");
        return false;
    }
    _print("opened the piggy bank");
    enter(Stage::PiggyOpen);
    return true;
}

PiggyBank* AutoplayPurchases::piggy(Lobby* lobby) const {
    return dynamic_cast<PiggyBank*>(lobby->getChildByTag(PiggyBank::kPopupTag));
}

// Presses OK only when both the popup and a pending credit are there; otherwise it touches nothing
// and returns false, so callers can poll it each frame.
bool pressSuccessOk(engine::Node* root, const std::function<void(const std::string&)>& print) {
    PurchaseSuccessPopup* popup = successPopup(root);
    const PurchaseCredit* credit = IAPHandler::getInstance()->pendingCredit();
    if (!popup || !credit) return false;
    // The credit is printed before the press and not used after it, because OK may settle it. The
    // chips are read afterwards to show the balance the press leaves.
    print("the success popup: coins " + std::to_string(credit->coins) + ", VIP bonus " +
          std::to_string(credit->bonus) + ", total " + std::to_string(credit->total()));
    popup->menuCB2();
    print("pressed OK: chips " + chips());
    return true;
}

bool AutoplayPurchases::confirmSuccess(Lobby* lobby) {
    // The search starts at the running scene to reach popups that are not below the lobby; the
    // lobby serves when no scene runs.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return pressSuccessOk(
        scene ? static_cast<engine::Node*>(scene) : static_cast<engine::Node*>(lobby), _print);
}

// Ended means no busy overlay and no credit waiting. The first 1.5 s do not count, as a purchase
// just started may show neither yet.
bool AutoplayPurchases::endedWithoutCredit() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return _inStage > 1.5 && !IAPHandler::hasBusyOverlay(scene) &&
           !IAPHandler::getInstance()->pendingCredit();
}

// Also works when the piggy has already gone: the reason is printed and the stage still returns to
// Idle.
void AutoplayPurchases::closePiggy(Lobby* lobby, const std::string& why) {
    _print(why);
    if (PiggyBank* open = piggy(lobby)) open->closeCB();
    enter(Stage::Idle);
}

// Handles one stage per call. The store and the bank are looked up anew each time, because either
// can be removed between frames and a kept pointer would dangle.
void AutoplayPurchases::step(Lobby* lobby, double seconds) {
    _inStage += seconds;
    auto* store = dynamic_cast<BuyPages*>(lobby->getChildByTag(kCoinStoreTag));
    PiggyBank* bank = piggy(lobby);
    switch (_stage) {
        case Stage::Idle:
            return;
        case Stage::StoreOpen: {
            if (_inStage < kGrown) return;
            // A pack's tag is its product number. A store that has closed meanwhile gives null too
            // and takes the same way out as an unknown product.
            engine::MenuItem* pack = store ? findItem(store->getBackground(), _product) : nullptr;
            if (!pack) {
                _print("the coin store offers no product " + std::to_string(_product));
                return enter(Stage::StoreClosing);
            }
            const PurchaseDetails::Product* bought = PurchaseDetails::product(_product);
            _print("buying product " + std::to_string(_product) +
                   (bought ? std::string(" (") + bought->storeProductId + ")" : std::string()) +
                   ", chips " + chips());
            pack->activate();
            return enter(Stage::StoreBuying);
        }
        case Stage::StoreBuying:
            // Success is tested before the two failure signs, so a credit that arrives on the last
            // frame is still confirmed.
            if (confirmSuccess(lobby)) return enter(Stage::StoreClosing);
            if (endedWithoutCredit() || _inStage > kPurchaseLimit) {
                _print("the purchase ended without credit");
                enter(Stage::StoreClosing);
            }
            return;
        case Stage::StoreClosing:
            // The store may be gone already, and then only the line is printed. Without a close
            // button the page is taken off the lobby directly, so it does not stay in the way.
            if (store) {
                if (engine::MenuItem* close = findItem(store, BuyPages::kCloseTag))
                    close->activate();
                else
                    store->removeFromParent();
            }
            _print("closed the coin store");
            return enter(Stage::Idle);
        case Stage::PiggyOpen:
            if (!bank) return enter(Stage::Idle);
            if (_inStage < kGrown) return;
            // A missing or disabled break button means there is no purchase to wait for.
            if (!bank->getBreakButton() || !bank->getBreakButton()->isEnabled())
                return closePiggy(lobby, "the piggy's tier buys nothing: closed it");
            _print("breaking the piggy for product " + std::to_string(bank->getTierProduct()));
            bank->getBreakButton()->activate();
            return enter(Stage::PiggyBuying);
        // Confirming the success may close the piggy as well, so it is looked up again after the
        // OK; the bank pointer is used further down only if it is still there.
        case Stage::PiggyBuying:
            if (!bank) return enter(Stage::Idle);
            // Coins without the piggy's own hook come through the success popup.
            if (confirmSuccess(lobby) && !piggy(lobby)) return enter(Stage::Idle);
            // This stage of the bank, not the success popup, is what allows the pig to be hit.
            if (bank->getStage() == PiggyBank::Stage::ReadyToBreak) {
                _print("bought: the pig may be broken");
                return enter(Stage::PiggyBreaking);
            }
            if (endedWithoutCredit() || _inStage > kPurchaseLimit)
                closePiggy(lobby, "the purchase ended without credit: closed the piggy");
            return;
        case Stage::PiggyBreaking:
            if (!bank) return enter(Stage::Idle);
            // The stage moves on even if no pig is found; the break limit in the next stage then
            // closes the piggy.
            if (engine::MenuItem* pig = findItem(bank, kPigTag)) pig->activate();
            _print("hit the pig");
            return enter(Stage::PiggyCollecting);
        case Stage::PiggyCollecting: {
            if (!bank) return enter(Stage::Idle);
            engine::MenuItem* collect = bank->getCollectButton();
            // The collect button has to be visible and enabled after the break; until then each
            // frame just looks again.
            if (bank->getStage() == PiggyBank::Stage::AfterBreak && collect &&
                collect->isVisible() && collect->isEnabled()) {
                // The gain is the difference around the press: 5000 chips before and 7500 after
                // print 2500. The bank is not used after the activation, which may close it.
                const uint64_t before = GameManager::getInstance()->getChips();
                collect->activate();
                _print("collected the piggy's " +
                       std::to_string(GameManager::getInstance()->getChips() - before) +
                       " coins: chips " + chips());
                return enter(Stage::Idle);
            }
            // Reached only when the collect was not ready on this frame, so a button that appears
            // late is still pressed.
            if (_inStage > kBreakLimit) closePiggy(lobby, "the piggy did not count up");
            return;
        }
    }
}

}  // namespace host
