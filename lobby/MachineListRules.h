#pragma once

#include <string>
#include <vector>

// What the lobby's machine list shows, decided without a scene: the four lists as the lobby
// copies them from the server, the sections in order with their badges, the locks by level
// and which buttons carry a favourite toggle. The lobby builds its buttons from the plan;
// tests and tools read it directly.
struct MachineListRules {
    static constexpr int kFirstCode = 2001;
    static constexpr int kLastCode = 2028;
    // The place unlocked when no place's level is reached.
    static constexpr int kDefaultUnlockIndex = 2;

    // A code the folder-name table knows: a whole number from 2001 to 2028.
    static bool isMachineCode(double code);
    // The list without the codes that are no machine, in order.
    static std::vector<double> cleaned(const std::vector<double>& codes);
    static std::vector<int> cleaned(const std::vector<int>& codes);

    // "server_machine_unavailable": an app version, then codes. A code counts as listed when
    // its decimal text occurs anywhere in the text.
    static bool listedUnavailable(int code, const std::string& unavailable);
    static std::vector<double> withoutUnavailable(const std::vector<double>& codes,
                                                  const std::string& unavailable);
    // The leading version of the text; -1 when it is empty.
    static float unavailableVersion(const std::string& unavailable);
    // Listed, and the running app's version lies below the text's own.
    static bool unavailableForVersion(int code, const std::string& unavailable, float appVersion);

    // The unlock level of a place; a place beyond the end of the list takes its last level,
    // and an empty list unlocks everything.
    static int levelOfPlace(const std::vector<int>& levelArray, size_t place);
    // The last place whose level the player has reached; kDefaultUnlockIndex when none.
    static int unlockIndex(size_t places, const std::vector<int>& levelArray, int level);

    // What the server and the player's record give the list.
    struct Inputs {
        std::string hotSetting;  // "featured_machine_order": a switch, then codes
        std::string newSetting;  // "new_machine_order": an app version, then codes
        float joiningVersion = -1;
        std::vector<int> favourites;
        std::vector<double> order;  // "machine_order"
        std::vector<int> levelArray;
        int level = 0;
        int lastPlayed = 0;
        std::string unavailable;
        float appVersion = 0;
    };
    // The lists as the lobby keeps them; a setting to clear makes later lobbies of the same
    // login show no such section.
    struct Lists {
        std::vector<double> hot;
        std::vector<double> fresh;
        std::vector<int> favourites;
        std::vector<double> order;
        bool clearHotSetting = false;
        bool clearNewSetting = false;
    };
    static Lists lists(const Inputs& inputs);

    enum class Badge { None, LastPlayed, Hot, New };
    enum class Toggle { None, Favourite, NotFavourite };
    // One button of the list, in list order.
    struct Entry {
        int code = 0;
        int listIndex = 0;  // the place in its section's own list
        bool locked = false;
        bool favourite = false;  // made for the favourites section
        Badge badge = Badge::None;
        Toggle toggle = Toggle::None;
    };
    struct Plan {
        std::vector<Entry> entries;
        int unlockIndex = kDefaultUnlockIndex;
        // The last-played code is a machine the order does not list: it is forgotten.
        bool forgetLastPlayed = false;
    };
    static Plan plan(const Inputs& inputs, const Lists& lists);
    // Both steps at once.
    static Plan plan(const Inputs& inputs);

    static const char* badgeName(Badge badge);
};
