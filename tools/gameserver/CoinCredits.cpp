/*
 * Applies coin requests to a player's record, choosing by path between the deal page, paid chips
 * and the timed or bell bonuses. Free wins and bonuses raise the balance, while paid chips go only
 * into a separate running total. Each handler returns an empty string on success or the reason for
 * a refusal, and checks its input before it changes the record.
 */
#include "tools/gameserver/CoinCredits.h"

#include "tools/gameserver/JsonRef.h"
#include "tools/gameserver/RecordUpdate.h"

namespace gameserver {
namespace {

const char* const kBonusTypes[] = {"hourly_bonus", "daily_bonus", "daily_bell_bonus",
                                   "megacash_ball"};
// The purchase-type code of the deal-or-no-deal page.
const char* const kDealNoDealCode = "13";

bool isBonusType(const std::string& type) {
    for (const char* known : kBonusTypes)
        if (type == known) return true;
    return false;
}

std::string dealNoDeal(json_t* record, const json_t* body) {
    std::string action = JsonRef::text(body, "action");
    if (action == "PLAY") {
        // A free game has started: today's free game is used up.
        json_object_set_new(record, "is_free_deal_no_deal_active", json_false());
        return std::string();
    }
    // Only a collection pays, through the same checks as a bonus.
    if (action != "COLLECT") return "unknown action \"" + action + "\"";
    return CoinCredits::credit(record, JsonRef::text(body, "coins"));
}

}  // namespace

std::string CoinCredits::answer(const std::string& path, json_t* record, const json_t* body,
                                json_t*) {
    if (path == "game/user/deal_no_deal/index") return dealNoDeal(record, body);
    if (path == "update/inapp_chips") {
        if (JsonRef::text(body, "is_deal") != kDealNoDealCode) return "is_deal is not 13";
        return recordPaidChips(record, JsonRef::text(body, "chips"));
    }
    // Any path not matched above is handled as a bonus, so the caller decides which paths get
    // here.
    std::string type = JsonRef::text(body, "bonus_type");
    if (!isBonusType(type)) return "unknown bonus_type \"" + type + "\"";
    return credit(record, JsonRef::text(body, "coins"));
}

std::string CoinCredits::credit(json_t* record, const std::string& amount) {
    json_int_t coins = 0;
    if (!RecordUpdate::readWholeNumber(amount, coins) || coins < 0)
        return "the coins are not a whole number of 0 or more";
    // A record without a balance counts as 0.
    json_int_t balance = json_integer_value(json_object_get(record, "coins"));
    // Compares with the room left instead of adding first, so a huge amount cannot overflow the
    // sum. Reaching the cap is refused as well: with a cap of 100 and a balance of 90, 9 passes
    // and 10 does not.
    if (coins >= kCap - balance) return "the coins would reach the cap";
    balance += coins;
    json_object_set_new(record, "coins", json_integer(balance));
    // The maximum only ever rises here; a missing one counts as 0.
    if (balance > json_integer_value(json_object_get(record, "maximum_coins_reached")))
        json_object_set_new(record, "maximum_coins_reached", json_integer(balance));
    return std::string();
}

// The "coins" total the game sends beside it already holds the paid game's win: crediting both
// would count the win twice whenever the two arrive the other way round.
std::string CoinCredits::recordPaidChips(json_t* record, const std::string& amount) {
    json_int_t chips = 0;
    if (!RecordUpdate::readWholeNumber(amount, chips) || chips < 0)
        return "the chips are not a whole number of 0 or more";
    json_int_t total = json_integer_value(json_object_get(record, kPaidChipsKey));
    // Adds to what earlier requests recorded, starting from 0, and leaves the balance alone.
    json_object_set_new(record, kPaidChipsKey, json_integer(total + chips));
    return std::string();
}

}  // namespace gameserver
