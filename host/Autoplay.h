#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameScene;
class Lobby;

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

namespace host {

class AutoplayInstantDeals;
class AutoplayBoxGame;
class AutoplayGrandWheel;
class AutoplayBonuses;
class AutoplayPurchases;
class LobbyVideoWatch;
class RoundSteps;

// A menu item anywhere under the node: the bet and lobby buttons and the popups' buttons sit
// in menus of their own. Null for a null node.
engine::MenuItem* findItem(engine::Node* node, int tag);

// Plays one machine as a player would, once the player is logged in: accepts the privacy
// popup when it asks, taps the lobby's button of the machine (a machine the list does not
// show, or shows locked or unavailable, ends the play as failed), waits for its pack to
// download, sets the bet with the bet buttons, holds the spin button until auto-spin starts,
// taps it again during the last spin asked for, and goes back to the lobby. There it marks an
// unlocked machine as a favourite and presses the back key. Every spin and the totals are
// reported; the game itself is only looked at after each frame and touched through its
// buttons, so what is played is what a player gets.
class Autoplay {
  public:
    // One settled spin: the stops of every reel of every reel set, their line codes (none
    // when the machine's reel math is not known here), the bet it took, its win, the chips
    // after it and what else came to the chips with it (a level-up's coins).
    struct Spin {
        int number = 0;
        std::vector<int> stops;
        std::vector<int> codes;
        int64_t bet = 0;
        int64_t win = 0;
        int64_t chips = 0;
        int64_t otherCredits = 0;
        // What the machine's feature did in the spin: the steps of its round, named by the
        // machine's describer, or its wheels, free spins and extreme pays.
        std::string steps{};
    };
    struct Totals {
        int spins = 0;
        int hits = 0;
        int64_t bet = 0;
        int64_t won = 0;
        int64_t otherCredits = 0;
        // As fractions; 0 before the first spin.
        double returnToPlayer() const;
        double hitRate() const;
    };
    using Printer = std::function<void(const std::string& line)>;

    Autoplay(int machineCode, int spins, int64_t bet, Printer print);
    ~Autoplay();

    // Before the spins, buys the product from the coin store (0: none); after them, breaks
    // the piggy bank when asked.
    void setPurchases(int product, bool piggy);
    // The instant deals that show in the lobby are closed; the number-th of them (from 1,
    // 0 for none) is bought.
    void setTakeDeal(int number);
    // The paid grand wheel the lobby offers is bought once rather than closed.
    void setBuyPaidWheel(bool buy) { _buyPaidWheel = buy; }
    // Run once the machine's grand wheel is collected and its reports sent.
    void setAfterGrandWheel(std::function<void()> report);
    // After the purchase and before the spins, the lobby's bonus games.
    void setBonuses(std::unique_ptr<AutoplayBonuses> bonuses);
    // Moves the play on as far as the game allows after a frame of the given game time.
    void afterFrame(double seconds);
    // Before the spins, after any purchase, plays the box game in the lobby.
    void setBoxGame(std::unique_ptr<AutoplayBoxGame> boxGame);
    // Run after every frame once the spins asked for are played, until it answers that the
    // player may leave the machine.
    using BeforeLeaving = std::function<bool(GameScene& machine, double seconds)>;
    void setBeforeLeaving(BeforeLeaving step) { _beforeLeaving = std::move(step); }
    // Over: back in the lobby, or given up with the reason printed.
    bool done() const { return _stage == Stage::Done || _stage == Stage::Failed; }
    bool failed() const { return _stage == Stage::Failed; }
    // From the machine's opening until the lobby shows again, and while a bonus game of the
    // lobby is played.
    bool playing() const;
    const Totals& totals() const { return _totals; }
    // The chips as the machine's button was pressed, after the lobby's own credits.
    int64_t chipsAtOpening() const { return _chipsAtOpening; }
    // The latest spins only, so that a long play stays in flat memory; the totals count them
    // all.
    const std::deque<Spin>& spins() const { return _spins; }
    static constexpr size_t kKeptSpins = 1000;
    void setKeptSpins(size_t kept) { _keptSpins = kept; }

    static std::string spinText(const Spin& spin);
    static std::string totalsText(const Totals& totals);

  private:
    enum class Stage {
        WaitingForLobby,
        Opening,
        Loading,
        Betting,
        Holding,
        Spinning,
        Leaving,
        InLobby,
        Done,
        Failed
    };

    // Taps the lobby's button of the machine; false, with the reason printed, when the lobby
    // offers none that opens.
    bool openFromLobby();
    // Presses the privacy popup's accept button; false when no such popup shows.
    bool acceptPrivacy();
    void inLobby();
    // The lobby's popups answered as a player would, the hourly gift collected when ready
    // and the count-ups left to end (AutoplayLobby.cpp); true while the lobby is not free.
    bool answerLobby(Lobby* lobby);
    bool answerLobbyPopup(Lobby* lobby);
    // True once the lobby's popup queue has stood unchanged for a while with nothing of it on
    // screen: it waits for the next lobby, and a player goes on meanwhile.
    bool queueWaits(Lobby* lobby);
    // A purchase of the play moves on instead of the lobby's own business; true meanwhile.
    bool purchasing(Lobby* lobby, double seconds);
    // The offers a machine shows after a spin closed (AutoplayMachinePopups.cpp); true when
    // one was.
    bool answerMachinePopup(GameScene* machine);
    GameScene* machine() const;
    bool lobbyShows() const;
    void waitForLobby();
    void waitForMachine();
    void waitForLoading();
    void setBet();
    void holdSpinButton();
    void followSpins();
    void leave();
    // A tap on the spin button; its release lands on the button only while the reels roll,
    // since a release on the standing machine would spin once more.
    void tapToStopAutoSpin();
    void settled();
    // The totals, after the reason the play ended early if it did; then back to the lobby.
    void endPlay(const std::string& reason);
    void enter(Stage stage);
    void fail(const std::string& reason);

    int _machineCode;
    int _spinsWanted;
    int64_t _bet;
    Printer _print;
    Stage _stage = Stage::WaitingForLobby;
    double _inStage = 0;  // game seconds in the current stage
    bool _wasRolling = false;
    BeforeLeaving _beforeLeaving;
    double _frameSeconds = 0;
    int _spinsStarted = 0;
    int64_t _betOfSpin = 0;
    bool _freeSpin = false;  // the spin started in free spins: no bet, not one of those asked
    int64_t _chips = 0;      // after the last spin
    int64_t _chipsAtOpening = 0;
    bool _machineReady = false;
    int _holdTries = 0;
    bool _holding = false;  // the spin button is held down
    double _leaveAskedAt = -1;
    bool _favouriteMarked = false;
    // Compared only: the lobbies whose gift was taken and whose daily wheel was told.
    Lobby* _giftCollectedIn = nullptr;
    Lobby* _dailyToldIn = nullptr;
    Lobby* _queueWaitToldIn = nullptr;
    // The popup queue as last seen, and the game seconds it has stood so unseen.
    std::vector<int> _stillQueue;
    double _queueStill = 0;
    Totals _totals;
    std::deque<Spin> _spins;
    size_t _keptSpins = kKeptSpins;
    std::unique_ptr<RoundSteps> _steps;  // null: no feature rounds
    std::unique_ptr<AutoplayPurchases> _purchases;  // null: nothing bought
    std::unique_ptr<AutoplayInstantDeals> _instantDeals;
    // null: no box game
    std::unique_ptr<AutoplayBoxGame> _boxGame;
    // Spun once the spins fill it; the paid one is bought in the lobby when asked.
    std::unique_ptr<AutoplayGrandWheel> _grandWheel;
    bool _buyPaidWheel = false;
    std::unique_ptr<AutoplayBonuses> _bonuses;      // null: no bonus games
    // The lobby's free-coins video, watched once before anything is bought.
    std::unique_ptr<LobbyVideoWatch> _video;
};

}  // namespace host
