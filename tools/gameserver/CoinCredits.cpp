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

}  // namespace

// The unlock's column and the paid games' counts live here.
json_t* CoinCredits::dealNoDealColumn(json_t* record) {
    json_t* column = json_object_get(record, "deal_no_deal");
    if (!json_is_object(column)) {
        column = json_object();
        json_object_set_new(record, "deal_no_deal", column);
    }
    return column;
}

namespace {

std::string dealNoDeal(json_t* record, const json_t* body) {
    std::string action = JsonRef::text(body, "action");
    if (action == "PLAY") {
        // A free game has started: the free game is used up, under both of its names.
        json_object_set_new(record, "is_free_deal_no_deal_active", json_false());
        json_object_set_new(CoinCredits::dealNoDealColumn(record), "is_active", json_integer(0));
        return std::string();
    }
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
    std::string type = JsonRef::text(body, "bonus_type");
    if (!isBonusType(type)) return "unknown bonus_type \"" + type + "\"";
    return credit(record, JsonRef::text(body, "coins"));
}

// The paid game's win also comes as the new "coins" total; crediting this as well would count
// it twice whenever the two arrive in the other order.
std::string CoinCredits::recordPaidChips(json_t* record, const std::string& amount) {
    json_int_t chips = 0;
    if (!RecordUpdate::readWholeNumber(amount, chips) || chips < 0)
        return "the chips are not a whole number of 0 or more";
    json_t* column = CoinCredits::dealNoDealColumn(record);
    json_int_t games = json_integer_value(json_object_get(column, "paid_games")) + 1;
    json_object_set_new(column, "paid_games", json_integer(games));
    json_object_set_new(column, "last_paid_chips", json_integer(chips));
    // The game bought is played: it is owed no longer.
    json_int_t owed = json_integer_value(json_object_get(column, "paid_owed"));
    if (owed > 0) json_object_set_new(column, "paid_owed", json_integer(owed - 1));
    return std::string();
}

std::string CoinCredits::credit(json_t* record, const std::string& amount) {
    json_int_t coins = 0;
    if (!RecordUpdate::readWholeNumber(amount, coins) || coins < 0)
        return "the coins are not a whole number of 0 or more";
    json_int_t balance = json_integer_value(json_object_get(record, "coins"));
    if (coins >= kCap - balance) return "the coins would reach the cap";
    balance += coins;
    json_object_set_new(record, "coins", json_integer(balance));
    if (balance > json_integer_value(json_object_get(record, "maximum_coins_reached")))
        json_object_set_new(record, "maximum_coins_reached", json_integer(balance));
    return std::string();
}

}  // namespace gameserver
