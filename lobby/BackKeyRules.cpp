/*
 * Picks the back-key row by walking a fixed table from the top and asking one of two lookups for
 * each row's tags. The first hit ends the search, so table order is priority, and nothing is
 * remembered between calls.
 */
#include "lobby/BackKeyRules.h"

#include <iterator>

namespace {

enum class Where { Scene, Lobby };

// Rows with fewer than four tags are zero-filled by the language, which supplies the end mark.
struct Entry {
    BackKeyRules::Row row;
    Where where;
    int tags[4];
};

// In the order the rows are tried; a tag of 0 ends a row's list.
const Entry kRows[] = {
    {BackKeyRules::kPurchaseRunning, Where::Scene, {2324}},
    {BackKeyRules::kLobbyPage, Where::Lobby, {2319}},
    {BackKeyRules::kScenePage, Where::Scene, {2319}},
    {BackKeyRules::kRewardVideo, Where::Scene, {2613}},
    {BackKeyRules::kOfferFailure, Where::Scene, {2612}},
    {BackKeyRules::kOfferSuccess, Where::Scene, {2605}},
    {BackKeyRules::kUpdatePopup, Where::Lobby, {2601}},
    {BackKeyRules::kStorePage, Where::Lobby, {2618}},
    {BackKeyRules::kSettingsPopup, Where::Lobby, {2619}},
    {BackKeyRules::kTimedDeal, Where::Lobby, {2607}},
    {BackKeyRules::kInstantDeal, Where::Lobby, {164}},
    {BackKeyRules::kWheelOrLoading, Where::Lobby, {502, 2345, 2331, 2309}},
};

}  // namespace

// If 2319 is on both lobby and scene, kLobbyPage wins over kScenePage.
BackKeyRules::Row BackKeyRules::row(const HasChild& sceneHas, const HasChild& lobbyHas, bool busy) {
    for (const Entry& entry : kRows) {
        const HasChild& has = entry.where == Where::Scene ? sceneHas : lobbyHas;
        for (int tag : entry.tags) {
            if (tag == 0) break;
            if (has(tag)) return entry.row;
        }
    }
    // busy counts only once every row has missed.
    return busy ? kBusy : kExitDialog;
}
