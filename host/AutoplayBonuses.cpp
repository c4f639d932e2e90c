/*
 * Plays the lobby's buyers' wheel and mega lotto by pressing their own buttons, at most one stage
 * further per frame. begin opens a wanted game and enters its first stage; step then runs the
 * clock and hands the frame to the wheel's or the lotto's stage switch. The game's layer is looked
 * up again each frame, so one that has closed is seen as null. A game ends by entering Idle, after
 * which begin can be called again for the next. The win is kept here from the press on, because it
 * is printed after the credit, when the layer may be gone.
 */
#include "host/AutoplayBonuses.h"

#include <utility>

#include "app/GameManager.h"
#include "bonus/BuyerCompensateWheel.h"
#include "bonus/LottoMiniBonus.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/network/HttpClient.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyBottomBarTags.h"
#include "server/ServerData.h"
#include "store/IAPHandler.h"

namespace host {
namespace {

// A step that takes longer has failed: a spin with its coin flight, or a purchase.
constexpr double kStepLimit = 150;
// The popups grow in, and a rebuilt view settles, before a player could reach a button.
constexpr double kSettles = 1.5;

std::string chips() {
    return std::to_string(GameManager::getInstance()->getChips());
}

// A missing button counts as one that cannot be pressed yet, so the stages keep waiting for it
// until the step limit.
bool pressable(engine::MenuItem* item) {
    return item && item->isEnabled();
}

}  // namespace

AutoplayBonuses::AutoplayBonuses(bool buyersWheel, bool lotto, Printer print, ServerBalance server)
    : _wheelWanted(buyersWheel),
      _lottoWanted(lotto),
      _print(std::move(print)),
      _server(std::move(server)) {}

// Restarting the clock here makes the pauses and the step limit count from the latest stage
// change, also when a stage is entered a second time.
void AutoplayBonuses::enter(Stage stage) {
    _stage = stage;
    _inStage = 0;
}

// Null both when no child has the tag and when the child is of another type. The lobby itself must
// not be null.
BuyerCompensateWheel* AutoplayBonuses::wheel(Lobby* lobby) const {
    return dynamic_cast<BuyerCompensateWheel*>(lobby->getChildByTag(BUYER_WHEEL_LAYER_TAG));
}

LottoMiniBonus* AutoplayBonuses::lotto(Lobby* lobby) const {
    return dynamic_cast<LottoMiniBonus*>(lobby->getChildByTag(MEGA_LOTTO_LAYER_TAG));
}

// Both halves are needed: a request still queued is not in flight yet, and one in flight is no
// longer waiting to be sent. A balance read between the two would lack the credit just made.
bool AutoplayBonuses::settled() {
    return !ServerData::getInstance()->hasUnsentRequests() &&
           engine::network::HttpClient::getInstance()->inFlight() == 0;
}

void AutoplayBonuses::printBalance(const std::string& what) {
    const std::string server = _server ? _server() : "unknown";
    const std::string same = "coins " + chips();
    // The server's text may go on after the number, so the start is compared and then the
    // character behind it. With 500 chips, "coins 500" and "coins 500, ..." agree, while "coins
    // 5000" begins alike but has a 0 where the comma belongs, so it differs. An "unknown" balance
    // is reported as differing too.
    const bool differ = server.compare(0, same.size(), same) != 0 ||
                        (server.size() > same.size() && server[same.size()] != ',');
    _print(what + ": chips " + chips() + "; server " + server +
           (differ ? " (the sides differ)" : ""));
}

// Gives up the whole round, not just the game in hand: with both wishes dropped, the next begin
// returns false. A layer still open is left open.
void AutoplayBonuses::giveUp(const std::string& why) {
    _print(why);
    _wheelWanted = _lottoWanted = false;
    enter(Stage::Idle);
}

// While a game is in hand this answers true and opens nothing. Each wish is cleared before its
// attempt, so a game that does not open is not tried again. A wheel that fails to open falls
// through to the lotto in the same call.
bool AutoplayBonuses::begin(Lobby* lobby) {
    if (busy() || !lobby) return busy();
    _paidPlay = _paidDone = false;
    if (_wheelWanted) {
        _wheelWanted = false;
        engine::MenuItem* button = lobby->bottomButton(BUYER_WHEEL_BUTTON_TAG);
        if (button) lobby->menuCB(button);
        // Looked up straight after the press, so the layer must be added to the lobby within
        // menuCB; one added a frame later would count as not shown.
        BuyerCompensateWheel* open = wheel(lobby);
        if (!open) {
            _print("the lobby shows no buyers' wheel (the player has bought nothing)");
        } else {
            _print(std::string("opened the buyers' wheel: ") +
                   (open->isPaidView() ? "the paid view" : "the free spin is due"));
            enter(Stage::WheelReady);
            return true;
        }
    }
    if (_lottoWanted) {
        _lottoWanted = false;
        engine::MenuItem* button = lobby->bottomButton(MEGA_LOTTO_BUTTON_TAG);
        if (button) lobby->menuCB(button);
        LottoMiniBonus* open = lotto(lobby);
        if (!open) {
            _print("the lobby shows no mega lotto");
            return false;
        }
        _print(std::string("opened the mega lotto: ") +
               (open->isFree() ? "the free play is due" : "a paid play"));
        enter(Stage::LottoCard);
        return true;
    }
    return false;
}

void AutoplayBonuses::step(Lobby* lobby, double seconds) {
    _inStage += seconds;
    if (_inStage > kStepLimit) return giveUp("a bonus game stopped short: no step for 150 s");
    // Relies on the enum's order: the lotto's stages stand from LottoCard on, the wheel's before
    // it. Idle falls on the wheel's side, so step is meant for when busy() is true.
    if (_stage >= Stage::LottoCard) {
        stepLotto(lobby);
    } else {
        stepWheel(lobby);
    }
}

void AutoplayBonuses::stepWheel(Lobby* lobby) {
    BuyerCompensateWheel* w = wheel(lobby);
    if (!w) return giveUp("the buyers' wheel closed by itself");
    switch (_stage) {
        case Stage::WheelReady: {
            if (_inStage < kSettles || w->isPayingOut()) return;
            // A full round passes here three times: for the free spin, for the paid spin, and to
            // close once the paid one is done.
            if (_paidDone) return enter(Stage::WheelClosing);
            engine::MenuItem* spin = w->getSpinButton();
            if (!pressable(spin)) return;
            // Read before the press, so that the play is named after the view whose button was
            // pressed.
            _paidPlay = w->isPaidView();
            spin->activate();
            if (!_paidPlay) {
                _win = (long long)w->getWin();
                _print("buyers' wheel free spin: segment " + std::to_string(w->getSegment()) +
                       ", win " + std::to_string(_win) + (w->isJackpotWon() ? " (a jackpot)" : ""));
                return enter(Stage::WheelTurning);
            }
            // The total comes from the wheel itself; the 5 in the line below is text and
            // multiplies nothing.
            _win = (long long)w->getpayWheelSpinNowCoins();
            _print("buyers' wheel paid spin drawn before its purchase: segment " +
                   std::to_string(w->getPreDrawnSegment()) + ", pays 5 x " +
                   std::to_string(w->getWin()) + " = " + std::to_string(_win) +
                   (w->isJackpotWon() ? " (a jackpot)" : ""));
            return enter(Stage::WheelBuying);
        }
        case Stage::WheelBuying:
            // Turning is checked first, since a purchase that went through is no longer pending
            // either and would otherwise read as a failed one. The short wait below gives the
            // purchase time to become pending.
            if (w->isSpinning()) {
                _print("verified: the wheel turns");
                return enter(Stage::WheelTurning);
            }
            if (!w->isPurchasePending() && _inStage > kSettles) {
                _print("the paid spin was not bought");
                _paidDone = true;
                return enter(Stage::WheelClosing);
            }
            return;
        case Stage::WheelTurning:
            // A wheel that has not started also neither spins nor collects; the payout having
            // begun is what shows that the result is in.
            if (w->isSpinning() || w->isCollecting() || !w->isPayingOut()) return;
            _print("the wheel came to rest: collect");
            w->getCollectButton()->activate();
            return enter(Stage::WheelCounting);
        case Stage::WheelCounting:
            if (w->isPayingOut() || !settled()) return;
            printBalance(std::string(_paidPlay ? "paid" : "free") + " spin credited " +
                         std::to_string(_win));
            // After a free spin the flag stays false, so WheelReady presses the button again, now
            // for the paid spin.
            if (_paidPlay) _paidDone = true;
            return enter(Stage::WheelReady);
        case Stage::WheelClosing:
            if (_inStage < kSettles) return;
            w->getCloseButton()->activate();
            _print("closed the buyers' wheel");
            return enter(Stage::Idle);
        default:
            return;
    }
}

void AutoplayBonuses::stepLotto(Lobby* lobby) {
    LottoMiniBonus* l = lotto(lobby);
    if (!l) {
        // A paid lotto that vanishes while its coins are counted has ended normally, and its
        // credit is printed from the kept win. In the other lotto stages a missing layer ends the
        // round.
        if (_stage == Stage::LottoCounting && _paidPlay) {
            if (!settled()) return;
            printBalance("paid lotto credited " + std::to_string(_win));
            return enter(Stage::Idle);
        }
        return giveUp("the mega lotto closed by itself");
    }
    switch (_stage) {
        case Stage::LottoCard: {
            engine::MenuItem* play = l->getPlayButton();
            if (_inStage < kSettles || !pressable(play)) return;
            _paidPlay = !l->isFree();
            // Win, base and multiplier are all read before the press, while they still belong to
            // this draw.
            _win = l->getWin();
            const std::string draw = std::to_string(l->getBaseValue()) + " x " +
                                     std::to_string(l->getMultiplier()) + " = " +
                                     std::to_string(_win);
            play->activate();
            if (!_paidPlay) {
                _print("mega lotto free play: " + draw);
                return enter(Stage::LottoDrawing);
            }
            _print("mega lotto paid play drawn before its purchase: " + draw);
            return enter(Stage::LottoBuying);
        }
        case Stage::LottoBuying: {
            if (l->getISMegaLottoPurchased()) {
                _print("verified: the balls are drawn");
                return enter(Stage::LottoDrawing);
            }
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            // No purchase overlay after the first 1.5 s means that the store is finished without a
            // sale. Earlier than that, the overlay may simply not be up yet.
            if (_inStage > kSettles && !IAPHandler::hasBusyOverlay(scene)) {
                _print("the paid play was not bought");
                if (engine::MenuItem* close = l->getCloseButton()) close->activate();
                return enter(Stage::Idle);
            }
            return;
        }
        case Stage::LottoDrawing: {
            engine::MenuItem* collect = l->getCollectButton();
            if (!pressable(collect)) return;
            std::string balls;
            for (const std::string& colour : l->drawnColours())
                balls += (balls.empty() ? "" : ", ") + colour;
            _print("the balls: " + balls + "; collect");
            collect->activate();
            return enter(Stage::LottoCounting);
        }
        // A paid play stays here until its layer closes, which the branch above the switch
        // handles. A free one goes back to the card, where isFree is asked again and now gives a
        // paid play.
        case Stage::LottoCounting:
            // The free play turns into the paid one on the spot.
            if (_paidPlay || l->isFree() || !settled()) return;
            printBalance("free lotto credited " + std::to_string(_win));
            _paidDone = true;
            return enter(Stage::LottoCard);
        default:
            return;
    }
}

}  // namespace host
