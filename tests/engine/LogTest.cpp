/*
 * Checks the log's formatting, its bounded list of recent lines, and the queue that puts calls off
 * until the main loop drains it. Both keep static state, so tests clear it before they start, and
 * those that change the log's capacity set the default again at the end. The last test replays
 * scripted writes through loggedWith and compares what can be read from the log when line storage
 * is reused and when it is not.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/MainLoopQueue.h"
#include "tests/support/SameReads.h"

#include <string>
#include <thread>
#include <vector>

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
    // The brackets add two characters, so the finished lines are 2, 3, 257, 258 and 4002 long,
    // from almost nothing to far past a small buffer.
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
        // Queued while the first drain is running, so it waits for the second; otherwise a call
        // that queues itself again could keep one drain going forever.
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
        // The worker only queues the calls. They run in drain(), after join() has made sure all
        // 100 are there, so a plain int is enough for the count.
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
        // written() is compared as a difference, so lines logged earlier do not matter.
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

namespace {

// Lines of a few texts written again and again, of new lengths, moved or copied in, with the ring
// trimmed, shrunk and emptied between reads.
struct RoomCase {
    const char* name;
    size_t capacity;
    int lines;
    int clearEvery;  // 0: never
    int shrinkAt;    // the line the capacity drops to 2 at; -1: never
};

// Plays one case and returns a snapshot after every third line: the number of lines written since
// the start, then the kept lines joined by '|'. The script depends on the case alone, so two runs
// that differ only in `reused` must return equal lists.
std::vector<std::string> loggedWith(bool reused, const RoomCase& c) {
    Log::setRoomsReused(reused);
    Log::setCapacity(c.capacity);
    Log::clear();
    const size_t start = Log::written();
    const std::string texts[] = {"Not Found getBoolForKey sound ",
                                 "strSoundName sounds/reel_stop.mp3", "short",
                                 std::string(300, 'y'), ""};
    std::vector<std::string> read;
    for (int n = 0; n < c.lines; ++n) {
        if (n == c.shrinkAt) Log::setCapacity(2);
        if (n % 11 == 0) {
            log_printf("moved %d", n);
        } else {
            // Any five lines in a row from a multiple of five pick five different texts, in the
            // order 0, 2, 4, 1, 3 at first and starting one further on each time. Long and short
            // lines thus keep following each other, and each thirteenth gets its number appended
            // for a new length.
            const std::string line = texts[(n * 7 + n / 5) % 5] +
                                     (n % 13 == 0 ? std::to_string(n) : std::string());
            Log::writeLine(line);
        }
        if (c.clearEvery > 0 && n % c.clearEvery == c.clearEvery - 1) Log::clear();
        if (n % 3 == 0) {
            std::string shown = std::to_string(Log::written() - start);
            for (const std::string& l : Log::lines()) shown += '|' + l;
            read.push_back(shown);
        }
    }
    return read;
}

}  // namespace

// Copied lines filled into the rooms of lines the ring dropped or emptied read as lines of
// rooms of their own.
TEST(Log, LinesInReusedRoomsReadAsLinesInRoomsOfTheirOwn) {
    const RoomCase cases[] = {
        {"repeats", Log::kDefaultCapacity, 200, 0, -1},
        {"a full ring", 4, 100, 0, -1},
        {"trimmed and emptied", 3, 120, 17, -1},
        {"emptied as spins end", Log::kDefaultCapacity, 300, 40, -1},
        {"a ring of one", 1, 30, 7, -1},
        {"shrunk with rooms left", 20, 150, 60, 75},
    };
    testing_support::expectSameReads(cases, loggedWith);
    // loggedWith leaves the switch as it last set it, so this makes sure later tests run with
    // reuse on. The capacity needs resetting too, as the last case ends at 2.
    EXPECT_TRUE(Log::areRoomsReused());
    Log::setCapacity(Log::kDefaultCapacity);
    Log::clear();
}
