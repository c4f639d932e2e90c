/*
 * Answers requests about an offer and, on the collect path, pays it out. The record's
 * collected_offers list is the memory that makes an offer pay once: it is checked before a credit
 * and extended after it. Refusals are written into the reply, while the returned string is empty
 * unless crediting failed.
 */
#include "tools/gameserver/OfferCheck.h"

#include "tools/gameserver/CoinCredits.h"
#include "tools/gameserver/JsonRef.h"

namespace gameserver {
namespace {

// The ids of the offers the player collected, kept in the record.
json_t* collectedOffers(json_t* record) {
    // A missing or mistyped list is replaced by an empty one, so the caller can append without a
    // check.
    json_t* list = json_object_get(record, "collected_offers");
    if (!json_is_array(list)) {
        list = json_array();
        json_object_set_new(record, "collected_offers", list);
    }
    return list;
}

bool contains(const json_t* list, const std::string& id) {
    size_t i;
    const json_t* entry;
    json_array_foreach(list, i, entry) {
        if (json_is_string(entry) && id == json_string_value(entry)) return true;
    }
    return false;
}

void refuse(json_t* reply, const char* message) {
    json_object_set_new(reply, "result", json_integer(2));
    json_object_set_new(reply, "message", json_string(message));
}

}  // namespace

std::string OfferCheck::answer(const std::string& path, json_t* record, const json_t* body,
                               json_t* reply) {
    std::string id = JsonRef::text(body, "offer_id");
    if (id.empty()) {
        refuse(reply, "No such offer");
        return std::string();
    }
    json_t* collected = collectedOffers(record);
    if (contains(collected, id)) {
        refuse(reply, "This offer was collected already");
        return std::string();
    }
    // Other paths only report what an uncollected offer is worth, without marking it collected.
    if (path == "game/user/offer/collect") {
        std::string error = CoinCredits::credit(record, std::to_string(kOfferCoins));
        // Leaving here keeps the offer open, since its id is noted only after the coins went in.
        if (!error.empty()) return error;
        json_array_append_new(collected, json_stringn(id.data(), id.size()));
    }
    json_object_set_new(reply, "coins", json_integer(kOfferCoins));
    return std::string();
}

}  // namespace gameserver
