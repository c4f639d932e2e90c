#pragma once

#include <functional>
#include <string>

class InstantDealVar;
class Lobby;

namespace host {

// The autoplay's answer to the lobby's instant deals: each deal that shows is printed and
// closed, except the one whose number (counted from 1 over the session) is to be taken: that
// one is bought through the desktop store, and the success popup's OK closes it.
class AutoplayInstantDeals {
  public:
    using Printer = std::function<void(const std::string& line)>;

    explicit AutoplayInstantDeals(Printer print);

    // 0 buys none.
    void setTakeDeal(int number) { _takeDeal = number; }
    // True while a deal shows over the lobby or its purchase runs.
    bool answer(Lobby* lobby, double seconds);
    int dealsSeen() const { return _seen; }

  private:
    bool followPurchase(Lobby* lobby);

    Printer _print;
    int _takeDeal = 0;
    int _seen = 0;
    // The showing answered last: its deal and that deal's views then, so that the next
    // showing of the series is told apart from the one closing.
    const InstantDealVar* _answeredDeal = nullptr;
    int _answeredViews = -1;
    double _shownFor = 0;
    bool _buying = false;
    double _buyingFor = 0;
};

}  // namespace host
