/*
 * Checks the toggle that puts a machine in the player's favourites or takes it out. A release
 * changes the list held by userDataInfo, sends the change through ServerData, and flips the
 * button's own state and image. The tests compare these separately, because the button flips even
 * when the list stays as it was. setIcon adds a further state, in which a machine without its pack
 * shows a download mark and ignores releases.
 */
#include "lobby/FavriteButton.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/LobbySceneTest.h"

namespace {

using Touch = engine::ui::Widget::TouchEventType;

class FavriteButtonTest : public testing_support::LobbySceneTest {
  protected:
    // Returned by reference, so a test can set the starting list by assigning to the call.
    std::vector<int>& favourites() { return userDataInfo::getInstance()->favourite_machines; }
    std::vector<std::string> favouriteCalls() {
        std::vector<std::string> out;
        for (const auto& call : ServerData::getInstance()->sentCallsForTest())
            if (call.name == "updatefavouriteMachinesOnServer")
                out.push_back(call.args[0] + " " + call.args[1]);
        return out;
    }
};

TEST_F(FavriteButtonTest, AddingAndRemovingTellTheServerOnlyWhenTheListChanges) {
    struct Case {
        std::vector<int> before;
        bool favourite;
        std::vector<int> after;
        std::vector<std::string> calls;
    };
    // Removal takes out every copy with one call: 2001, 2007, 2001 becomes 2007. Adding a machine
    // already listed, or removing one that is not, sends nothing.
    const Case cases[] = {
        {{}, false, {2001}, {"2001 ADD"}}, {{2007}, false, {2007, 2001}, {"2001 ADD"}},
        {{2001}, false, {2001}, {}},       {{2001, 2007, 2001}, true, {2007}, {"2001 REMOVE"}},
        {{2007}, true, {2007}, {}},        {{}, true, {}, {}},
    };
    for (const Case& c : cases) {
        // The call log outlives a row, so calls from the row before would otherwise be counted
        // again.
        ServerData::getInstance()->clearSentCallsForTest();
        favourites() = c.before;
        FavriteButton* toggle = FavriteButton::create(2001, 3, c.favourite);
        toggle->touchEvent(toggle, Touch::ENDED);
        EXPECT_EQ(favourites(), c.after);
        EXPECT_EQ(favouriteCalls(), c.calls);
        EXPECT_EQ(toggle->getenable(), !c.favourite);
        EXPECT_EQ(toggle->getImage(), c.favourite ? "lobby/favouriteimage/qmt_fav_disable.png"
                                                  : "lobby/favouriteimage/qmt_fav_enable.png");
    }
}

TEST_F(FavriteButtonTest, AMachineWithoutItsPackShowsTheDownloadMarkAndTakesNoTaps) {
    FavriteButton* shipped = FavriteButton::create(2017, 0, true);
    shipped->setIcon();
    EXPECT_FALSE(shipped->getisDownloadble());

    FavriteButton* missing = FavriteButton::create(2007, 0, true);
    missing->setIcon();
    EXPECT_TRUE(missing->getisDownloadble());
    // The button was created as a favourite, yet the download mark turns its enabled state off.
    EXPECT_FALSE(missing->getenable());
    EXPECT_EQ(missing->getImage(), "lobby/favouriteimage/download.png");
    missing->touchEvent(missing, Touch::ENDED);
    EXPECT_TRUE(favourites().empty());
    EXPECT_TRUE(favouriteCalls().empty());

    std::filesystem::create_directories(app->machineResourceRoot + "ZXKDiamond");
    // The folder alone changes nothing until setIcon looks again. The enabled state stays off from
    // the mark, so the next release adds 2007 instead of removing it.
    missing->setIcon();
    EXPECT_FALSE(missing->getisDownloadble());
    EXPECT_EQ(missing->getImage(), "lobby/favouriteimage/qmt_fav_disable.png");
    missing->touchEvent(missing, Touch::ENDED);
    EXPECT_EQ(favourites(), std::vector<int>{2007});
}

}  // namespace
