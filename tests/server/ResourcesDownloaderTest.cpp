/*
 * Runs downloads of machine packs through a scripted backend, from the request to the opened
 * machine. A downloader asks for the archive by machine code, stores it under the folder's name
 * and puts its button on the application's list; the reply finds the button again through the task
 * identifier. A good pack is unpacked and opens its machine or leaves it pending, while a refused
 * one leaves only the archive behind. A success counts only while the lobby is shown and downloads
 * are tracked.
 */
#include "server/ResourcesDownloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/YQUtils.h"
#include "engine/Label.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/network/DownloadTask.h"
#include "engine/network/Downloader.h"
#include "engine/network/ScriptedDownloadBackend.h"
#include "lobby/CustomButton.h"
#include "lobby/FavriteButton.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "server/ServerData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ZipBytes.h"

namespace fs = std::filesystem;
using testing_support::ZipBytes;

namespace {

const char* const kAssetUrl = "http://127.0.0.1:9/assets/GameResources/";
const int kMachine = 2007;
// The code 2007 names the pack in the URL; this name serves for the archive on disk, the unpacked
// folder and the task identifier.
const std::string kFolder = "ZXKDiamond";
const char* const kFailureText =
    "We are unable to process your request at this time, please check your internet "
    "connection.";

// A good pack of machine 2007: its folder, a picture, and a subfolder entered before its file.
ZipBytes goodPack() {
    // Returned as a builder, so that a test can append an entry before taking the bytes. A
    // subfolder without an entry of its own ahead of its files would make the pack a refused one.
    return ZipBytes()
        .add(kFolder + "/")
        .add(kFolder + "/1.png", std::string(3000, 'p'))
        .add(kFolder + "/sheet/")
        .add(kFolder + "/sheet/info.txt", "frames");
}

// Each test gets a new application whose downloader delivers only what the test queues: queue an
// outcome, hand it over with deliverNext, then run a frame before checking.
class ResourcesDownloaderTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        app = new GameApplication();
        auto backend = std::make_unique<engine::network::ScriptedDownloadBackend>();
        // Taken before the move; the backend then belongs to the downloader, so this pointer is
        // valid only as long as app.
        script = backend.get();
        app->downloader = std::make_unique<engine::network::Downloader>(std::move(backend));
        app->machineResourceRoot = writablePath() + "machineResources/";
        app->onScreen = true;
        ServerData::getInstance()->assetUrl = kAssetUrl;
        button = CustomButton::create(kMachine);
        // Opening the machine replaces the lobby's scene; the tests still read the button.
        button->retain();
        showLobby();
        button->addChild(FavriteButton::create(kMachine));
        // Kept outside the overlay, which the tests take away and put back.
        button->downloadLabel = engine::Label::create();
        button->addChild(button->downloadLabel);
        showOverlay();
    }
    void TearDown() override {
        // Takes away the simulated disk space, which is set on the class and would outlive the
        // test.
        ResourcesDownloader::setDiskSpaceForTest(-1);
        button->release();
        delete app;
        EngineTest::TearDown();
    }

    // A lobby scene holding the button, as before a machine opened.
    void showLobby() {
        engine::Scene* scene = runScene();
        scene->addChild(Lobby::create(-1), 0, LOBBY_LAYER_TAG);
        // A node has one parent at a time, so the button leaves its former scene first; the
        // reference retained in SetUp keeps it alive in between.
        button->removeFromParent();
        scene->addChild(button);
    }
    std::string root() const { return app->machineResourceRoot; }
    std::string archivePath() const { return root() + kFolder + ".zip"; }
    // The bytes the scripted download hands over, kept outside the writable folder.
    std::string source(const std::string& bytes) {
        // The writable path ends in a slash, so parent_path drops the slash and filename gives the
        // folder's own name: for /tmp/t1/ the file is /tmp/t1/../t1.download. Inside the folder it
        // would show up in filesWritten.
        const std::string path = writablePath() + "../" +
                                 fs::path(writablePath()).parent_path().filename().string() +
                                 ".download";
        std::ofstream(path, std::ios::binary) << bytes;
        sourceFile = path;
        return path;
    }
    // The button takes over the raw pointer; the tests never delete it.
    void startDownload() { button->setDownloader(new ResourcesDownloader(button, 3, kMachine)); }
    // The download arrives with the given archive bytes and the success handler runs.
    void arrive(const std::string& archive) {
        startDownload();
        script->queueSuccess(kFolder, source(archive));
        ASSERT_TRUE(script->deliverNext(kFolder));
        frame();
    }
    // Every file under the writable folder but the device settings.
    std::set<std::string> filesWritten() const {
        std::set<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(writablePath())) {
            // Names are relative to the writable folder, such as machineResources/ZXKDiamond.zip,
            // so that a test can compare the whole set. Folders are not listed.
            std::string name = fs::relative(entry.path(), writablePath()).string();
            if (entry.is_regular_file() &&
                entry.path() != engine::UserDefault::getInstance()->filePath())
                out.insert(name);
        }
        return out;
    }
    bool installed() const { return fs::exists(root() + kFolder); }
    void showOverlay() {
        // Some outcomes remove the overlay and others leave it, so this adds one only where it is
        // gone.
        if (!overlayShown()) button->addChild(engine::Node::create(), 0, DOWNLOAD_OVERLAY_TAG);
    }
    bool overlayShown() const { return button->getChildByTag(DOWNLOAD_OVERLAY_TAG) != nullptr; }

    GameApplication* app = nullptr;
    engine::network::ScriptedDownloadBackend* script = nullptr;
    CustomButton* button = nullptr;
    std::string sourceFile;

  public:
    // GoogleTest destroys the fixture after TearDown. Repeated downloads in a test overwrite the
    // same path, so one removal is enough.
    ~ResourcesDownloaderTest() override {
        if (!sourceFile.empty()) fs::remove(sourceFile);
    }
};

TEST_F(ResourcesDownloaderTest, DownloadsThePackOfTheMachineUnderItsFolderName) {
    // The code goes into the URL and the folder into the path: 2007 is fetched as 2007.zip and
    // stored as ZXKDiamond.zip.
    for (int code : {2011, 2007}) {
        CustomButton* other = CustomButton::create(code);
        ResourcesDownloader downloader(other, code);
        const auto& task = *script->startedTasks().back();
        const std::string folder = code == 2011 ? "ZXKBLVStar" : kFolder;
        EXPECT_EQ(task.requestURL, std::string(kAssetUrl) + std::to_string(code) + ".zip");
        EXPECT_EQ(task.storagePath, root() + folder + ".zip");
        EXPECT_EQ(task.identifier, folder);
        EXPECT_EQ(app->downloadingButtons.back(), other);
    }
    EXPECT_TRUE(fs::is_directory(root()));
    EXPECT_TRUE(YQUtils::getInstance()->lobbyDownloadsActive);
}

TEST_F(ResourcesDownloaderTest, ProgressShowsOnTheButtonOnlyInTheLobbyWhileTracked) {
    struct Case {
        int64_t received, expected;
        bool tracked;
        const char* shown;
    };
    // 50 of 200 bytes give 25.00%. With an expected length of 0 there is no share to compute, so
    // the label is left alone.
    const Case cases[] = {
        {50, 200, true, "Downloading 25.00%"},
        {200, 200, true, "Downloading 100.00%"},
        {50, 200, false, ""},
        {50, 0, true, ""},  // the length is not known yet
    };
    for (const Case& c : cases) {
        startDownload();
        // Cleared so that text from the case before is not taken for this one's.
        button->downloadLabel->setString("");
        // Set after the start, so that the handler meets the value of this case.
        YQUtils::getInstance()->lobbyDownloadsActive = c.tracked;
        script->queueProgress(kFolder, c.received, c.expected);
        ASSERT_TRUE(script->deliverNext(kFolder));
        frame();
        EXPECT_EQ(button->downloadLabel->getString(), c.shown) << c.received << "/" << c.expected;
    }
}

TEST_F(ResourcesDownloaderTest, TaskIdentifierFindsItsButtonInAnyCaseUpTo28Buttons) {
    app->downloadingButtons = {CustomButton::create(2011), button};
    EXPECT_EQ(ResourcesDownloader::getParent("zxkdiamond"), button);
    EXPECT_EQ(ResourcesDownloader::getParent("ZXKDIAMOND"), button);
    EXPECT_EQ(ResourcesDownloader::getParent(""), nullptr);
    EXPECT_EQ(ResourcesDownloader::getParent("ZXKFire"), nullptr);
    // A list of 28 buttons is still searched; with a 29th the result is null, although the button
    // is in it.
    app->downloadingButtons.resize(28, button);
    EXPECT_EQ(ResourcesDownloader::getParent(kFolder), button);
    app->downloadingButtons.push_back(button);
    EXPECT_EQ(ResourcesDownloader::getParent(kFolder), nullptr);
    app->downloadingButtons.clear();
    EXPECT_EQ(ResourcesDownloader::getParent(kFolder), nullptr);
}

TEST_F(ResourcesDownloaderTest, GoodPackOpensTheMachineOrLeavesItsButtonPending) {
    struct Case {
        bool onScreen, popupShowing, otherPending;
        bool opens, pending;
    };
    // The machine opens only with the app on screen and no popup. Otherwise its code waits in
    // downloadedMachineButton, unless 2011 already waits there: the earlier code stays, and this
    // machine neither opens nor waits.
    const Case cases[] = {
        {true, false, false, true, false},
        {true, true, false, false, true},
        {false, false, false, false, true},
        {true, true, true, false, false},
    };
    for (const Case& c : cases) {
        // Opening a machine replaced the lobby's scene, and without a lobby the next success would
        // be ignored. The frame lets the new scene take over.
        if (app->machineOpened) {
            showLobby();
            frame();
        }
        fs::remove_all(root());
        app->machineOpened = false;
        app->downloadedMachineButton = 0;
        app->downloadingButtons.clear();
        YQUtils::getInstance()->lobbyDownloadsActive = true;
        const int other = 2011;
        if (c.otherPending) app->downloadedMachineButton = other;
        app->onScreen = c.onScreen;
        app->setshowingScreen(c.popupShowing);
        showOverlay();

        // The hostile table below adds its one bad entry to this same pack.
        arrive(goodPack().add(kFolder + "/sheet/more.txt", "x").bytes());
        EXPECT_TRUE(fs::is_regular_file(root() + kFolder + "/sheet/more.txt"));
        // Seeking to the end gives the file's size, so the picture must have come out in full.
        EXPECT_EQ(std::ifstream(root() + kFolder + "/1.png").rdbuf()->pubseekoff(0, std::ios::end),
                  3000);
        // The archive is deleted after unpacking, unlike that of a pack whose button is gone.
        EXPECT_FALSE(fs::exists(archivePath()));
        EXPECT_EQ(app->machineOpened, c.opens);
        EXPECT_EQ(app->downloadedMachineButton == kMachine, c.pending);
        if (c.otherPending) {
            EXPECT_EQ(app->downloadedMachineButton, other);
        }
        // Waiting for a resume, the button drops its download look.
        EXPECT_EQ(overlayShown(), !c.pending);
        EXPECT_EQ(button->getDownloader() == nullptr, c.pending);
    }
}

TEST_F(ResourcesDownloaderTest, SuccessOutsideTheLobbyOrUntrackedIsIgnored) {
    // The untracked round comes first because the other takes the lobby layer away, and then the
    // flag alone would no longer be tested.
    for (bool tracked : {false, true}) {
        startDownload();
        // Opening a machine clears the flag; leaving the lobby takes its layer away.
        YQUtils::getInstance()->lobbyDownloadsActive = tracked;
        if (tracked) director()->getRunningScene()->removeChildByTag(LOBBY_LAYER_TAG);
        script->queueSuccess(kFolder, source(goodPack().bytes()));
        ASSERT_TRUE(script->deliverNext(kFolder));
        frame();
        EXPECT_FALSE(installed());
        // The download itself stored the archive; only unpacking and opening are left out.
        EXPECT_TRUE(fs::exists(archivePath()));
        EXPECT_FALSE(app->machineOpened);
        EXPECT_TRUE(overlayShown());
    }
}

TEST_F(ResourcesDownloaderTest, HostilePacksAreRefusedAndLeaveNothingInstalled) {
    const std::string good = goodPack().bytes();
    std::string damaged = good;
    // This relies on the picture being stored uncompressed: its run of 3000 p's is found as it
    // stands, and one byte inside it changes while the recorded checksum does not.
    damaged[damaged.find(std::string(3000, 'p')) + 10] = 'q';  // the checksum no longer fits
    struct Case {
        const char* what;
        std::string archive;
        int64_t diskSpace = -1;
    };
    // The bad entry comes last, after a complete good pack, so a refusal must also leave nothing
    // of the entries before it.
    auto withEntry = [](const std::string& name) { return goodPack().add(name, "x").bytes(); };
    // In a/../../x the first .. only cancels a, and the second leaves the root. The NUL name would
    // read as 1.png to code that stops at the zero byte. The disk case uses the good pack, but
    // 1000 bytes cannot hold its picture of 3000.
    const Case cases[] = {
        {"parent", withEntry("../x")},
        {"parent inside", withEntry(kFolder + "/../../x")},
        {"parent deeper", withEntry("a/../../x")},
        {"absolute", withEntry("/etc/x")},
        {"drive", withEntry("C:\\x")},
        {"drive with slash", withEntry("C:/x")},
        {"backslashes", withEntry(kFolder + "\\..\\x")},
        {"backslash", withEntry("a\\..\\x")},
        {"NUL", withEntry(kFolder + "/1.png" + '\0' + "/../../x")},
        {"600 bytes", withEntry(kFolder + "/" + std::string(600, 'n'))},
        {"dot segment", withEntry(kFolder + "/./x")},
        {"another folder", withEntry("ZXKFire/x")},
        {"directory missing",
         ZipBytes().add(kFolder + "/").add(kFolder + "/sheet/info.txt", "frames").bytes()},
        {"no machine folder", ZipBytes().bytes()},
        {"truncated", good.substr(0, good.size() / 2)},
        {"damaged data", damaged},
        {"disk full", good, 1000},
    };
    for (const Case& c : cases) {
        fs::remove_all(root());
        // The refusal in the round before took the overlay away; it must be back for its removal
        // to be seen again.
        showOverlay();
        ResourcesDownloader::setDiskSpaceForTest(c.diskSpace);
        arrive(c.archive);
        ResourcesDownloader::setDiskSpaceForTest(-1);
        EXPECT_FALSE(installed()) << c.what;
        // The archive as downloaded, and nothing else anywhere.
        EXPECT_EQ(filesWritten(), std::set<std::string>{"machineResources/" + kFolder + ".zip"})
            << c.what;
        EXPECT_FALSE(fs::exists("/etc/x")) << c.what;
        EXPECT_FALSE(app->machineOpened) << c.what;
        EXPECT_EQ(app->downloadedMachineButton, 0) << c.what;
        EXPECT_FALSE(overlayShown()) << c.what;
        EXPECT_EQ(button->getDownloader(), nullptr) << c.what;
    }
}

TEST_F(ResourcesDownloaderTest, FailedDownloadTellsThePlayerAndResetsTheButton) {
    startDownload();
    script->queueError(kFolder, engine::network::DownloadTask::ERROR_IMPL_INTERNAL, 404, "404");
    ASSERT_TRUE(script->deliverNext(kFolder));
    frame();
    ASSERT_EQ(engine::MessageBox::shown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::shown()[0].text, kFailureText);
    EXPECT_EQ(engine::MessageBox::shown()[0].title, "");
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(button->getDownloader(), nullptr);
    // A failed download leaves no archive, while a refused pack does.
    EXPECT_FALSE(fs::exists(archivePath()));
}

TEST_F(ResourcesDownloaderTest, BasenameIsThePathBeforeItsLastSeparator) {
    // The cut is at the last slash or backslash: a/b/c/ loses just its trailing slash, a path with
    // no separator is returned whole, and /x gives empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/c/", "a/b/c"}, {"a/b/c", "a/b"}, {"a\\b", "a"}, {"plain", "plain"}, {"/x", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(ResourcesDownloader::basename(path), expected) << path;
}

}  // namespace

TEST_F(ResourcesDownloaderTest, AGoodPackWithNoButtonUnpacksAndKeepsItsArchive) {
    // The download must start before the list is cleared, since starting it puts the button on the
    // list.
    startDownload();
    // The lobby was rebuilt meanwhile: the list no longer holds the button.
    app->downloadingButtons.clear();
    script->queueSuccess(kFolder, source(goodPack().bytes()));
    ASSERT_TRUE(script->deliverNext(kFolder));
    frame();
    // Unpacking does not need the button, but deleting the archive and opening the machine do.
    EXPECT_TRUE(installed());
    EXPECT_TRUE(fs::exists(archivePath()));
    EXPECT_FALSE(app->machineOpened);
}
