#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/MainLoopQueue.h"

#include <string>
#include <thread>

using namespace engine;

TEST(Log, KeepsFormattedLinesInOrder) {
    Log::clear();
    log_printf("_secondsPerFrame = %f ", 1.0 / 60);
    log_printf("strSoundName %s", "reel_stop");
    ASSERT_EQ(Log::lines().size(), 2u);
    EXPECT_EQ(Log::lines()[0], "_secondsPerFrame = 0.016667 ");
    EXPECT_TRUE(Log::contains("reel_stop"));
}

TEST(Log, KeepsLinesOfAnyLengthWhole) {
    Log::clear();
    for (size_t length : {size_t(0), size_t(1), size_t(255), size_t(256), size_t(4000)}) {
        const std::string text(length, 'x');
        log_printf("[%s]", text.c_str());
        EXPECT_EQ(Log::lines().back(), "[" + text + "]");
    }
}

TEST(MainLoopQueue, DeliversOnlyWhatWasQueuedWhenDrainStarted) {
    MainLoopQueue::clear();
    std::vector<int> order;
    runOnMainLoop([&] {
        order.push_back(1);
        runOnMainLoop([&] { order.push_back(3); });
    });
    runOnMainLoop([&] { order.push_back(2); });
    MainLoopQueue::drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    MainLoopQueue::drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainLoopQueue, AcceptsPostsFromOtherThreads) {
    MainLoopQueue::clear();
    int count = 0;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) runOnMainLoop([&] { ++count; });
    });
    worker.join();
    MainLoopQueue::drain();
    EXPECT_EQ(count, 100);
}

TEST(Log, KeepsALatestRingSmallByDefaultAndLargerWhenAsked) {
    for (size_t capacity : {Log::kDefaultCapacity, size_t(5000)}) {
        SCOPED_TRACE(capacity);
        Log::setCapacity(capacity);
        Log::clear();
        const size_t before = Log::written();
        const size_t lines = 10 * capacity + 3;
        for (size_t i = 0; i < lines; ++i) log_printf("line %zu", i);
        EXPECT_EQ(Log::written() - before, lines);
        ASSERT_GE(Log::lines().size(), capacity);
        EXPECT_LE(Log::lines().size(), 2 * capacity);
        EXPECT_EQ(Log::lines().back(), "line " + std::to_string(lines - 1));
        // Numbered as written: the oldest kept line tells how many went before it.
        EXPECT_EQ(Log::lines().front(), "line " + std::to_string(lines - Log::lines().size()));
    }
    Log::setCapacity(Log::kDefaultCapacity);
    Log::clear();
}
