#include "app/ChipsAccount.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "app/JavaBridge.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/StringFormat.h"
#include "engine/Value.h"
#include "server/ServerData.h"

namespace {

const char* const kChipsKey = "chips";

// "%lld" of the amount, written without the formatter.
std::string amountText(uint64_t amount) {
    std::string text;
    engine::StringFormat::appendDecimal(text, static_cast<long long>(amount));
    return text;
}

// The record may be replaced between two questions; it is looked up every time.
QMUserDefault* record() {
    return QMUserDefault::getInstance();
}

// Only the game's listeners go; the engine's widgets register theirs again on entering.
void stopInput() {
    engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
}

}  // namespace

struct ChipsAccount::Subscription::Slot {
    Listener listener;
    bool active = true;
};

struct ChipsAccount::Subscription::Listeners {
    std::vector<std::shared_ptr<Slot>> slots;
    // Changes not yet told: a listener's own change waits for the one being told.
    std::deque<ChipsChange> pending;
    bool telling = false;
    // Those told the change in hand, kept for its room between changes.
    std::vector<std::shared_ptr<Slot>> told;
};

ChipsAccount::Subscription::Subscription(Subscription&& other) noexcept
    : _listeners(std::move(other._listeners)), _slot(std::move(other._slot)) {}

ChipsAccount::Subscription& ChipsAccount::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        _listeners = std::move(other._listeners);
        _slot = std::move(other._slot);
    }
    return *this;
}

void ChipsAccount::Subscription::reset() {
    if (_slot) _slot->active = false;
    if (std::shared_ptr<Listeners> listeners = _listeners.lock()) {
        auto& slots = listeners->slots;
        slots.erase(std::remove(slots.begin(), slots.end(), _slot), slots.end());
    }
    _listeners.reset();
    _slot.reset();
}

const char* ChipsAccount::sourceName(ChipsSource source) {
    switch (source) {
        case ChipsSource::Set:
            return "set";
        case ChipsSource::Bet:
            return "bet";
        case ChipsSource::Win:
            return "win";
        case ChipsSource::LevelUp:
            return "level-up";
        case ChipsSource::Reward:
            return "reward";
        case ChipsSource::Notification:
            return "notification";
        case ChipsSource::Login:
            return "login";
        case ChipsSource::Collection:
            return "collection";
        case ChipsSource::Purchase:
            return "purchase";
        case ChipsSource::BonusGame:
            return "bonus game";
        case ChipsSource::Feature:
            return "feature";
        case ChipsSource::Jackpot:
            return "jackpot";
        case ChipsSource::Tournament:
            return "tournament";
        case ChipsSource::Reset:
            return "reset";
    }
    return "unknown";
}

ChipsAccount::ChipsAccount() : _listeners(std::make_shared<Subscription::Listeners>()) {}

ChipsAccount::~ChipsAccount() {
    for (const auto& slot : _listeners->slots) slot->active = false;
}

uint64_t ChipsAccount::chips() {
    const uint64_t stored = storedChips();
    if (stored < kCap) return stored;
    ServerData::getInstance()->updateData("system_error", "1", "", "singleincrement");
    setChips(kResetChips, ChipsSource::Reset);
    ServerData::getInstance()->updateData("coins", amountText(chips()), "", "singlereplace");
    stopInput();
    SendMessageWithParams("SystemError", engine::Value());
    return kResetChips;
}

uint64_t ChipsAccount::storedChips() const {
    // Read where it is stored; a missing one is asked for as text, which logs it.
    if (const std::string* text = record()->findStringForKey(kChipsKey))
        return YQUtils::readDigitByDigit(*text);
    return YQUtils::readDigitByDigit(storedText());
}

std::string ChipsAccount::storedText() const {
    return record()->getStringForKey(kChipsKey);
}

bool ChipsAccount::setChips(uint64_t total, ChipsSource source) {
    if (total >= kCap) {
        refuse();
        return false;
    }
    store(current(), total, source);
    return true;
}

bool ChipsAccount::credit(uint64_t amount, ChipsSource source) {
    const uint64_t balance = chips();
    // Tested before adding: a wrapped sum would slip under the cap.
    if (amount >= kCap - balance) {
        refuse();
        return false;
    }
    store(balance, balance + amount, source);
    return true;
}

uint64_t ChipsAccount::debit(uint64_t amount, ChipsSource source) {
    const uint64_t balance = chips();
    const uint64_t taken = std::min(amount, balance);
    store(balance, balance - taken, source);
    return taken;
}

void ChipsAccount::setUncapped(uint64_t total, ChipsSource source) {
    store(current(), total, source);
}

void ChipsAccount::refuse() {
    ServerData::getInstance()->updateData("system_error", "1", "", "singleincrement");
    stopInput();
    SendMessageWithParams("SystemError", engine::Value());
}

ChipsAccount::Subscription ChipsAccount::subscribe(Listener listener) {
    auto slot = std::make_shared<Subscription::Slot>();
    slot->listener = std::move(listener);
    _listeners->slots.push_back(slot);
    return Subscription(_listeners, slot);
}

size_t ChipsAccount::listenerCount() const {
    return _listeners->slots.size();
}

uint64_t ChipsAccount::current() const {
    // A first write logs no missing key: only readers of the chips did before.
    const std::string* text = record()->findStringForKey(kChipsKey);
    return text ? YQUtils::readDigitByDigit(*text) : 0;
}

void ChipsAccount::store(uint64_t before, uint64_t total, ChipsSource source) {
    record()->setStringForKey(kChipsKey, amountText(total));
    if (total == before) return;
    // Two's complement: the difference of any two totals, as a signed amount.
    tell({source, static_cast<int64_t>(total - before), total});
}

void ChipsAccount::tell(const ChipsChange& change) {
    // The account may go while a listener runs (a test tearing the game down); the list
    // stays alive until the last change is told.
    std::shared_ptr<Subscription::Listeners> listeners = _listeners;
    listeners->pending.push_back(change);
    if (listeners->telling) return;
    listeners->telling = true;
    while (!listeners->pending.empty()) {
        const ChipsChange next = listeners->pending.front();
        listeners->pending.pop_front();
        // Only those listening when the change is told; each kept alive while it runs. A
        // change told meanwhile waits in pending, so the list is not refilled under the walk.
        std::vector<std::shared_ptr<Subscription::Slot>>& slots = listeners->told;
        slots = listeners->slots;
        for (const auto& slot : slots) {
            if (slot->active) slot->listener(next);
        }
        slots.clear();
    }
    listeners->telling = false;
}
