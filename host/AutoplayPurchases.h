#pragma once

#include <functional>
#include <string>

class Lobby;
class PiggyBank;

namespace engine {
class Node;
}

namespace host {

// The success popup's OK under the node, pressed as a player does, with the credit it shows
// and the chips after it printed; false while no popup waits.
bool pressSuccessOk(engine::Node* root, const std::function<void(const std::string&)>& print);

// The autoplay's purchases, made in the lobby as a player makes them: before the spins a
// product from the coin store (its pack tapped, the success popup's OK pressed, the store
// closed), after them the piggy bank the spins filled (opened from the top bar, bought,
// broken by the pig, collected). Each step is printed; a purchase that ends without credit
// is reported and the play goes on.
class AutoplayPurchases {
  public:
    using Printer = std::function<void(const std::string& line)>;

    // product 0: nothing from the coin store.
    AutoplayPurchases(int product, bool piggy, Printer print);

    // Starts the coin-store purchase, or the piggy, in the lobby; false when there is none
    // (left) to make.
    bool beginBuying(Lobby* lobby);
    bool beginPiggy(Lobby* lobby);
    // A purchase is under way; step moves it on after a frame of the given game time.
    bool busy() const { return _stage != Stage::Idle; }
    void step(Lobby* lobby, double seconds);

  private:
    enum class Stage {
        Idle,
        StoreOpen,       // the coin store shows
        StoreBuying,     // its pack was tapped
        StoreClosing,    // credited (or not): the store goes
        PiggyOpen,       // the piggy shows in its offer
        PiggyBuying,     // its break button was tapped
        PiggyBreaking,   // bought: the pig is hit
        PiggyCollecting  // the coins count up to the collect
    };
    void enter(Stage stage);
    // The success popup's OK, when it shows; true when it was pressed.
    bool confirmSuccess(Lobby* lobby);
    // The purchase came to nothing: the busy overlay went and nothing waits for an OK.
    bool endedWithoutCredit() const;
    PiggyBank* piggy(Lobby* lobby) const;
    void closePiggy(Lobby* lobby, const std::string& why);

    int _product;
    bool _piggy;
    Printer _print;
    Stage _stage = Stage::Idle;
    double _inStage = 0;
    bool _bought = false;
    bool _piggyDone = false;
};

}  // namespace host
