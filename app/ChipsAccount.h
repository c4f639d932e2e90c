#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Why the chips changed. Displays do not care; the transcript and the tests tell the credits
// apart by it.
enum class ChipsSource {
    Set,  // a total stored as it stands: a scene writing back its figure, a tool
    Bet,
    Win,
    LevelUp,
    Reward,  // a reward of the running screen: popups, videos, the Java side's reward
    Notification,
    Login,
    Collection,
    Purchase,
    BonusGame,
    Feature,
    Jackpot,
    Tournament,
    Reset,  // a stored total at the cap read back as the reset amount
};

// One change of the chips as the listeners hear it.
struct ChipsChange {
    ChipsSource source;
    int64_t amount;  // the new total less the old one
    uint64_t total;
};

// The one owner of the player's coin balance. The balance lives as "%lld" text under
// "chips" in the player record, which an installed game already holds and tests may set or
// replace: the account reads it back on every question rather than keep a copy that could
// disagree. Every write passes the cap rule, and every change is told to the listeners with
// its source, so the screens that show the chips follow one figure.
class ChipsAccount {
  public:
    using Listener = std::function<void(const ChipsChange&)>;

    static constexpr uint64_t kCap = 1000000000000ULL;
    static constexpr uint64_t kResetChips = 1000000;
    static const char* sourceName(ChipsSource source);

    // Listens while it lives; ends with the account too, so a listener may outlive it.
    class Subscription {
      public:
        Subscription() = default;
        ~Subscription() { reset(); }
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        void reset();

      private:
        friend class ChipsAccount;
        struct Slot;
        struct Listeners;
        Subscription(std::weak_ptr<Listeners> listeners, std::shared_ptr<Slot> slot)
            : _listeners(std::move(listeners)), _slot(std::move(slot)) {}
        std::weak_ptr<Listeners> _listeners;
        std::shared_ptr<Slot> _slot;
    };

    ChipsAccount();
    ~ChipsAccount();

    // The balance. A stored total at or past the cap is reported, the game's input stops,
    // and it reads back as the reset amount, which is stored.
    uint64_t chips();
    // The stored total without the cap test, and the stored text itself ("" when absent).
    uint64_t storedChips() const;
    std::string storedText() const;

    // A total at or past the cap is never stored: it is reported, the game's input stops,
    // the Java side is told, nothing is signalled and false comes back.
    bool setChips(uint64_t total, ChipsSource source);
    bool credit(uint64_t amount, ChipsSource source);
    // Never below 0; the amount taken comes back.
    uint64_t debit(uint64_t amount, ChipsSource source);
    // Without the cap test; the next chips() catches a capped total.
    void setUncapped(uint64_t total, ChipsSource source);
    // The report of a refused total, for callers that test the cap themselves.
    void refuse();

    // A listener added while a change is being told first hears the next one; one removed
    // hears nothing more. Changes made by a listener are told after the current one.
    Subscription subscribe(Listener listener);
    size_t listenerCount() const;

  private:
    // The stored total for a write to compare against, without the cap test.
    uint64_t current() const;
    // Stores total over the balance before, which the caller has just read.
    void store(uint64_t before, uint64_t total, ChipsSource source);
    void tell(const ChipsChange& change);

    std::shared_ptr<Subscription::Listeners> _listeners;
};
