#pragma once

#include <functional>
#include <string>

class BuyerCompensateWheel;
class Lobby;
class LottoMiniBonus;

namespace host {

// The lobby's bonus games played as a player plays them, after the coin-store purchase and
// before the machine: the buyers' wheel (its free spin when due, then a paid spin bought
// through the store) and the mega lotto (its free play when due, which turns paid on the spot,
// then the paid play). Each step is printed with the chips, and each credit with the server's
// balance once what the game sent has arrived.
class AutoplayBonuses {
  public:
    using Printer = std::function<void(const std::string& line)>;
    // The server's side of the balance, as text: "coins N" first.
    using ServerBalance = std::function<std::string()>;

    AutoplayBonuses(bool buyersWheel, bool lotto, Printer print, ServerBalance server);

    // Opens the next game; false when none is left.
    bool begin(Lobby* lobby);
    bool busy() const { return _stage != Stage::Idle; }
    void step(Lobby* lobby, double seconds);

  private:
    enum class Stage {
        Idle,
        WheelReady,     // the wheel shows: a spin is pressed
        WheelBuying,    // the paid spin's purchase is under way
        WheelTurning,   // the wheel turns to its result
        WheelCounting,  // the coins fly and the credit follows
        WheelClosing,
        LottoCard,  // the card with its play button is awaited
        LottoBuying,
        LottoDrawing,   // the balls are drawn
        LottoCounting,  // the coins fly; a free play then turns paid
    };
    void enter(Stage stage);
    void stepWheel(Lobby* lobby);
    void stepLotto(Lobby* lobby);
    BuyerCompensateWheel* wheel(Lobby* lobby) const;
    LottoMiniBonus* lotto(Lobby* lobby) const;
    // Nothing left to send or on the wire: the server's balance is the one to compare.
    static bool settled();
    void printBalance(const std::string& what);
    void giveUp(const std::string& why);

    bool _wheelWanted;
    bool _lottoWanted;
    Printer _print;
    ServerBalance _server;
    Stage _stage = Stage::Idle;
    double _inStage = 0;
    bool _paidPlay = false;  // the game in hand is a paid one
    bool _paidDone = false;
    long long _win = 0;  // of the play in hand, kept past the lotto's reset
};

}  // namespace host
