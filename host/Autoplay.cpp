/*
 * Plays one machine unattended, from the lobby through a wanted number of spins and back, by
 * pressing the game's own buttons. afterFrame() drives it: each frame runs the step of the current
 * stage, which acts at most a little and then waits for the game to answer in later frames. The
 * usual path is lobby, opening, loading, betting, then holding and spinning in turn, leaving, and
 * the lobby again; fail() ends it early. _inStage is the clock behind the waits, and _chips is the
 * last known balance, against which each settled spin is checked.
 */
#include "host/Autoplay.h"

#include <algorithm>
#include <cstdio>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engine/Director.h"
#include "engine/EventKeyboard.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "host/AutoplayInstantDeals.h"
#include "host/AutoplayBoxGame.h"
#include "host/AutoplayGrandWheel.h"
#include "host/AutoplayBonuses.h"
#include "host/AutoplayPurchases.h"
#include "host/AutoplayTournament.h"
#include "host/LobbyVideoWatch.h"
#include "host/ReelViewSpin.h"
#include "host/RoundSteps.h"
#include "lobby/CustomButton.h"
#include "lobby/FavriteButton.h"
#include "lobby/JXSlidingModule.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/MachineListRules.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "machines/classic_plain/PlainMachineModel.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"

namespace host {
namespace {

using Phase = engine::ui::Widget::TouchEventType;

// The lobby may still be replaced right after the login; it must stand this long first.
constexpr double kLobbySettles = 0.5;
// The machine record is asked for when the loading ends; its bet ladder comes with the reply.
constexpr double kRecordSettles = 1.0;
// The machine's pack may have to come from the asset server first.
constexpr double kOpeningLimit = 60;
// These limits are in seconds and are compared with _inStage, which enter() zeroes and some stages
// zero again on progress.
constexpr double kLoadingLimit = 60;
constexpr double kBettingLimit = 30;
// Auto-spin starts after a hold of 1 s; a hold that starts nothing is let go after this.
constexpr double kHoldLimit = 3;
// The fifth hold in a row that starts no auto-spin ends the run.
constexpr int kHoldTries = 5;
constexpr double kLeavingLimit = 30;
// The least time between two presses of the machine's back button while leaving.
constexpr double kLobbyButtonWait = 1;
// Past this, a wait of the machine with no spin starting is taken as a game that hangs.
constexpr double kSpinLimit = 120;
// A prize wheel's layer and its button, pressed once the wheel shows, as a player does.
constexpr int kWheelLayerTag = 2311;
constexpr int kWheelButtonTag = 2214;

// Why the machine's buttons take no press now; empty when they do.
std::string blocked() {
    // Without a running application nothing counts as blocking. A scene change is named before a
    // popup when both hold.
    GameApplication* app = GameApplication::running();
    if (app && app->getChangingScene()) return "the scene change never ended";
    if (app && app->getshowingScreen()) return "a popup stays open";
    return "";
}

bool popupOrSceneChange() {
    return !blocked().empty();
}

std::string ladderText(const std::vector<int>& ladder) {
    std::string text;
    for (int rung : ladder) text += (text.empty() ? "" : ", ") + std::to_string(rung);
    return text;
}

// The lobby's bars and slides as the player sees them, by their buttons' tags.
std::string lobbyText(Lobby* lobby) {
    // A missing menu gives an empty text, so its brackets print empty; hidden items are left out.
    auto tags = [](engine::Node* menu) {
        std::string text;
        if (!menu) return text;
        for (engine::Node* item : menu->getChildren()) {
            if (item->isVisible())
                text += (text.empty() ? "" : " ") + std::to_string(item->getTag());
        }
        return text;
    };
    std::string text = "lobby bars: top [" + tags(lobby->topBar ? lobby->topBar->menu : nullptr) +
                       "], bottom [" + tags(lobby->bottomMenu) + "]";
    if (lobby->carousel && lobby->carousel->pageView)
        text += ", slides " + std::to_string(lobby->carousel->pageView->getItems().size());
    return text;
}

Lobby* runningLobby() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Null while no scene runs, and also when the tagged child is not a Lobby.
    return scene ? dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)) : nullptr;
}

}  // namespace

engine::MenuItem* findItem(engine::Node* node, int tag) {
    return engine::MenuItem::findBelow(node, tag);
}

double Autoplay::Totals::returnToPlayer() const {
    // Wins of free spins count here though they add no bet. With 2000 bet and 1900 won this gives
    // 0.95, printed as 95.00%; with nothing bet it is 0, not a division by zero.
    return bet > 0 ? double(won) / double(bet) : 0;
}

double Autoplay::Totals::hitRate() const {
    return spins > 0 ? double(hits) / double(spins) : 0;
}

// The helpers are given _print, not print, which has been moved from by then. Members initialise
// in their declaration order, so _print has to stay declared before them. At least one spin is
// always wanted, and a bet of 0 keeps the bet the machine opens with.
Autoplay::Autoplay(int machineCode, int spins, int64_t bet, Printer print)
    : _machineCode(machineCode),
      _spinsWanted(std::max(spins, 1)),
      _bet(bet),
      _print(std::move(print)),
      _steps(RoundSteps::forMachine(machineCode)),
      _instantDeals(std::make_unique<AutoplayInstantDeals>(_print)),
      _grandWheel(std::make_unique<AutoplayGrandWheel>(_print)),
      _video(std::make_unique<LobbyVideoWatch>(_print)) {}

// Defined here because deleting through a unique_ptr needs the complete helper types, which this
// file includes.
Autoplay::~Autoplay() = default;

void Autoplay::setTakeDeal(int number) {
    _instantDeals->setTakeDeal(number);
}

void Autoplay::setAfterGrandWheel(std::function<void()> report) {
    _grandWheel->setAfterCollection(std::move(report));
}

// Purchases, the box game and the bonuses are optional: without their setter the pointer stays
// null, and the stages skip them.
void Autoplay::setPurchases(int product, bool piggy) {
    _purchases = std::make_unique<AutoplayPurchases>(product, piggy, _print);
}

void Autoplay::setBoxGame(std::unique_ptr<AutoplayBoxGame> boxGame) {
    _boxGame = std::move(boxGame);
}

void Autoplay::setBonuses(std::unique_ptr<AutoplayBonuses> bonuses) {
    _bonuses = std::move(bonuses);
}

// Gives the frame to a bonus game or purchase already under way, the bonuses first. True means the
// frame is used up and the caller must return. The clock is zeroed with each step, so the lobby
// has to settle afresh after the last one.
bool Autoplay::purchasing(Lobby* lobby, double seconds) {
    if (_bonuses && lobby && lobby->isBuilt() && _bonuses->busy()) {
        _bonuses->step(lobby, seconds);
        _inStage = 0;
        return true;
    }
    if (!_purchases || !lobby || !lobby->isBuilt() || !_purchases->busy()) return false;
    _purchases->step(lobby, seconds);
    _inStage = 0;
    return true;
}

// True means the button was pressed in this frame; the caller then starts the settling wait again.
bool Autoplay::acceptPrivacy() {
    Lobby* lobby = runningLobby();
    engine::Node* popup = lobby ? lobby->getChildByTag(POPUP_PRIVACY_POLICY) : nullptr;
    engine::MenuItem* accept = engine::MenuItem::findBelow(popup, PRIVACY_ACCEPT_TAG);
    if (!accept) return false;
    _print("the privacy popup asks: accepted");
    accept->activate();
    return true;
}

// False means fail() has already set the stage to Failed, so the caller must not enter another
// stage over it.
bool Autoplay::openFromLobby() {
    Lobby* lobby = runningLobby();
    CustomButton* button = lobby ? lobby->buttonOf(_machineCode) : nullptr;
    const std::string code = std::to_string(_machineCode);
    if (!button) {
        fail("machine " + code + " is not listed in the lobby");
        return false;
    }
    using Outcome = MachineReleaseRules::Outcome;
    switch (button->releaseOutcome()) {
        case Outcome::Locked:
            fail("machine " + code + " is locked in the lobby");
            return false;
        case Outcome::Unavailable:
            fail("machine " + code + " is unavailable in this version");
            return false;
        // A download does not stop the run: the same press follows, and kOpeningLimit leaves time
        // for the pack.
        case Outcome::StartDownload:
            _print("machine " + code + " downloads its pack first");
            break;
        default:
            break;
    }
    // A tap needs both phases; the ENDED one also fires the click listener.
    button->dispatchTouchEvent(Phase::BEGAN);
    button->dispatchTouchEvent(Phase::ENDED);
    return true;
}

bool Autoplay::playing() const {
    // A bonus game in the lobby prints its own steps, as a machine does.
    if (_bonuses && _bonuses->busy()) return true;
    return _stage != Stage::WaitingForLobby && _stage != Stage::InLobby && !done();
}

GameScene* Autoplay::machine() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Untagged while it loads: the layer is found by its class.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<GameScene*>(child)) return found;
    }
    return nullptr;
}

bool Autoplay::lobbyShows() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A scene that holds a machine does not count as the lobby, even if it has a child with the
    // lobby's tag.
    return scene && scene->getChildByTag(LOBBY_LAYER_TAG) && !machine();
}

void Autoplay::afterFrame(double seconds) {
    // The clock moves before the stage runs, so a stage entered in the last frame already sees
    // this frame's time.
    _inStage += seconds;
    _frameSeconds = seconds;
    switch (_stage) {
        case Stage::WaitingForLobby:
            return waitForLobby();
        case Stage::Opening:
            return waitForMachine();
        case Stage::Loading:
            return waitForLoading();
        case Stage::Betting:
            return setBet();
        case Stage::Holding:
            // Spins are followed while holding too, since the first spin can start before
            // auto-spin is seen to be on. The stage is checked again because followSpins() may
            // have failed, and a failed run must not press the button.
            followSpins();
            if (_stage == Stage::Holding) holdSpinButton();
            return;
        case Stage::Spinning:
            return followSpins();
        case Stage::Leaving:
            return leave();
        case Stage::InLobby:
            return inLobby();
        case Stage::Done:
        case Stage::Failed:
            return;
    }
}

// Entering the current stage again is allowed and restarts its clock, which holdSpinButton() uses
// between tries.
void Autoplay::enter(Stage stage) {
    _stage = stage;
    _inStage = 0;
}

void Autoplay::fail(const std::string& reason) {
    _print("stopped: " + reason);
    enter(Stage::Failed);
}

// Runs in a fixed order: errands under way, then the lobby's own popups, then the settling wait,
// then new errands, and the machine last. Whatever needs attention zeroes the clock, so the lobby
// must stay quiet for kLobbySettles before anything new begins.
void Autoplay::waitForLobby() {
    // The on-boarding's welcome opens the machine it offers by itself.
    if (machine() && machine()->machineCode == _machineCode) {
        _print("machine " + std::to_string(_machineCode) + " opened by itself");
        _chipsAtOpening = int64_t(GameManager::getInstance()->getChips());
        return enter(Stage::Loading);
    }
    if (!ServerData::getInstance()->isLoggedIn || !lobbyShows()) {
        _inStage = 0;
        return;
    }
    if (acceptPrivacy()) {
        _inStage = 0;
        return;
    }
    Lobby* lobby = runningLobby();
    if (purchasing(lobby, _frameSeconds)) return;
    if (_boxGame && _boxGame->busy() && lobby) {
        _boxGame->step(lobby, _frameSeconds);
        _inStage = 0;
        return;
    }
    if (_video->busy()) {
        _video->step(lobby, _frameSeconds);
        _inStage = 0;
        return;
    }
    if (!lobby || !lobby->isBuilt() || answerLobby(lobby)) {
        _inStage = 0;
        return;
    }
    if (_inStage < kLobbySettles) return;
    // Errands start one at a time: a begin() that returns true takes the frame, and the busy
    // checks above carry that errand on in later frames. The machine is opened only when none of
    // them has anything left to begin.
    if (_video->begin(lobby)) return;
    if (_purchases && _purchases->beginBuying(lobby)) return;
    if (_boxGame && _boxGame->begin(lobby)) return;
    if (_bonuses && _bonuses->begin(lobby)) return;
    _print(lobbyText(lobby));
    const char* name = GameScene::machineFolderName(_machineCode);
    _print("opening machine " + std::to_string(_machineCode) + " (" + (name ? name : "?") +
           ") from the lobby");
    _chipsAtOpening = int64_t(GameManager::getInstance()->getChips());
    if (openFromLobby()) enter(Stage::Opening);
}

void Autoplay::waitForMachine() {
    // The layer is enough here, even while it still loads; the next stage waits for it to be
    // usable. The factory check below only adds a cause to the message.
    if (machine()) return enter(Stage::Loading);
    if (_inStage > kOpeningLimit) {
        fail("machine " + std::to_string(_machineCode) + " did not open" +
             (CustomButton::hasScene(_machineCode) ? "" : ": the factory has no scene"));
    }
}

void Autoplay::waitForLoading() {
    GameScene* m = machine();
    if (!m) return fail("the machine closed while it loaded");
    bool ready =
        !m->isLoading && m->getTag() == MACHINE_LAYER_TAG && m->spinButton && !m->betRange.empty();
    if (!ready) {
        if (_inStage > kLoadingLimit) fail("the machine did not finish loading");
        return;
    }
    // The stage clock counts from the first ready frame on.
    if (!_machineReady) {
        _machineReady = true;
        _inStage = 0;
        return;
    }
    if (_inStage < kRecordSettles) return;
    // The opening balance is the base from which settled() works out the first spin's other
    // credits.
    _chips = int64_t(m->getTotalScore());
    _print("machine open: bet " + std::to_string(m->currentBet) + " of " + ladderText(m->betRange) +
           ", chips " + std::to_string(m->getTotalScore()));
    enter(Stage::Betting);
}

// Presses at most one bet button per frame and looks at the resulting bet in the next, until it
// equals the wanted one. A bet that is missing from the ladder or locked fails at once instead of
// waiting for the limit.
void Autoplay::setBet() {
    GameScene* m = machine();
    if (!m) return fail("the machine closed");
    if (_bet == 0 || m->currentBet == _bet) {
        _print("playing " + std::to_string(_spinsWanted) + " spins at bet " +
               std::to_string(m->currentBet));
        return enter(Stage::Holding);
    }
    auto rung = std::find(m->betRange.begin(), m->betRange.end(), _bet);
    if (rung == m->betRange.end())
        return fail("bet " + std::to_string(_bet) + " is not on the machine's ladder (" +
                    ladderText(m->betRange) + ")");
    int target = int(rung - m->betRange.begin());
    // On a ladder of 10, 20, 50, 100 with 20 set and 100 wanted, the target index 3 is above 1, so
    // the up button is pressed. The lock is checked only on the way up.
    bool up = target > m->currentBetIndex();
    if (up && !m->isCheckUnlockBet(int(_bet)))
        return fail("bet " + std::to_string(_bet) + " is locked at this level");
    if (_inStage > kBettingLimit)
        return fail("the bet buttons did not reach " + std::to_string(_bet));
    // A press is put off while a popup, a scene change or rolling reels stand in its way; the
    // limit above keeps counting meanwhile.
    if (popupOrSceneChange() || m->isRolling) return;
    engine::MenuItem* button =
        engine::MenuItem::findBelow(m, up ? BET_UP_BUTTON_TAG : BET_DOWN_BUTTON_TAG);
    if (!button) return fail("the machine shows no bet buttons");
    button->activate();
}

// Spreads one long press over many frames: BEGAN goes out once, and the button then stays held
// until the machine reports auto-spin or kHoldLimit passes. _holding remembers that the finger is
// down, so that it is released exactly once.
void Autoplay::holdSpinButton() {
    GameScene* m = machine();
    if (!m || !m->spinButton) return fail("the machine has no spin button");
    if (m->isAutoSpinning) {
        // The release of the hold that switched auto-spin on spins nothing more.
        _holding = false;
        m->spinButton->dispatchTouchEvent(Phase::ENDED);
        return enter(Stage::Spinning);
    }
    if (m->isRolling || ReelViewSpin::busy(m)) return;
    if (popupOrSceneChange()) {
        // An answered popup uses up the frame. One that cannot be answered is waited for until
        // kSpinLimit, and blocked() then gives the reason.
        if (answerMachinePopup(m)) return;
        if (_inStage > kSpinLimit) fail("the spin button takes no press: " + blocked());
        return;
    }
    if (!_holding) {
        _holding = true;
        // The hold is timed from the press, not from the moment the stage was entered.
        _inStage = 0;
        m->spinButton->dispatchTouchEvent(Phase::BEGAN);
        return;
    }
    if (_inStage < kHoldLimit) return;
    _holding = false;
    // CANCELED lets go without the click that ENDED would bring. Too few chips end the play
    // normally; otherwise the hold is tried again.
    m->spinButton->dispatchTouchEvent(Phase::CANCELED);
    if (!m->coinsCoverSpin()) return endPlay("the chips do not cover the bet");
    if (++_holdTries >= kHoldTries) return fail("holding the spin button starts no auto-spin");
    enter(Stage::Holding);
}

// Recognises spins by comparing this frame's rolling state with the last one's: a change to
// rolling starts a spin, and a change back settles it. It therefore has to run every frame while
// spins are possible, or a short spin could be missed.
void Autoplay::followSpins() {
    GameScene* m = machine();
    if (!m) return fail("the machine closed while it played");
    // A feature round runs from the bet to its end, whatever the reels do in between.
    bool rolling = m->isRolling || (_steps && _steps->roundRunning(*m));
    if (rolling && _steps) _steps->watch(*m);
    // The wheel button is pressed only with no popup or scene change in front; when the layer or
    // its button is absent, nothing happens.
    if (rolling && !popupOrSceneChange()) {
        if (engine::MenuItem* wheel =
                engine::MenuItem::findBelow(m->getChildByTag(kWheelLayerTag), kWheelButtonTag))
            wheel->activate();
    }
    if (rolling && !_wasRolling) {
        // A free spin stakes nothing and does not count towards the wanted spins. Both facts are
        // noted at the start because settled() needs them at the end. The clock restarts here, so
        // kSpinLimit measures the time since the last spin began.
        _freeSpin = ReelViewSpin::freeSpin(m);
        if (!_freeSpin) ++_spinsStarted;
        _betOfSpin = _freeSpin ? 0 : ReelViewSpin::stake(m);
        _inStage = 0;
    } else if (!rolling && _wasRolling) {
        settled();
    }
    _wasRolling = rolling;
    // A jackpot view or a tier popup waits for its collect button, as for a player.
    ReelViewSpin::collectTier(m);
    // Runs after settled(), so these credits stay out of the spin's own record. Moving _chips
    // along keeps the next spin from counting them again: with 5000 chips, a jackpot of 1000 adds
    // 1000 to the other credits and makes 6000 the new base.
    if (!rolling) {
        if (int64_t jackpot = ReelViewSpin::collectJackpot(m)) {
            _print("jackpot collected: " + std::to_string(jackpot));
            _chips = int64_t(m->getTotalScore());
            _totals.otherCredits += jackpot;
        }
        std::string prize = collectTournamentPrize(m);
        if (!prize.empty()) {
            _print(prize);
            int64_t chips = int64_t(m->getTotalScore());
            _totals.otherCredits += chips - _chips;
            _chips = chips;
        }
    }
    // While the button is still being held, following ends here; stopping auto-spin and ending the
    // play belong to Spinning.
    if (_stage != Stage::Spinning) return;

    if (m->isAutoSpinning) {
        // Counts started spins, not settled ones, so the tap comes while the last wanted spin
        // still rolls. Waiting for it to settle could let auto-spin begin one too many. The tap
        // repeats each frame until auto-spin is off.
        if (_spinsStarted >= _spinsWanted) tapToStopAutoSpin();
        if (_inStage > kSpinLimit)
            fail("no spin started for " + std::to_string(int(kSpinLimit)) + " s");
        return;
    }
    if (rolling || ReelViewSpin::busy(m)) return;
    // Here settled spins count, so the last one is in the totals. The grand wheel and then the
    // _beforeLeaving hook may each return false to keep the machine open for another frame.
    if (_totals.spins >= _spinsWanted) {
        if (!_grandWheel->afterSpins(*m, _frameSeconds)) return;
        if (_beforeLeaving && !_beforeLeaving(*m, _frameSeconds)) return;
        return endPlay("");
    }
    // Auto-spin ended by itself: the chips ran out, or the game stopped it for a jackpot.
    if (!m->coinsCoverSpin())
        return endPlay("the chips ran out after " + std::to_string(_totals.spins) + " spins");
    // Auto-spin did start this time, so the earlier failed holds are forgotten before the button
    // is held again.
    _holdTries = 0;
    enter(Stage::Holding);
}

// The ordinary end of play, also when the chips run out: the totals are printed and the machine is
// left, whereas fail() stops on the spot. An empty reason prints nothing.
void Autoplay::endPlay(const std::string& reason) {
    if (!reason.empty()) _print(reason);
    _print(totalsText(_totals));
    enter(Stage::Leaving);
}

void Autoplay::tapToStopAutoSpin() {
    GameScene* m = machine();
    if (popupOrSceneChange()) return;
    m->spinButton->dispatchTouchEvent(Phase::BEGAN);
    // Between spins the touch is cancelled, since ENDED would also click the spin button.
    m->spinButton->dispatchTouchEvent(m->isRolling ? Phase::ENDED : Phase::CANCELED);
}

// Turns the spin that just stopped into a record, adds it to the totals and prints it. It must run
// once per spin and before _chips is changed for anything else, because the other credits come
// from the difference to the old balance.
void Autoplay::settled() {
    GameScene* m = machine();
    const PlainMachineModel* model = PlainMachineModel::find(_machineCode);
    // A machine without a plain model is read as 3 reels on each of its slots, with at least one
    // slot.
    int reels = model ? model->reelCount : 3;
    int screens = model ? model->screens : std::max(m->totalSlots, 1);
    Spin spin;
    // Free spins carry the number of the paid spin before them: after 4 paid spins the next paid
    // one is 5, and free spins that follow it are 5 as well.
    spin.number = _totals.spins + (_freeSpin ? 0 : 1);
    // Bounded by the size of resultStops too, so a large reel count cannot read past the array.
    // The codes below are worked out only if no stop was cut off.
    for (int i = 0; i < reels * screens && i < int(sizeof m->resultStops / sizeof(int)); ++i)
        spin.stops.push_back(m->resultStops[i]);
    if (model && int(spin.stops.size()) == reels * screens) {
        spin.codes.resize(spin.stops.size());
        for (int s = 0; s < screens; ++s) {
            bool onStrip = true;
            for (int r = 0; r < reels; ++r) {
                // Stops lie screen after screen: with 3 reels, reel 2 of screen 1 is at 1 * 3 + 2
                // = 5. A screen with a stop outside its strip is not looked up and keeps zeros as
                // its codes.
                int stop = spin.stops[size_t(s * reels + r)];
                onStrip = onStrip && stop >= 0 && stop < model->reels[r].stops;
            }
            if (onStrip)
                model->codesAt(&spin.stops[size_t(s * reels)], &spin.codes[size_t(s * reels)]);
        }
    }
    spin.bet = _betOfSpin;
    if (_steps) spin.steps = _steps->take(*m);
    spin.win = int64_t(_steps ? _steps->roundWin(*m) : m->getCurrentWin());
    // For the machines ReelViewSpin handles, its own stops, codes, win and features replace those
    // gathered above.
    if (ReelViewSpin::handles(_machineCode)) {
        spin.stops.clear();
        spin.codes.clear();
        ReelViewSpin::read(m, spin.stops, spin.codes);
        spin.win = ReelViewSpin::credited(m);
        spin.steps = ReelViewSpin::features(m, _freeSpin);
    }
    spin.chips = int64_t(m->getTotalScore());
    // What the balance gained beyond bet and win. From 10000 chips, a bet of 100 and a win of 250
    // should leave 10150; if the machine shows 10650, the other credits are 500. The base is
    // replaced on the next line, so the order matters.
    spin.otherCredits = spin.chips - (_chips - spin.bet + spin.win);
    _chips = spin.chips;
    _totals.otherCredits += spin.otherCredits;
    _totals.spins += _freeSpin ? 0 : 1;
    _totals.hits += spin.win > 0;
    _totals.bet += spin.bet;
    _totals.won += spin.win;
    _print(spinText(spin));
    _grandWheel->afterSpin(*m);
    std::string panel = tournamentPanelText(GameApplication::running());
    if (!panel.empty()) _print(panel);
    _spins.push_back(std::move(spin));
    while (_spins.size() > _keptSpins) _spins.pop_front();
}

// Waits until the machine is gone and the lobby shows, pressing the back button as often as
// needed. The clock is not zeroed between presses, so kLeavingLimit covers the whole way out.
void Autoplay::leave() {
    GameScene* m = machine();
    if (!m) {
        if (!lobbyShows()) {
            if (_inStage > kLeavingLimit) fail("the lobby did not show again");
            return;
        }
        _print("back in the lobby");
        return enter(Stage::InLobby);
    }
    if (_inStage > kLeavingLimit) return fail("the machine did not close");
    // The last win counts up first, as it would before a player's finger reaches the button.
    if (m->isRolling || m->isWinCounting() || ReelViewSpin::busy(m)) return;
    // The top bar's back button, as a player leaves; pressed again while a popup held it.
    if (_leaveAskedAt >= 0 && _inStage - _leaveAskedAt < kLobbyButtonWait) return;
    // The time is on the stage's clock, and a negative value means not pressed yet. After a press
    // at 2.0 s the next one comes no earlier than 3.0 s.
    _leaveAskedAt = _inStage;
    engine::MenuItem* button = engine::MenuItem::findBelow(m->topBar, LOBBY_BUTTON_TAG);
    if (!button) return fail("the machine's top bar has no back button");
    button->activate();
}

// Back in the lobby: the list again, a favourite marked, and the back key.
void Autoplay::inLobby() {
    Lobby* lobby = runningLobby();
    if (purchasing(lobby, _frameSeconds)) return;
    // Answering a popup does not zero the clock here, so a lobby that keeps asking runs into
    // kLeavingLimit.
    if (!lobby || !lobby->isBuilt() || answerLobby(lobby)) {
        if (_inStage > kLeavingLimit) fail("the lobby did not build again");
        return;
    }
    if (_inStage < kLobbySettles) return;
    if (_purchases && _purchases->beginPiggy(lobby)) return;
    if (!lobby->machineButtons.empty()) {
        CustomButton* first = lobby->machineButtons.front();
        _print("last played: " + std::to_string(first->getiCode()) +
               (first->getiCode() == _machineCode ? "" : " (not the machine played)"));
    }
    if (!_favouriteMarked) {
        _favouriteMarked = true;
        for (CustomButton* button : lobby->machineButtons) {
            auto* toggle =
                dynamic_cast<FavriteButton*>(button->getChildByTag(FAVOURITE_TOGGLE_TAG));
            // Takes the first machine that passes all these tests; if none does, the run goes on
            // without marking one.
            if (button->isLocked() || !toggle || toggle->getenable() || toggle->getisDownloadble())
                continue;
            toggle->dispatchTouchEvent(Phase::BEGAN);
            toggle->dispatchTouchEvent(Phase::ENDED);
            _print("marked machine " + std::to_string(button->getiCode()) + " as a favourite");
            break;
        }
    }
    _print("pressing the back key");
    // The key handler is called directly, with no event. The run counts as done whatever the lobby
    // does with the key.
    lobby->onKeyReleased(engine::KeyCode::KEY_BACK, nullptr);
    enter(Stage::Done);
}

// Gives one line such as "spin 5: stops 3 17 8, bet 100, win 250, chips 10150". The line codes,
// feature steps and other credits appear only when there are any.
std::string Autoplay::spinText(const Spin& spin) {
    std::string text = "spin " + std::to_string(spin.number) + ": stops";
    for (int stop : spin.stops) text += " " + std::to_string(stop);
    if (!spin.codes.empty()) {
        text += ", line";
        for (int code : spin.codes) text += " " + std::to_string(code);
    }
    if (!spin.steps.empty()) text += ", " + spin.steps;
    text += ", bet " + std::to_string(spin.bet) + ", win " + std::to_string(spin.win) + ", chips " +
            std::to_string(spin.chips);
    if (spin.otherCredits != 0)
        text += " (other credits " + std::to_string(spin.otherCredits) + ")";
    return text;
}

std::string Autoplay::totalsText(const Totals& totals) {
    char text[200];
    // The casts match %lld, as int64_t is a plain long on some platforms. With 20 spins and 5 wins
    // the hit rate prints as 25.00%.
    std::snprintf(text, sizeof text,
                  "totals: %d spins, bet %lld, won %lld, return to player %.2f%%, hit rate %.2f%% "
                  "(%d wins), other credits %lld",
                  totals.spins, static_cast<long long>(totals.bet),
                  static_cast<long long>(totals.won), 100 * totals.returnToPlayer(),
                  100 * totals.hitRate(), totals.hits, static_cast<long long>(totals.otherCredits));
    return text;
}

}  // namespace host
