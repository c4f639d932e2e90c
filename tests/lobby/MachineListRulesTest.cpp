/*
 * Checks the rules that turn the server's order, levels and settings texts, together with the
 * player's level and last played machine, into the plan of the machine list. Most cases are rows
 * of one table: each changes a common set of inputs, and the plan is written out as a short text
 * and compared with the expected one. Separate tests cover the clearing of settings, the filter
 * for unavailable machines, the forgetting of a last played machine and the full list of 28.
 */
#include "lobby/MachineListRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestNames.h"

namespace {

using Rules = MachineListRules;

// Codes are doubles because the order may hold a fraction, which the rules then drop. Each level
// belongs to the place with the same index: the fourth place needs level 2, whichever machine
// stands there.
const std::vector<double> kOrder = {2001, 2013, 2017, 2028, 2027, 2018, 2002, 2023};
const std::vector<int> kLevels = {0, 0, 0, 2, 5, 8, 10, 12};

// Gives a fresh copy for each case, so no row sees another's changes. Fields not set here keep
// their defaults, and the first fixture relies on them.
Rules::Inputs inputs() {
    Rules::Inputs in;
    in.order = kOrder;
    in.levelArray = kLevels;
    in.appVersion = 3.0f;
    return in;
}

// One word a button: the code, then its badge (L, H, N), x when locked, F for a favourite's
// toggle and t for a plain toggle.
std::string describe(const Rules::Plan& plan) {
    // A bare code is a machine that is open but has neither badge nor toggle, like 2013 in the row
    // on unavailable machines.
    std::string text;
    for (const Rules::Entry& e : plan.entries) {
        if (!text.empty()) text += ' ';
        text += std::to_string(e.code);
        if (e.badge == Rules::Badge::LastPlayed) text += 'L';
        if (e.badge == Rules::Badge::Hot) text += 'H';
        if (e.badge == Rules::Badge::New) text += 'N';
        if (e.locked) text += 'x';
        if (e.toggle == Rules::Toggle::Favourite) text += 'F';
        if (e.toggle == Rules::Toggle::NotFavourite) text += 't';
    }
    return text;
}

// set is a plain function pointer, so its lambda can capture nothing. The name also becomes the
// test's name and must differ from row to row.
struct Fixture {
    const char* name;
    void (*set)(Rules::Inputs&);
    const char* list;
};

// At level 0 the levels 0, 0, 0 are reached and 2 is not, so three places open; at level 5 the
// places for 2 and 5 open as well, which makes five.
const Fixture kFixtures[] = {
    {"level 0 unlocks three places", [](Rules::Inputs&) {},
     "2001t 2013t 2017t 2028x 2027x 2018x 2002x 2023x"},
    {"level 5 unlocks five", [](Rules::Inputs& in) { in.level = 5; },
     "2001t 2013t 2017t 2028t 2027t 2018x 2002x 2023x"},
    {"no level reached keeps the first three open",
     [](Rules::Inputs& in) { in.levelArray = {1, 1, 1, 1, 1, 1, 1, 1}; },
     "2001t 2013t 2017t 2028x 2027x 2018x 2002x 2023x"},
    {"a short level_array gives its last level to the places beyond",
     [](Rules::Inputs& in) {
         // Five levels serve eight places: the last three take the 4 too, so level 4 opens them
         // all.
         in.levelArray = {0, 0, 0, 0, 4};
         in.level = 4;
     },
     "2001t 2013t 2017t 2028t 2027t 2018t 2002t 2023t"},
    {"hot section from the server's switch 0",
     [](Rules::Inputs& in) { in.hotSetting = "0,2023,2002"; },
     "2023H 2002H 2001t 2013t 2017t 2028x 2027x 2018x"},
    {"a hot switch other than 0 shows none", [](Rules::Inputs& in) { in.hotSetting = "1,2023"; },
     "2001t 2013t 2017t 2028x 2027x 2018x 2002x 2023x"},
    {"new section below its version",
     [](Rules::Inputs& in) {
         // The text starts with a version, then come the codes. 3.4 is below 3.5, so 2018 is
         // featured, and that also lifts its lock.
         in.newSetting = "3.5,2018";
         in.joiningVersion = 3.4f;
     },
     "2018N 2001t 2013t 2017t 2028x 2027x 2002x 2023x"},
    {"a joining version at the new section's hides it",
     [](Rules::Inputs& in) {
         // The comparison is strict: 3.5 is not below 3.5, so 2018 goes back to sixth place,
         // locked.
         in.newSetting = "3.5,2018";
         in.joiningVersion = 3.5f;
     },
     "2001t 2013t 2017t 2028x 2027x 2018x 2002x 2023x"},
    {"last played first, once, never locked",
     [](Rules::Inputs& in) {
         // 2023 is last played and hot at once; it appears once, with the last played badge, and
         // the hot section keeps 2002.
         in.lastPlayed = 2023;
         in.hotSetting = "0,2023,2002";
     },
     "2023L 2002H 2001t 2013t 2017t 2028x 2027x 2018x"},
    {"favourites after hot and new, hot ones not twice",
     [](Rules::Inputs& in) {
         // The repeated 2027 is listed once, and 2002 keeps its hot badge instead of coming again
         // as a favourite.
         in.favourites = {2027, 2002, 2027};
         in.hotSetting = "0,2002";
     },
     "2002H 2027F 2001t 2013t 2017t 2028x 2018x 2023x"},
    {"unavailable machines leave hot and new and lose the toggle below their version",
     [](Rules::Inputs& in) {
         // The hot section is left with 2017. The three unavailable machines stay in the main
         // list; 2013 is open but gets no toggle.
         in.unavailable = "3.2,2002,2023,2013";
         in.hotSetting = "0,2002,2023,2017";
         in.appVersion = 3.1f;
     },
     "2017H 2001t 2013 2028x 2027x 2018x 2002x 2023x"},
    {"an app at the unavailable version keeps the toggle",
     [](Rules::Inputs& in) {
         // 3.2 is not below 3.2, so 2013 has its toggle.
         in.unavailable = "3.2,2013";
         in.appVersion = 3.2f;
     },
     "2001t 2013t 2017t 2028x 2027x 2018x 2002x 2023x"},
    {"codes that are no machine leave every list",
     [](Rules::Inputs& in) {
         // 2001 and 2028 pass, 1999, 2029 and the fraction do not. The same test applies to the
         // hot list, the favourites and the last played code.
         in.order = {2001, 1999, 2013, 2017.5, 2017, 2029, 2028};
         in.hotSetting = "0,2030,2028";
         in.favourites = {0, 3000, 2013};
         in.lastPlayed = 2999;
     },
     "2028H 2013F 2001t 2017t"},
};

class MachineListPlan : public testing::TestWithParam<Fixture> {};

TEST_P(MachineListPlan, GivesSectionsBadgesLocksAndTogglesInOrder) {
    Rules::Inputs in = inputs();
    GetParam().set(in);
    EXPECT_EQ(describe(Rules::plan(in)), GetParam().list) << GetParam().name;
}

// gtest accepts just letters, digits and underscores here, so the row's words are joined into one
// name.
std::string fixtureName(const testing::TestParamInfo<Fixture>& info) {
    return testing_support::camelName(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MachineListPlan, testing::ValuesIn(kFixtures), fixtureName);

TEST(MachineListRules, ClearsASettingThatShowsNoSection) {
    struct Case {
        const char* hot;
        const char* fresh;
        float joining;
        bool clearHot, clearNew;
    };
    // The second row clears both: the hot switch is 1, and 3.5 is not below the new section's 3.5.
    const Case cases[] = {
        {"0,2005", "3.5,2026", 3.4f, false, false},
        {"1,2005", "3.5,2026", 3.5f, true, true},
        {"x", "", -1, false, false},  // too short to read: kept
    };
    for (const Case& c : cases) {
        Rules::Inputs in = inputs();
        in.hotSetting = c.hot;
        in.newSetting = c.fresh;
        in.joiningVersion = c.joining;
        Rules::Lists lists = Rules::lists(in);
        EXPECT_EQ(lists.clearHotSetting, c.clearHot) << c.hot;
        EXPECT_EQ(lists.clearNewSetting, c.clearNew) << c.fresh;
    }
}

TEST(MachineListRules, UnavailableFilterTestsEveryCodeAlsoNextToARemovedOne) {
    // 2005 and 2006 stand side by side; a loop that steps on after a removal would skip 2006. The
    // leading 3.2 is the version, not a code.
    EXPECT_EQ(Rules::withoutUnavailable({2005, 2006, 2007}, "3.2,2005,2006"),
              (std::vector<double>{2007}));
}

TEST(MachineListRules, ForgetsALastPlayedMachineTheOrderDoesNotList) {
    Rules::Inputs in = inputs();
    in.lastPlayed = 2020;
    EXPECT_TRUE(Rules::plan(in).forgetLastPlayed);
    in.lastPlayed = 2017;
    EXPECT_FALSE(Rules::plan(in).forgetLastPlayed);
    // 0 stands for no last played machine, so there is nothing to forget.
    in.lastPlayed = 0;
    EXPECT_FALSE(Rules::plan(in).forgetLastPlayed);
}

TEST(MachineListRules, TheBuiltInListsUnlockByLevel) {
    Rules::Inputs in;
    in.order = {2001, 2013, 2017, 2028, 2027, 2018, 2002, 2023, 2026, 2009, 2025, 2005, 2019, 2014,
                2011, 2022, 2003, 2006, 2021, 2010, 2015, 2012, 2004, 2008, 2016, 2007, 2020, 2024};
    in.levelArray = {0,  0,  0,  2,   5,   8,   10,  12,  15,  22,  30,  40,  50,  55,
                     70, 80, 90, 110, 135, 160, 190, 220, 260, 300, 350, 410, 480, 560};
    in.level = 0;
    const Rules::Plan plan = Rules::plan(in);
    // The index counts from 0: places 0 to 2 need level 0, place 3 needs 2.
    EXPECT_EQ(plan.unlockIndex, 2);
    EXPECT_EQ(plan.entries[25].code, 2007);
    EXPECT_TRUE(plan.entries[25].locked);
    in.hotSetting = "0,2007";
    const Rules::Plan featured = Rules::plan(in);
    // 2007 needs level 410 in its own place, yet as a hot machine it comes first and open. It is
    // moved, not copied, so the plan still has 28 entries.
    EXPECT_EQ(featured.entries[0].code, 2007);
    EXPECT_FALSE(featured.entries[0].locked);
    EXPECT_EQ(featured.entries.size(), 28u);
}

}  // namespace
