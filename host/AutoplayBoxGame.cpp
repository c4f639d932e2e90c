/*
 * Plays the lobby's box game through its buttons, one stage at a time, from the mega-bonus button
 * to the closing report. step looks the game's layer up each frame and waits for the state that
 * ends the current stage; while Playing it hands over to play, which answers whatever the game
 * shows on top, and tapNextBox opens boxes when the board is free. Stages that find the layer gone
 * go through finish to Closing, so the balances are still printed. An object plays one session,
 * which may hold several owed paid games.
 */
#include "host/AutoplayBoxGame.h"

#include <algorithm>

#include "app/GameManager.h"
#include "bonus/BoxGameRules.h"
#include "bonus/ReveZuVuvuZorAv.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/ui/Button.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyBottomBarTags.h"
#include "store/IAPHandler.h"

namespace host {
namespace {

// Game seconds: the game shows its welcome about 4 s after it opens; a purchase through the
// desktop store and its verification take a few; the reports of a closed game land soon.
const double kOpeningLimit = 10;
const double kWelcomeLimit = 20;
const double kPurchaseLimit = 60;
const double kPlayLimit = 300;
const double kReportsLand = 3;

using Touch = engine::ui::Widget::TouchEventType;

// Sends just the release, which the game's buttons take as a tap. The answer tells whether it was
// sent, so a caller can try another button instead.
bool tap(engine::ui::Button* button) {
    if (!button || !button->isEnabled() || !button->isVisible()) return false;
    button->dispatchTouchEvent(Touch::ENDED);
    return true;
}

// Null for a null lobby, for no child with the tag and for a child of another type; step reads it
// as the game being closed.
ReveZuVuvuZorAv* openGame(Lobby* lobby) {
    return lobby ? dynamic_cast<ReveZuVuvuZorAv*>(lobby->getChildByTag(MEGA_BONUS_LAYER_TAG))
                 : nullptr;
}

std::string coins(uint64_t amount) {
    return std::to_string(amount);
}

}  // namespace

// The seed fixes the order in which boxes are opened, so the same seed repeats the same choices of
// positions.
AutoplayBoxGame::AutoplayBoxGame(int dealAt, unsigned seed, Printer print)
    : _dealAt(dealAt), _order(seed), _print(std::move(print)) {}

void AutoplayBoxGame::enter(Stage stage) {
    _stage = stage;
    _inStage = 0;
}

bool AutoplayBoxGame::begin(Lobby* lobby) {
    // Set before the button is sought, so a lobby without the button also uses up the one attempt
    // and ends in Done.
    if (_begun || !lobby) return false;
    _begun = true;
    engine::MenuItem* button = engine::MenuItem::findBelow(lobby, MEGA_BONUS_BUTTON_TAG);
    if (!button) {
        _print("box game: the lobby shows no mega-bonus button");
        enter(Stage::Done);
        return false;
    }
    _print("box game: tapped the mega-bonus button");
    button->activate();
    enter(Stage::Opening);
    return true;
}

std::string AutoplayBoxGame::boxName(ReveZuVuvuZorAv* game, int tag) {
    // A box's tag is its index in the value list; a tag outside the list gives value 0 rather than
    // a read past the end. The product is taken in 64 bits: value 25 at a unit of 1000 reads "box
    // of value 25 (25000 coins)".
    int value = tag >= 0 && size_t(tag) < game->game.valueList.size()
                    ? game->game.valueList[size_t(tag)]
                    : 0;
    return "box of value " + std::to_string(value) + " (" +
           coins(uint64_t(value) * game->game.valueUnit) + " coins)";
}

void AutoplayBoxGame::finish(ReveZuVuvuZorAv* game, const std::string& why) {
    if (!why.empty()) _print("box game: " + why);
    // The paid page's close button goes first, and the game's own is tapped when that one is
    // missing, hidden or disabled. With a null game just the stage changes.
    if (game && !tap(game->pageCloseButton())) tap(game->closeButton());
    enter(Stage::Closing);
}

void AutoplayBoxGame::step(Lobby* lobby, double seconds) {
    _inStage += seconds;
    ReveZuVuvuZorAv* game = openGame(lobby);
    switch (_stage) {
        case Stage::Idle:
        case Stage::Done:
            return;
        case Stage::Opening:
            if (game) {
                _print(std::string("box game: opened, ") +
                       (game->isFreeGame ? "a free game" : "the paid game") + ", " +
                       std::to_string(ReveZuVuvuZorAv::owedPaidGames()) + " paid owed");
                return enter(Stage::Welcome);
            }
            if (_inStage > kOpeningLimit) {
                _print("box game: did not open");
                // Goes straight to Done, past Closing, so neither the balances nor the after-game
                // report follow a game that did not open.
                enter(Stage::Done);
            }
            return;
        case Stage::Welcome:
            if (!game) return finish(nullptr, "closed before its welcome");
            if (game->welcomeLayer()) {
                _print("box game: the welcome screen shows; touched it");
                game->closeWelcome();
                // A free game starts on its board at once; the paid one first shows the page where
                // it is bought.
                return enter(game->isFreeGame ? Stage::Playing : Stage::Page);
            }
            if (_inStage > kWelcomeLimit) finish(game, "no welcome screen");
            return;
        case Stage::Page:
            if (!game) return finish(nullptr, "closed on its paid page");
            // Checked before the page's buy button, so that a game already owed is played instead
            // of another being bought.
            if (game->paidGameInPlay()) {
                _print("box game: an owed paid game starts in place of the page");
                return enter(Stage::Playing);
            }
            if (!game->paidPage() || game->isBusy) return;
            if (_played) return finish(game, "closed it from its paid page");
            _print("box game: buying a paid game (product 103, page 166)");
            // The result of the tap is not needed: if nothing was pressed, no overlay shows and
            // Buying ends after 5 s.
            tap(game->buyButton());
            return enter(Stage::Buying);
        case Stage::Buying: {
            if (!game) return finish(nullptr, "closed during the purchase");
            if (game->paidGameInPlay()) {
                _print("box game: bought: the paid board is open, " +
                       std::to_string(ReveZuVuvuZorAv::owedPaidGames()) + " paid owed");
                return enter(Stage::Playing);
            }
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            bool overlay = IAPHandler::hasBusyOverlay(scene);
            // The first 5 s are left for the overlay to appear, or for the board to open after it
            // has gone. An overlay that stays is waited for up to 60 s.
            if ((!overlay && _inStage > 5) || _inStage > kPurchaseLimit) {
                finish(game, std::string("the purchase ended without a game; the page ") +
                                 (game->paidPage() ? "stays" : "is gone"));
            }
            return;
        }
        case Stage::Playing:
            if (!game) return finish(nullptr, "closed during its game");
            // Owed games that follow one another stay in this stage, so they share the one limit
            // of 300 s.
            if (_inStage > kPlayLimit) return finish(game, "the game did not end");
            return play(game);
        case Stage::Closing:
            if (_inStage < kReportsLand) return;
            _print(std::string("box game: closed; ") + (game ? "still open" : "gone") + ", win " +
                   std::to_string(_win) + ", chips " +
                   std::to_string(GameManager::getInstance()->getChips()) + ", " +
                   std::to_string(ReveZuVuvuZorAv::owedPaidGames()) + " paid owed");
            // Done is entered before the report runs, so the callback already finds done() true.
            enter(Stage::Done);
            if (_afterGame) _afterGame();
            return;
    }
}

// Does at most one thing a frame. The order of the checks matters: result, question, offer and
// zoom reel lie over the board, and a box must not be tapped while one of them shows.
void AutoplayBoxGame::play(ReveZuVuvuZorAv* game) {
    boxgame::Game& model = game->game;
    if (game->resultLayer()) {
        engine::ui::Button* collect = game->collectButton();
        // The result is taken down once its button can be pressed, so the win is the one being
        // collected.
        if (!collect || !collect->isEnabled()) return;
        _win = int64_t(model.winAmount);
        _played = true;
        _print("box game: the result: " + game->resultUnitsText() + " x " + coins(model.valueUnit) +
               " = " + coins(model.winAmount) + " coins; collected");
        tap(collect);
        return;
    }
    if (game->questionLayer()) {
        if (tap(game->ownBoxBackButton())) _print("box game: left the own box closed");
        return;
    }
    if (game->offerLayer()) {
        if (!game->isBusy || !game->dealButton()) return;
        // Offers are numbered from 1: after two refusals the third is on screen, and a _dealAt of
        // 3 takes it. A _dealAt of 0 matches none. The layer can outlast the tap by some frames,
        // and _offersSeen keeps the same offer from being answered twice.
        int offer = model.offersRefused + 1;
        if (offer <= _offersSeen) return;
        _offersSeen = offer;
        bool deal = offer == _dealAt;
        _print("box game: offer " + std::to_string(offer) + ": " + coins(model.currentOffer) +
               " coins (" + game->offerUnitsText() + " x " + coins(model.valueUnit) +
               "): " + (deal ? "DEAL" : "NO DEAL"));
        tap(deal ? game->dealButton() : game->noDealButton());
        return;
    }
    if (game->zoomNode) {
        // One button both starts and stops the reel. While the spin is pending a tap starts it;
        // after that a single tap stops it, unless the stop is already locked. Clearing
        // _stopPressed at the start readies it for the next box's reel.
        if (game->spinPending) {
            _stopPressed = false;
            tap(game->spinButton());
            return;
        }
        if (!game->stopLocked && !_stopPressed) {
            _stopPressed = true;
            // The zoomed node carries the tag of the box the reel stops on, so the value can be
            // named before the reel rests.
            int tag = game->zoomNode->getTag();
            _print("box game: spun the zoom reel, which stops on the " + boxName(game, tag));
            tap(game->spinButton());
        }
        return;
    }
    // A board in play without an own box after a collected result is a new game. Clearing _played
    // lets the code below choose its boxes in this same frame instead of waiting for the paid
    // page.
    if (_played && game->paidGameInPlay() && !game->isBusy && model.ownBoxTag < 0) {
        _print("box game: another owed paid game starts");
        _played = false;
    }
    if (_played) {
        // The game is over once its board is back under the paid page.
        if (game->paidPage() && !game->isBusy) finish(game, "");
        return;
    }
    if (!game->isBusy) tapNextBox(game);
}

void AutoplayBoxGame::tapNextBox(ReveZuVuvuZorAv* game) {
    boxgame::Game& model = game->game;
    if (model.ownBoxTag < 0) {
        // The positions drawn below index the buttons, so the board must be complete first.
        if (game->boxButtons.size() != size_t(boxgame::kBoxes)) return;
        // The shift drops one of the generator's 32 bits, leaving draws from 0 to 2147483647.
        std::vector<int> positions =
            boxgame::permutation([this] { return uint32_t(_order() >> 1); });
        // Each new board gets its own order and its own count of offers, so nothing of the game
        // before carries over.
        _tagsInOrder.clear();
        for (int position : positions)
            _tagsInOrder.push_back(game->boxButtons[size_t(position)]->getTag());
        _offersSeen = 0;
        _print("box game: chose the own box, number " + std::to_string(positions.front() + 1) +
               " on the board");
        tap(game->boxWithTag(_tagsInOrder.front()));
        return;
    }
    // The list is walked from its start each time, and opened boxes are passed over because they
    // are gone or disabled, so no position has to be kept. With the order 7, 3, 12 and 7 as the
    // own box, 3 is tapped first and 12 once 3 is open.
    for (int tag : _tagsInOrder) {
        engine::ui::Button* box = game->boxWithTag(tag);
        if (!box || !box->isEnabled() || tag == model.ownBoxTag) continue;
        if (model.finalStage()) _print("box game: the final pick opens the other box");
        tap(box);
        return;
    }
}

}  // namespace host
