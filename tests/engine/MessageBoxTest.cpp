/*
 * Sends a fixed list of notices through MessageBox and checks that they are recorded in order,
 * repeats included, and that an installed sink gets each one. The record and the sink are reached
 * through static calls, so the test clears the record at both ends and takes out its sink, which
 * refers to a local vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MessageBox.h"

using engine::MessageBox;

namespace {

// The notices the game shows, with and without a title.
const std::vector<MessageBox::Shown> kNotices = {
    {"Cannot contact the server. Please try again later.", "Sorry!"},
    {"We are unable to process your request at this time, please check your internet "
     "connection.",
     ""},
    {"Check your Internet Connection", "No Internet"},
    {"We are unable to process your request at this time.", "Sorry!"},
    {"Cannot contact the server. Please try again later.", "Sorry!"},
};

}  // namespace

TEST(MessageBox, IsRecordedInOrderAndHandedToTheSink) {
    MessageBox::clear();
    std::vector<MessageBox::Shown> printed;
    MessageBox::setSink([&](const std::string& text, const std::string& title) {
        printed.push_back({text, title});
    });
    for (const auto& notice : kNotices) MessageBox::show(notice.text, notice.title);
    EXPECT_EQ(MessageBox::shown(), kNotices);
    EXPECT_EQ(printed, kNotices);

    // An empty function takes the sink out: the next notice is still recorded, but printed stays
    // at five.
    MessageBox::setSink({});
    MessageBox::clear();
    MessageBox::show("Check your Internet Connection", "No Internet");
    EXPECT_EQ(MessageBox::shown(),
              (std::vector<MessageBox::Shown>{{"Check your Internet Connection", "No Internet"}}));
    EXPECT_EQ(printed.size(), kNotices.size());
    MessageBox::clear();
}
