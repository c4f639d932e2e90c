/*
 * Checks the key-value store from typed reads and writes in memory to the file and what a later
 * run reads from it. Destroying the instance and getting it again stands for the next start of the
 * app. Changes gather in memory and reach the file through flush, flushIfChanged, the destruction
 * of the store, or a background writer fed by frameEnded. Static test hooks count the writes, wait
 * for the writer and cut a write short at a chosen step.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "tests/engine/TempFolder.h"

namespace fs = std::filesystem;
using Store = engine::UserDefault;

// Gives each test a folder of its own and a store not yet opened. The fixture bears the same name
// as the engine's class, so the tests call that class Store.
class UserDefault : public ::testing::Test {
  protected:
    // The old store goes first, because a store settles on its file when it is first used; one
    // left over would go on using the earlier folder.
    void SetUp() override {
        Store::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
    }
    void TearDown() override {
        // The cut is static and would otherwise carry over into the next test.
        Store::setFailAfterForTest(Store::WriteStep::None);
        Store::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    // Fetched anew for each use, since a pointer from before destroyInstance() or reopened() no
    // longer points at a live store.
    static Store* store() { return Store::getInstance(); }
    // The next run of the app: whatever reached the file, and only that.
    static Store* reopened() {
        // Destroying also writes changes that are still pending, so tests can set values and
        // reopen without a flush.
        Store::destroyInstance();
        return Store::getInstance();
    }

    // A member, so the folder is removed only after TearDown has closed the store that writes into
    // it.
    TempFolder folder;
};

TEST_F(UserDefault, KeepsEveryTypeAndEveryByteAcrossRuns) {
    // Split in two because "b" and "e" are hex digits: in one literal the escape would run on and
    // read as \x10be.
    const std::string betKey =
        "\x10"
        "bet";
    // The explicit length of 8 keeps the bytes after the embedded null; without it the string
    // would end after "\x89PNG".
    const std::string picture("\x89PNG\0\xff\r\n", 8);
    const std::string name("line\n\0\t\xff", 8);
    store()->setBoolForKey("music", true);
    store()->setIntegerForKey("level", INT32_MIN);
    store()->setFloatForKey("userJoiningVersion", 0.1f);
    store()->setDoubleForKey(betKey, 1234567.25);
    store()->setStringForKey("userName", name);
    store()->setDataForKey("fb_image", picture);

    // The first pass reads the values from memory, the second from the file.
    for (bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "after a reload" : "at once");
        Store* s = reload ? reopened() : store();
        EXPECT_TRUE(s->getBoolForKey("music"));
        EXPECT_EQ(s->getIntegerForKey("level"), INT32_MIN);
        EXPECT_EQ(s->getFloatForKey("userJoiningVersion"), 0.1f);
        // Still a float, not a double: its text is the float's own.
        EXPECT_EQ(s->getStringForKey("userJoiningVersion"), "0.1");
        EXPECT_EQ(s->getDoubleForKey(betKey), 1234567.25);
        EXPECT_EQ(s->getStringForKey("userName"), name);
        EXPECT_EQ(s->getDataForKey("fb_image"), picture);
        // Keys come back in byte order, not in the order of writing, so the one starting with \x10
        // stands before the letters.
        EXPECT_EQ(s->keys(), (std::vector<std::string>{betKey, "fb_image", "level", "music",
                                                       "userJoiningVersion", "userName"}));
    }
}

// Without a default the getters answer false, zero or empty text. The last check shows that
// reading an absent key does not create it.
TEST_F(UserDefault, AbsentKeysAnswerTheCallersDefault) {
    EXPECT_FALSE(store()->getBoolForKey("fb_enabled"));
    EXPECT_TRUE(store()->getBoolForKey("music", true));
    EXPECT_EQ(store()->getIntegerForKey("session_count"), 0);
    EXPECT_EQ(store()->getFloatForKey("userJoiningVersion", -1), -1.0f);
    EXPECT_EQ(store()->getDoubleForKey("dollars_spent"), 0.0);
    EXPECT_EQ(store()->getStringForKey("userName"), "");
    EXPECT_EQ(store()->getStringForKey("jackpot_total", "0"), "0");
    EXPECT_EQ(store()->getDataForKey("fb_image"), "");
    EXPECT_TRUE(store()->keys().empty());
}

// Each row writes the key with one type and reads it back with every type, after a reload, so
// that the written type and its replacement of the row before also reach the file.
TEST_F(UserDefault, ReadsOfAnotherTypeConvert) {
    // One write, and what each getter must then answer. Text and data share the asString column.
    struct Row {
        const char* written;
        std::function<void(Store*)> write;
        bool asBool;
        int32_t asInteger;
        double asDouble;
        float asFloat;
        std::string asString;
    };
    const std::string key = "dollars_spent";
    // Numbers are true unless zero and lose their fraction towards zero: -2.75 reads as -2, and
    // 0.1 is true yet reads as 0. Text gives the number it starts with, after any spaces, so "
    // -12abc" is -12 and "true" is 0. Empty text, "false" and "0" are false, other text here is
    // true. A float widened to double keeps its own rounding, hence double(0.1f) and not 0.1.
    const Row rows[] = {
        {"bool true", [&](Store* s) { s->setBoolForKey(key, true); }, true, 1, 1.0, 1.0f, "true"},
        {"bool false", [&](Store* s) { s->setBoolForKey(key, false); }, false, 0, 0, 0, "false"},
        {"int -42", [&](Store* s) { s->setIntegerForKey(key, -42); }, true, -42, -42, -42, "-42"},
        {"int 0", [&](Store* s) { s->setIntegerForKey(key, 0); }, false, 0, 0, 0, "0"},
        {"double -2.75", [&](Store* s) { s->setDoubleForKey(key, -2.75); }, true, -2, -2.75, -2.75f,
         "-2.75"},
        {"double 0.1", [&](Store* s) { s->setDoubleForKey(key, 0.1); }, true, 0, 0.1, 0.1f, "0.1"},
        // A double beyond the 32-bit range saturates, as the variant value does.
        {"double 3e9", [&](Store* s) { s->setDoubleForKey(key, 3e9); }, true, 2147483647, 3e9,
         3e9f, "3000000000"},
        {"float 0.1", [&](Store* s) { s->setFloatForKey(key, 0.1f); }, true, 0, double(0.1f), 0.1f,
         "0.1"},
        {"text '  -12abc'", [&](Store* s) { s->setStringForKey(key, "  -12abc"); }, true, -12, -12,
         -12, "  -12abc"},
        {"text ''", [&](Store* s) { s->setStringForKey(key, ""); }, false, 0, 0, 0, ""},
        {"text 'false'", [&](Store* s) { s->setStringForKey(key, "false"); }, false, 0, 0, 0,
         "false"},
        {"text '0'", [&](Store* s) { s->setStringForKey(key, "0"); }, false, 0, 0, 0, "0"},
        {"text 'true'", [&](Store* s) { s->setStringForKey(key, "true"); }, true, 0, 0, 0, "true"},
        {"text '3.75'", [&](Store* s) { s->setStringForKey(key, "3.75"); }, true, 3, 3.75, 3.75f,
         "3.75"},
        // Parsed in 64 bits and held at the top of the 32.
        {"text '4294967297'", [&](Store* s) { s->setStringForKey(key, "4294967297"); }, true,
         2147483647,
         4294967297.0, 4294967297.0f, "4294967297"},
        {"data '7 NUL x'", [&](Store* s) { s->setDataForKey(key, std::string("7\0x", 3)); }, true,
         7, 7, 7, std::string("7\0x", 3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.written);
        row.write(store());
        Store* s = reopened();
        // The defaults differ from the expected answers: the opposite bool, 99 and "?". A getter
        // that did not find the key would therefore be caught.
        EXPECT_EQ(s->getBoolForKey(key, !row.asBool), row.asBool);
        EXPECT_EQ(s->getIntegerForKey(key, 99), row.asInteger);
        EXPECT_EQ(s->getDoubleForKey(key, 99), row.asDouble);
        EXPECT_EQ(s->getFloatForKey(key, 99), row.asFloat);
        EXPECT_EQ(s->getStringForKey(key, "?"), row.asString);
        EXPECT_EQ(s->getDataForKey(key, "?"), row.asString);
    }
}

TEST_F(UserDefault, AWriteOfAnotherTypeReplacesTheValue) {
    store()->setIntegerForKey("offer_id", 5);
    store()->setStringForKey("offer_id", "x5");
    // "x5" does not start with a number and reads as 0; a leftover of the integer would read as 5.
    EXPECT_EQ(store()->getIntegerForKey("offer_id"), 0);
    EXPECT_EQ(reopened()->getStringForKey("offer_id"), "x5");
    EXPECT_EQ(store()->keys(), std::vector<std::string>{"offer_id"});
}

TEST_F(UserDefault, DeletedKeyStaysDeletedAcrossRuns) {
    store()->setStringForKey("userFacebookId", "1234");
    store()->setBoolForKey("user_created", true);
    // Puts the key into the file first, so that the deletion has something to remove there and not
    // just in memory.
    store()->flush();
    store()->deleteValueForKey("userFacebookId");
    EXPECT_FALSE(store()->hasKey("userFacebookId"));
    EXPECT_EQ(store()->getStringForKey("userFacebookId", "none"), "none");
    EXPECT_EQ(reopened()->keys(), std::vector<std::string>{"user_created"});
}

TEST_F(UserDefault, ChangesOfAFrameReachTheFileInOneWrite) {
    const int before = Store::writeCountForTest();
    // The 40 writes go to four keys, and the last one, i = 39, falls on "jackpot_3" because 39 % 4
    // is 3.
    for (int i = 0; i < 40; ++i) store()->setDoubleForKey("jackpot_" + std::to_string(i % 4), i);
    EXPECT_EQ(store()->getDoubleForKey("jackpot_3"), 39.0);
    // Setting values does not touch the disk; even the file is not there yet.
    EXPECT_FALSE(fs::exists(store()->filePath()));

    Store::flushIfChanged();
    // The second call finds nothing changed since the first and must not write again.
    Store::flushIfChanged();
    EXPECT_EQ(Store::writeCountForTest() - before, 1);

    // Neither rewriting a value nor deleting an absent key is a change.
    store()->setDoubleForKey("jackpot_3", 39);
    store()->deleteValueForKey("offer_id");
    Store::flushIfChanged();
    EXPECT_EQ(Store::writeCountForTest() - before, 1);
    EXPECT_EQ(reopened()->getDoubleForKey("jackpot_3"), 39.0);
}

TEST_F(UserDefault, InterruptedWriteLeavesTheWholeOldOrTheWholeNewState) {
    struct Cut {
        Store::WriteStep after;
        const char* survivor;
    };
    // The new bytes go to a temporary file that is then renamed over the real one. Cut before the
    // rename, the real file still holds "old"; cut after it, the file already holds "new".
    const Cut cuts[] = {{Store::WriteStep::TempWritten, "old"}, {Store::WriteStep::Renamed, "new"}};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.survivor);
        store()->setStringForKey("userName", "old");
        // Gives the rename a complete older file to replace, without which there would be no old
        // state to fall back to.
        store()->flush();
        store()->setStringForKey("userName", "new");
        Store::setFailAfterForTest(cut.after);
        Store::flushIfChanged();
        const std::string temp = store()->filePath() + ".tmp";
        // The rename takes the temporary file away, so it is left over only by the earlier cut.
        EXPECT_EQ(fs::exists(temp), cut.after == Store::WriteStep::TempWritten);

        EXPECT_EQ(reopened()->getStringForKey("userName"), cut.survivor);
        // Whatever the cut left beside the real file is gone once the store has been opened again.
        EXPECT_FALSE(fs::exists(temp));
    }
}

TEST_F(UserDefault, FramesHandTheNewestStateToTheWriterOnceASecond) {
    // The count belongs to the class and not to an instance, so the tests compare differences.
    const int before = Store::writeCountForTest();
    int handedOver = 0;
    // 300 frames of 0.2 seconds make a minute, so handedOver ends at 60.
    for (int i = 1; i <= 300; ++i) {
        store()->setIntegerForKey("jackpot_current_value", i);
        // Five frames of a fifth of a second: one hand-over each second.
        Store::frameEnded(0.2);
        if (i % 5 == 0) ++handedOver;
    }
    // The count may still move while the writer is at work, so it is read after the writer has
    // finished.
    Store::waitForWriterForTest();
    const int writes = Store::writeCountForTest() - before;
    // A write still on its way when newer bytes come is replaced, never queued.
    EXPECT_GE(writes, 1);
    EXPECT_LE(writes, handedOver);
    EXPECT_EQ(reopened()->getIntegerForKey("jackpot_current_value"), 300);
}

// The next run of a process that died right after the call returned: a copy of the file as it
// then stood, opened from another folder.
class UserDefaultCrash : public UserDefault {
  protected:
    // The file is copied before the store is destroyed, since destroying it writes or waits for
    // what a dead process would have lost. The folder is changed before the store is opened again,
    // so that it loads the copy.
    Store* afterCrash() {
        other.put("UserDefault.bin", TempFolder::read(store()->filePath()));
        Store::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(other.path());
        return store();
    }
    TempFolder other;
};

TEST_F(UserDefaultCrash, FlushIsDurableWhenItReturnsWhateverTheWriterIsDoing) {
    store()->setStringForKey("pending_receipt", "old");
    // A full second in one frame hands "old" to the writer at once.
    Store::frameEnded(1.0);
    // Newer than what the writer holds, and flushed before it may have begun.
    store()->setStringForKey("pending_receipt", "new");
    // Flush has to leave the newest value in the file even if the writer is still busy; an older
    // write landing after it would bring "old" back.
    store()->flush();
    EXPECT_EQ(afterCrash()->getStringForKey("pending_receipt"), "new");
}

TEST_F(UserDefaultCrash, PauseWaitsForTheWriteOnItsWay) {
    store()->setStringForKey("userName", "handed over");
    Store::frameEnded(1.0);
    // Taken after the hand-over, when the writer may or may not have finished, so the difference
    // below can be 0 or 1.
    const int before = Store::writeCountForTest();
    // Nothing has changed since the hand-over, yet the call may not return before the value is in
    // the file: the copy is made right after it.
    Store::flushIfChanged();
    EXPECT_LE(Store::writeCountForTest() - before, 1);
    EXPECT_EQ(afterCrash()->getStringForKey("userName"), "handed over");
}

TEST_F(UserDefault, DestroyingTheStoreFinishesTheWriteOnItsWay) {
    store()->setStringForKey("userName", "handed over");
    Store::frameEnded(1.0);
    // No wait is asked for here; destroying the store inside reopened() has to do it.
    EXPECT_EQ(reopened()->getStringForKey("userName"), "handed over");
}

TEST_F(UserDefault, ABackgroundWriteCutLeavesTheFilesAsAProcessDyingThere) {
    store()->setStringForKey("userName", "old");
    store()->flush();
    store()->setStringForKey("userName", "new");
    // The cut applies to the writer's own writes as well: it stops with the temporary file
    // complete and the real one untouched.
    Store::setFailAfterForTest(Store::WriteStep::TempWritten);
    Store::frameEnded(1.0);
    Store::waitForWriterForTest();
    EXPECT_TRUE(fs::exists(store()->filePath() + ".tmp"));
    EXPECT_EQ(reopened()->getStringForKey("userName"), "old");
}

TEST_F(UserDefault, AFailingBackgroundWriteIsLoggedOnceAndTriedAgain) {
    TempFolder gone;
    // Set before the first use of the store, which then settles on a file in this folder.
    engine::FileUtils::getInstance()->setWritablePath(gone.path() + "/sub/");
    fs::create_directories(gone / "sub");
    store()->setIntegerForKey("level", 1);
    // With the folder gone, the writes below have nowhere to go and fail.
    fs::remove_all(gone / "sub");
    engine::Log::clear();
    // Three failed writes in a row, carrying the values 2, 3 and 4, must leave a single line in
    // the log.
    for (int second = 0; second < 3; ++second) {
        store()->setIntegerForKey("level", 2 + second);
        Store::frameEnded(1.0);
        Store::waitForWriterForTest();
    }
    size_t failures = 0;
    for (const std::string& line : engine::Log::lines())
        failures += line.find("cannot write") != std::string::npos;
    EXPECT_EQ(failures, 1u);

    // The disk is back: the next second writes what the failed ones could not.
    fs::create_directories(gone / "sub");
    // No value is set before this frame, so a write can happen only if the failed state still
    // counts as unsaved. The file then gets the last value, 4.
    Store::frameEnded(1.0);
    Store::waitForWriterForTest();
    EXPECT_TRUE(fs::exists(store()->filePath()));
    EXPECT_EQ(reopened()->getIntegerForKey("level"), 4);
}

TEST_F(UserDefault, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    struct Damage {
        const char* what;
        std::function<std::string(std::string)> apply;
    };
    // Shortened and empty files can be told by their length, but the flipped bit leaves the length
    // as it was, so the content itself has to be checked.
    const Damage damages[] = {
        {"one byte short", [](std::string b) { return b.substr(0, b.size() - 1); }},
        {"cut after the header", [](std::string b) { return b.substr(0, 8); }},
        {"empty", [](std::string) { return std::string(); }},
        {"one bit flipped",
         [](std::string b) {
             b[b.size() / 2] ^= 1;
             return b;
         }},
        {"another file", [](std::string) { return std::string("{\"music\": true}\n"); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        store()->setStringForKey("userName", "kept");
        store()->flush();
        const std::string path = store()->filePath();
        const std::string damaged = damage.apply(TempFolder::read(path));
        // The store is closed before the damaged bytes are put in place, so that it cannot write
        // over them and has to load them on its next use.
        Store::destroyInstance();
        folder.put("UserDefault.bin", damaged);
        // Without this, the message from an earlier row would satisfy the check below.
        engine::Log::clear();

        EXPECT_TRUE(store()->keys().empty());
        EXPECT_FALSE(fs::exists(path));
        // The bytes are kept unchanged under another name, and each row's file takes the place of
        // the one set aside before it.
        EXPECT_EQ(TempFolder::read(path + ".damaged"), damaged);
        EXPECT_TRUE(engine::Log::contains("damaged"));

        // After the damage the store must work as a new one does, up to writing a file that loads.
        store()->setStringForKey("userName", "again");
        EXPECT_EQ(reopened()->getStringForKey("userName"), "again");
    }
}

TEST_F(UserDefault, LoadsFromTheWritableFolderOfItsFirstUse) {
    store()->setStringForKey("userName", "first");
    // Writes "first" into the fixture's folder before the path changes.
    Store::destroyInstance();
    {
        TempFolder other;
        engine::FileUtils::getInstance()->setWritablePath(other.path());
        EXPECT_EQ(store()->filePath(), other / "UserDefault.bin");
        EXPECT_FALSE(store()->hasKey("userName"));
        // Closed inside the block, because the folder is removed at its end.
        Store::destroyInstance();
    }
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    // The value was in the first folder all along and is found again once a new store opens there.
    EXPECT_EQ(store()->getStringForKey("userName"), "first");
}
