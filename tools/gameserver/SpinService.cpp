/*
 * Books one reported spin into the player's record and builds the reply. answer parses all three
 * amounts before it touches the record, so a malformed one gives result 0 with nothing changed.
 * Totals then go through addTo, maxima through raiseTo and the bet's share through fillPiggyBank,
 * all of which read stored amounts with recordAmount. changed tells the caller whether the record
 * was altered.
 */
#include "tools/gameserver/SpinService.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace gameserver {
namespace {

// A part of every bet goes into the piggy bank, up to its capacity.
constexpr json_int_t kPiggyShare = 10;

// Decimal text of a non-negative amount, empty text being 0; false for anything else or one
// beyond 63 bits.
bool amountOf(const std::string& text, json_int_t& out) {
    out = 0;
    if (text.empty()) return true;
    // The largest value, 9223372036854775807, has 19 digits. Any 19 digits fit an unsigned 64-bit
    // number, so the comparison with the maximum below is what refuses those just above it.
    if (text.size() > 19) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || value > uint64_t(std::numeric_limits<json_int_t>::max())) return false;
    out = json_int_t(value);
    return true;
}

json_int_t saturatingAdd(json_int_t a, json_int_t b) {
    json_int_t sum = 0;
    // An overflow in either direction gives the maximum, so this suits amounts that are not
    // negative.
    if (__builtin_add_overflow(a, b, &sum)) return std::numeric_limits<json_int_t>::max();
    return sum;
}

// A record amount held as a number or as its decimal text.
json_int_t recordAmount(const json_t* record, const char* key) {
    // A missing or unreadable amount counts as 0, so totals can start on a record that lacks them.
    const json_t* value = json_object_get(record, key);
    json_int_t out = 0;
    if (json_is_integer(value)) return json_integer_value(value);
    if (json_is_string(value) && amountOf(json_string_value(value), out)) return out;
    return 0;
}

}  // namespace

SpinService::SpinService(int payoutLevel)
    : _payoutLevel(payoutLevel >= 0 && payoutLevel <= 4 ? payoutLevel : 0) {}

JsonRef SpinService::answer(json_t* record, const json_t* body, bool& changed) const {
    changed = false;
    json_int_t coins = 0, bet = 0, win = 0;
    JsonRef reply = JsonRef::object();
    if (!amountOf(JsonRef::text(body, "total_coins"), coins) ||
        !amountOf(JsonRef::text(body, "bet_amount"), bet) ||
        !amountOf(JsonRef::text(body, "win_amount"), win)) {
        json_object_set_new(reply.get(), "result", json_integer(0));
        json_object_set_new(reply.get(), "message", json_string("Amounts are not whole numbers"));
        return reply;
    }
    changed = true;
    // A device that has not read its balance yet reports none; the record keeps its own.
    if (!JsonRef::text(body, "total_coins").empty()) {
        json_object_set_new(record, "coins", json_integer(coins));
        raiseTo(record, "maximum_coins_reached", coins);
    }
    addTo(record, "total_bet_amount", bet);
    addTo(record, "total_win_amount", win);
    addTo(record, "total_games_played", 1);
    if (win > 0) addTo(record, "total_games_win", 1);
    if (JsonRef::text(body, "win_10x") == "1") addTo(record, "win_10x", 1);
    // A spin without a bet leaves the last real bet in place.
    if (bet > 0) json_object_set_new(record, "last_bet_placed", json_integer(bet));
    raiseTo(record, "max_bet_placed", bet);
    raiseTo(record, "maximum_win", win);
    for (const char* key : {"level", "vip_points"}) {
        std::string text = JsonRef::text(body, key);
        json_int_t value = 0;
        // amountOf reads empty text as 0, so without the first test a request that omits "level"
        // would reset it to 0.
        if (!text.empty() && amountOf(text, value))
            json_object_set_new(record, key, json_integer(value));
    }
    JsonRef custom = JsonRef::parse(JsonRef::text(body, "custom_data"));
    // Custom data that does not parse to an object is ignored and the stored one stays; a good one
    // replaces it whole.
    if (custom.isObject()) json_object_set_new(record, "custom_data", custom.release());
    fillPiggyBank(record, bet);
    json_object_set_new(record, "machine_tuning", json_integer(_payoutLevel));

    json_object_set_new(reply.get(), "result", json_integer(1));
    json_object_set_new(reply.get(), "machine_tuning", json_integer(_payoutLevel));
    // The reply shares the record's piggy bank by reference, after the fill above, so it shows the
    // new amount. Without a piggy bank the key is left out.
    json_object_set(reply.get(), "piggy_bank", json_object_get(record, "piggy_bank"));
    return reply;
}

// The total is stored as an integer even if it was text: "40" plus 2 becomes 42.
void SpinService::addTo(json_t* record, const char* key, json_int_t amount) {
    json_object_set_new(record, key,
                        json_integer(saturatingAdd(recordAmount(record, key), amount)));
}

// A missing maximum counts as 0, so a value of 0 does not create the key.
void SpinService::raiseTo(json_t* record, const char* key, json_int_t value) {
    if (value > recordAmount(record, key)) json_object_set_new(record, key, json_integer(value));
}

// The piggy bank keeps its amounts as text, as the game reads them.
void SpinService::fillPiggyBank(json_t* record, json_int_t bet) {
    json_t* piggy = json_object_get(record, "piggy_bank");
    if (!json_is_object(piggy)) return;
    json_int_t most = recordAmount(piggy, "max_coins");
    // A bet of 250 adds 25 and a bet of 9 adds nothing, as the division drops the rest. With 990
    // coins and a max_coins of 1000, the bet of 250 stops at 1000.
    json_int_t coins =
        std::min(most, saturatingAdd(recordAmount(piggy, "coins"), bet / kPiggyShare));
    json_object_set_new(piggy, "coins", json_string(std::to_string(coins).c_str()));
}

}  // namespace gameserver
