/*
 * Looks up the one handler whose table path equals the request's and commits the record change
 * only when that handler reports no error. handles() and answer() share the table, so a path that
 * passes the first always finds its handler in the second.
 */
#include "tools/gameserver/FeatureRequests.h"

#include "tools/gameserver/ChallengeRecord.h"
#include "tools/gameserver/CoinCredits.h"
#include "tools/gameserver/JsonRef.h"
#include "tools/gameserver/OfferCheck.h"
#include "tools/gameserver/PiggyBankReset.h"
#include "tools/gameserver/StoreCounts.h"

namespace gameserver {
namespace {

using Handler = std::string (*)(const std::string& path, json_t* record, const json_t* body,
                                json_t* reply);

struct Route {
    const char* path;
    Handler handler;
};

// Paths are matched whole, case included; a class that serves several entries is given the path to
// tell them apart.
const Route kRoutes[] = {
    {"game_user/bonus/collect", CoinCredits::answer},
    {"game/user/deal_no_deal/index", CoinCredits::answer},
    {"update/inapp_chips", CoinCredits::answer},
    {"game_user/daily_challenge", ChallengeRecord::answer},
    {"game/user/piggy_bank/init", PiggyBankReset::answer},
    {"game/user/offer/verify", OfferCheck::answer},
    {"game/user/offer/collect", OfferCheck::answer},
    {"game_user/instant_deal", StoreCounts::answer},
    {"game_user/deal", StoreCounts::answer},
    {"game/user/promotional-ad", StoreCounts::answer},
};

Handler handlerOf(const std::string& path) {
    for (const Route& route : kRoutes)
        if (path == route.path) return route.handler;
    return nullptr;
}

}  // namespace

bool FeatureRequests::handles(const std::string& path) {
    return handlerOf(path) != nullptr;
}

std::string FeatureRequests::answer(const std::string& path, json_t* record, const json_t* body,
                                    json_t* reply) {
    Handler handler = handlerOf(path);
    if (!handler) return "\"" + path + "\" is not a feature request";
    // The handlers change a copy, so that a refusal half way leaves nothing behind.
    JsonRef copy(json_deep_copy(record));
    std::string error = handler(path, copy.get(), body, reply);
    if (!error.empty()) return error;
    // Emptied and refilled in place, because the caller's player still owns this very object.
    // Clearing first lets a key the handler removed vanish too; the update takes its own
    // references, so the values outlive the copy.
    json_object_clear(record);
    json_object_update(record, copy.get());
    return std::string();
}

}  // namespace gameserver
