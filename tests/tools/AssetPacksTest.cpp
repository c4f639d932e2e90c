/*
 * Checks the asset packs at two levels: through a whole GameServer, whose paths start with a
 * slash, and through AssetPacks directly, whose paths do not. Served archives are written to the
 * test's writable folder and read back with the engine's own ZipReader, so names, sizes and order
 * are judged as that reader reports them. The direct checks cover which paths get a reply, with
 * what status, and what a few of the bodies hold.
 */
#include "tools/gameserver/AssetPacks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/ZipReader.h"
#include "tests/support/EngineTest.h"
#include "tools/gameserver/GameServer.h"

using gameserver::AssetPacks;
using gameserver::GameServer;
using gameserver::JsonRef;
using gameserver::ServerReply;

namespace {

class AssetPacksTest : public testing_support::EngineTest {
  protected:
    // The entries of an archive as the game's unpacker sees them: name and size, in order.
    std::vector<std::string> entries(const std::string& bytes) {
        const std::string path = writablePath() + "pack.zip";
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the reader opens the file; a later call overwrites the same file.
        std::ofstream(path, std::ios::binary) << bytes;
        std::vector<std::string> out;
        std::unique_ptr<engine::ZipReader> zip = engine::ZipReader::open(path);
        if (!zip) return out;
        engine::ZipGlobalInfo global;
        EXPECT_TRUE(zip->getGlobalInfo(global));
        char name[512];
        for (uint64_t i = 0; i < global.numberOfEntries; ++i) {
            engine::ZipEntryInfo info;
            EXPECT_EQ(zip->getCurrentFileInfo(info, name, sizeof name), 0);
            out.push_back(std::string(name) + " " + std::to_string(info.uncompressedSize));
            // The reader starts on the first entry, so four entries take three steps; a step past
            // the last would not return 0.
            if (i + 1 < global.numberOfEntries) {
                EXPECT_EQ(zip->goToNextFile(), 0);
            }
        }
        return out;
    }
};

TEST_F(AssetPacksTest, PackHoldsThePlaceholdersUnderTheMachinesFolderWithFoldersFirst) {
    GameServer::Settings settings;
    GameServer server(settings);
    ServerReply reply = server.handle("GET", "/assets/GameResources/2007.zip", "");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "application/zip");
    EXPECT_EQ(entries(reply.body),
              (std::vector<std::string>{"ZXKDiamond/ 0", "ZXKDiamond/1.png 70",
                                        "ZXKDiamond/sheet/ 0", "ZXKDiamond/sheet/readme.txt 79"}));
    EXPECT_EQ(entries(server.handle("GET", "/assets/GameResources/2011.zip", "").body).front(),
              "ZXKBLVStar/ 0");
}

TEST_F(AssetPacksTest, PicturesAndUnknownPacks) {
    AssetPacks packs;
    struct Case {
        const char* path;
        int status;  // 0: not a path of the asset server
    };
    // 2001 and 2028 are the last codes served at either end, and 20011 shows that a valid code as
    // a mere prefix is not enough.
    const Case cases[] = {
        {"assets/GameResources/2001.zip", 200},
        {"assets/GameResources/2028.zip", 200},
        {"assets/GameResources/2000.zip", 404},
        {"assets/GameResources/2029.zip", 404},
        {"assets/GameResources/x.zip", 404},
        {"assets/GameResources/20011.zip", 404},
        {"assets/images/42.png", 200},
        {"assets/other.txt", 0},
        {"Assets/config.json", 0},
        {"Assets/notification_message.json", 200},
        {"notification_message.json.bak", 0},
    };
    for (const Case& c : cases) {
        std::optional<ServerReply> reply = packs.answer(c.path);
        // No reply at all counts as 0, which keeps an unclaimed path apart from a claimed one
        // answered 404.
        EXPECT_EQ(reply ? reply->status : 0, c.status) << c.path;
    }
    // A PNG begins with a non-text byte, so the letters sit at offsets 1 to 3.
    EXPECT_EQ(packs.answer("assets/images/42.png")->body.substr(1, 3), "PNG");
    // The notification texts are JSON with every kind the game reads.
    JsonRef texts = JsonRef::parse(packs.answer("Assets/notification_message.json")->body);
    // A missing kind or one that is not an array has size 0, so it fails here too.
    for (const char* kind :
         {"hourly_notif", "daily_notif", "time_notif_19", "time_notif_10", "special_notif"})
        EXPECT_GT(json_array_size(json_object_get(texts.get(), kind)), 0u) << kind;
    EXPECT_TRUE(AssetPacks(writablePath() + "none").pack(2007).empty());
}

}  // namespace
