/*
 * Writes weight files to config.dat and checks which ones the reader takes, what it leaves in the
 * shared record and whether the file survives. A file is used if it is at least as new as the app
 * version and well formed; an older one is deleted, and a malformed one is ignored but kept. The
 * record mirrors the file byte for byte, so a weight can be reached by its offset or by machine,
 * level and stop.
 */
#include "server/FileCommandsExecutioner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/YQUtils.h"
#include "engine/UserDefault.h"
#include "server/DownloadedAppData.h"
#include "tests/support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

// A 4-byte version, then 24 machines of 5 levels of 45 four-byte weights: 4 + 24 * 900 = 21604.
constexpr size_t kFileSize = 21604;

// A file of the given version whose weight at byte offset o (o >= 4) is o / 4 + 1: every
// weight positive and telling where it came from.
std::string tuningFile(float version) {
    std::string bytes(kFileSize, '\0');
    std::memcpy(&bytes[0], &version, sizeof version);
    for (size_t offset = 4; offset < kFileSize; offset += 4) {
        int32_t weight = static_cast<int32_t>(offset / 4 + 1);
        std::memcpy(&bytes[offset], &weight, sizeof weight);
    }
    return bytes;
}

// The indexes are not checked. Machine 23, level 4, stop 44 lands at 4 + 20700 + 720 + 176 =
// 21600, the last weight of the file.
void setWeight(std::string& bytes, int machine, int level, int stop, int32_t weight) {
    std::memcpy(&bytes[4 + size_t(machine) * 900 + size_t(level) * 180 + size_t(stop) * 4], &weight,
                sizeof weight);
}

class FileCommandsExecutionerTest : public testing_support::EngineTest {
  protected:
    // Dropped so that a flag read from this test's file does not carry over to the next test.
    void TearDown() override {
        YQUtils::destroyInstance();
        EngineTest::TearDown();
    }
    std::string path() const { return writablePath() + "config.dat"; }
    void write(const std::string& bytes) const { std::ofstream(path(), std::ios::binary) << bytes; }
};

TEST_F(FileCommandsExecutionerTest, OnlyACurrentWellFormedFileIsUsed) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> change;
        float appVersion;
        bool used, kept;
    };
    // The file has version 1.5 in each case, so only the app version of 1.51 makes it too old. In
    // the last case the other 44 weights of the level are positive, so their sum with 2147483647
    // no longer fits.
    const Case cases[] = {
        {"newer", nullptr, 1.4f, true, true},
        {"equal version", nullptr, 1.5f, true, true},
        {"0.01 older", nullptr, 1.51f, false, false},
        {"short", [](std::string& b) { b.pop_back(); }, 1.5f, false, true},
        {"long", [](std::string& b) { b.push_back('\0'); }, 1.5f, false, true},
        {"negative weight", [](std::string& b) { setWeight(b, 23, 4, 44, -1); }, 1.5f, false, true},
        {"zero total",
         [](std::string& b) {
             for (int stop = 0; stop < 45; ++stop) setWeight(b, 5, 3, stop, 0);
         },
         1.5f, false, true},
        {"total past 32 bits", [](std::string& b) { setWeight(b, 0, 0, 0, 2147483647); }, 1.5f,
         false, true},
    };
    for (const Case& c : cases) {
        std::string bytes = tuningFile(1.5f);
        if (c.change) c.change(bytes);
        write(bytes);
        DownloadedAppData* record = FileCommandsExecutioner::getInstance();
        // The record is shared between the rounds; zeroing it shows whether a refused file wrote
        // to it.
        std::memset(record, 0, sizeof *record);
        DownloadedAppData* read = FileCommandsExecutioner::readFile(c.appVersion);
        EXPECT_EQ(read != nullptr, c.used) << c.what;
        EXPECT_EQ(fs::exists(path()), c.kept) << c.what;
        if (c.used) {
            EXPECT_EQ(read, record) << c.what;
            EXPECT_EQ(std::memcmp(record, bytes.data(), kFileSize), 0) << c.what;
        } else {
            // A file that is not used leaves the record as it was.
            EXPECT_EQ(record->version, 0.0f) << c.what;
            EXPECT_EQ(record->weights[0][0][0], 0) << c.what;
        }
        fs::remove(path());
    }
    // The loop has removed the file, and a missing one reads as null.
    EXPECT_EQ(FileCommandsExecutioner::readFile(1.0f), nullptr);
}

TEST_F(FileCommandsExecutionerTest, Machine2003ReadsItsLevel2FromBytes2164To2343) {
    std::string bytes = tuningFile(2.0f);
    write(bytes);
    DownloadedAppData* record = FileCommandsExecutioner::readFile(2.0f);
    ASSERT_NE(record, nullptr);
    // Machine index 2 and level 2 begin at 4 + 2 * 900 + 2 * 180 = 2164; stop 44 is at 2340 and
    // holds 586.
    for (int stop = 0; stop < 45; ++stop) {
        int32_t expected;
        std::memcpy(&expected, &bytes[2164 + size_t(stop) * 4], sizeof expected);
        EXPECT_EQ(record->weights[2003 - 2001][2][stop], expected) << stop;
    }
    EXPECT_EQ(record->weights[2][2][0], 2164 / 4 + 1);
    EXPECT_EQ(record->weights[2][2][44], 2340 / 4 + 1);
}

TEST_F(FileCommandsExecutionerTest, StartUpCheckSetsTheFlagOnlyForACurrentFile) {
    engine::UserDefault::getInstance()->setStringForKey("app_version", "1.5");
    for (float version : {1.49f, 1.5f}) {
        write(tuningFile(version));
        // Each round needs a fresh instance, as the flag comes from the check made at start-up.
        YQUtils::destroyInstance();
        EXPECT_EQ(YQUtils::getInstance()->getHaveConfig(), version >= 1.5f) << version;
    }
    fs::remove(path());
    YQUtils::destroyInstance();
    EXPECT_FALSE(YQUtils::getInstance()->getHaveConfig());
}

}  // namespace
