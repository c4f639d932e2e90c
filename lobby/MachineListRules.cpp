/*
 * Turns the server's machine lists and the player's record into the ordered buttons of the lobby's
 * machine list. The work runs in two steps: `lists` splits the raw settings and drops unusable
 * codes, then `plan` walks the sections in a fixed order: last played, hot, new, favourites, and
 * the rest of the order. An earlier section wins, so a code gets at most one entry. No state is
 * kept here between calls; the clear and forget flags in the results tell the caller what to
 * reset.
 */
#include "lobby/MachineListRules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/GameManager.h"
#include "engine/NumberConvert.h"

namespace {

template <typename List, typename Code>
bool holds(const List& list, Code code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

// A setting of a switch or version, then codes: the first field as it stands, the codes
// cleaned. Empty when the text is too short to hold both.
std::vector<double> settingFields(const std::string& text) {
    if (text.size() < 2) return {};
    return GameManager::extractVectorFromSring(text);
}

}  // namespace

bool MachineListRules::isMachineCode(double code) {
    // The range test also turns away NaN and the floor test fractions such as 2003.5, so a code
    // that passes converts to int without loss.
    return code >= kFirstCode && code <= kLastCode && std::floor(code) == code;
}

std::vector<double> MachineListRules::cleaned(const std::vector<double>& codes) {
    std::vector<double> out;
    for (double code : codes)
        if (isMachineCode(code)) out.push_back(code);
    return out;
}

std::vector<int> MachineListRules::cleaned(const std::vector<int>& codes) {
    std::vector<int> out;
    for (int code : codes)
        if (isMachineCode(code)) out.push_back(code);
    return out;
}

bool MachineListRules::listedUnavailable(int code, const std::string& unavailable) {
    return unavailable.find(std::to_string(code)) != std::string::npos;
}

// Filters by code alone: the version at the head of the text plays no part here, unlike in
// `unavailableForVersion`.
std::vector<double> MachineListRules::withoutUnavailable(const std::vector<double>& codes,
                                                         const std::string& unavailable) {
    std::vector<double> out;
    for (double code : codes)
        if (!listedUnavailable(int(code), unavailable)) out.push_back(code);
    return out;
}

float MachineListRules::unavailableVersion(const std::string& unavailable) {
    // Leading commas are skipped, so ",1.5,2003" is read from "1.5"; a text of nothing but commas
    // counts as empty.
    size_t start = unavailable.find_first_not_of(',');
    if (start == std::string::npos) return -1.0f;
    return engine::NumberConvert::textToFloat(unavailable.c_str() + start);
}

bool MachineListRules::unavailableForVersion(int code, const std::string& unavailable,
                                             float appVersion) {
    // The comparison is strict: with "1.5,2003", machine 2003 is unavailable to version 1.4 but
    // not to 1.5.
    return !unavailable.empty() && appVersion < unavailableVersion(unavailable) &&
           listedUnavailable(code, unavailable);
}

int MachineListRules::levelOfPlace(const std::vector<int>& levelArray, size_t place) {
    if (levelArray.empty()) return 0;
    return place < levelArray.size() ? levelArray[place] : levelArray.back();
}

int MachineListRules::unlockIndex(size_t places, const std::vector<int>& levelArray, int level) {
    // Searches from the back, so levels need not rise: with {1, 10, 3} and level 4 the answer is
    // 2, which opens place 1 as well. The decrement sits in the condition because an unsigned
    // index cannot go below 0.
    for (size_t i = places; i-- > 0;)
        if (levelOfPlace(levelArray, i) <= level) return int(i);
    return kDefaultUnlockIndex;
}

MachineListRules::Lists MachineListRules::lists(const Inputs& in) {
    Lists out;
    if (in.hotSetting.size() >= 2) {
        std::vector<double> hot = settingFields(in.hotSetting);
        // Only a switch of 0 turns the section on: "0,2003,2007" gives 2003 and 2007. A setting
        // too short to split leaves the list empty without raising the clear flag.
        if (hot.empty() || hot.front() != 0) {
            out.clearHotSetting = true;
        } else {
            out.hot.assign(hot.begin() + 1, hot.end());
        }
    }
    if (in.newSetting.size() >= 2) {
        std::vector<double> fresh = settingFields(in.newSetting);
        // The section is for players whose joining version lies below the setting's; an equal
        // version already clears it.
        if (fresh.empty() || in.joiningVersion >= float(fresh.front())) {
            out.clearNewSetting = true;
        } else {
            out.fresh.assign(fresh.begin() + 1, fresh.end());
        }
    }
    out.favourites = cleaned(in.favourites);
    out.order = cleaned(in.order);
    // Cleaning comes first, so the int conversion in the filter only meets whole codes. Favourites
    // and order are not filtered by availability.
    out.hot = withoutUnavailable(cleaned(out.hot), in.unavailable);
    out.fresh = withoutUnavailable(cleaned(out.fresh), in.unavailable);
    return out;
}

MachineListRules::Plan MachineListRules::plan(const Inputs& in, const Lists& lists) {
    Plan plan;
    plan.unlockIndex = unlockIndex(lists.order.size(), in.levelArray, in.level);
    int lastPlayed = in.lastPlayed;
    std::vector<int> placed;
    // Each machine once, whatever the server's lists repeat.
    auto place = [&](int code, int listIndex, bool locked, bool favourite, Badge badge,
                     Toggle toggle) {
        // The first section to place a code keeps it, so the order of the loops below decides
        // which badge a machine shows.
        if (holds(placed, code)) return;
        placed.push_back(code);
        plan.entries.push_back({code, listIndex, locked, favourite, badge, toggle});
    };

    // A value that is no machine code, such as the default 0, is neither placed nor reported as
    // forgotten.
    if (isMachineCode(lastPlayed)) {
        if (holds(lists.order, double(lastPlayed))) {
            place(lastPlayed, 0, false, false, Badge::LastPlayed, Toggle::None);
        } else {
            plan.forgetLastPlayed = true;
            // Reset so that the sections below no longer skip this code; as a favourite it can
            // still get a button.
            lastPlayed = 0;
        }
    }
    for (size_t j = 0; j < lists.hot.size(); ++j) {
        int code = int(lists.hot[j]);
        if (code == lastPlayed || !holds(lists.order, lists.hot[j])) continue;
        place(code, int(j), false, false, Badge::Hot, Toggle::None);
    }
    for (size_t e = 0; e < lists.fresh.size(); ++e) {
        double code = lists.fresh[e];
        if (holds(lists.hot, code) || int(code) == lastPlayed || !holds(lists.order, code))
            continue;
        place(int(code), int(e), false, false, Badge::New, Toggle::None);
    }
    for (size_t j = 0; j < lists.favourites.size(); ++j) {
        int code = lists.favourites[j];
        // Favourites are not checked against the order, unlike the hot and new sections. The tests
        // look at the hot and new lists themselves, not at what was placed from them.
        if (holds(lists.hot, double(code)) || code == lastPlayed ||
            holds(lists.fresh, double(code)))
            continue;
        place(code, int(j), false, true, Badge::None, Toggle::Favourite);
    }
    for (size_t j = 0; j < lists.order.size(); ++j) {
        double code = lists.order[j];
        if (holds(lists.hot, code) || holds(lists.fresh, code) ||
            holds(lists.favourites, int(code)) || int(code) == lastPlayed)
            continue;
        // Locks apply to this section alone, by place in the order: with an unlock index of 2,
        // place 3 is the first locked one.
        bool locked = int(j) > plan.unlockIndex;
        bool toggle = !locked && !unavailableForVersion(int(code), in.unavailable, in.appVersion);
        place(int(code), int(j), locked, false, Badge::None,
              toggle ? Toggle::NotFavourite : Toggle::None);
    }
    return plan;
}

MachineListRules::Plan MachineListRules::plan(const Inputs& inputs) {
    return plan(inputs, lists(inputs));
}

const char* MachineListRules::badgeName(Badge badge) {
    switch (badge) {
        case Badge::LastPlayed:
            return "last played";
        case Badge::Hot:
            return "hot";
        case Badge::New:
            return "new";
        case Badge::None:
            break;
    }
    return "";
}
