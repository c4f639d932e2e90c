#include "tools/gameserver/PiggyBankReset.h"

#include "tools/gameserver/JsonRef.h"

namespace gameserver {
namespace {

// The purchase-type code of the piggy-bank page.
const char* const kPiggyCode = "5";
// The tier is a ladder price; the game buys the pack its leading number names.
const char* const kFirstProduct = "4.99";
const char* const kFirstCapacity = "3000000";

// A field of the bank as text, or the fallback when it has none.
std::string field(const json_t* bank, const char* key, const char* fallback) {
    std::string value = JsonRef::text(bank, key);
    return value.empty() ? fallback : value;
}

}  // namespace

std::string PiggyBankReset::answer(const std::string&, json_t* record, const json_t* body,
                                   json_t* reply) {
    if (JsonRef::text(body, "is_deal") != kPiggyCode) return "is_deal is not 5";
    const json_t* old = json_object_get(record, "piggy_bank");
    JsonRef bank = JsonRef::object();
    json_object_set_new(bank.get(), "product_id",
                        json_string(field(old, "product_id", kFirstProduct).c_str()));
    json_object_set_new(bank.get(), "coins", json_string("0"));
    json_object_set_new(bank.get(), "max_coins",
                        json_string(field(old, "max_coins", kFirstCapacity).c_str()));
    json_object_set_new(reply, "piggy_bank", json_deep_copy(bank.get()));
    json_object_set_new(record, "piggy_bank", bank.release());
    return std::string();
}

}  // namespace gameserver
