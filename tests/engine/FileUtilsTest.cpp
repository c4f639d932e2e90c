/*
 * Checks how the engine's FileUtils turns names into paths, tells whether files and directories
 * exist, and reads, writes and removes them. Each test works on a new FileUtils instance over its
 * own temporary folder. A relative name goes through the search paths in order and then the
 * writable folder, and the answers are kept for a while. Several tests therefore ask once, change
 * the disk through std::filesystem, and ask again before and after endFrame or purgeCachedEntries.
 * The last test leaves the end of the frame to Director::step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/AssetCatalog.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "tests/engine/TempFolder.h"

namespace fs = std::filesystem;
using Files = engine::FileUtils;

// The fixture has the same name as the engine class, so the tests reach that class through the
// alias Files.
class FileUtils : public ::testing::Test {
  protected:
    void SetUp() override {
        // Search paths, virtual files and kept answers live in the singleton. Dropping it before
        // the first files() call keeps those of an earlier test out of this one.
        Files::destroyInstance();
        // Missing names are missing: no asset stands in for them here.
        engine::AssetCatalog::getInstance()->setActive(true);
        files()->setWritablePath(folder / "writable");
    }
    // Runs before the fixture's members are destroyed, so the instance goes while folder still
    // exists.
    void TearDown() override { Files::destroyInstance(); }

    // Asks for the instance on each call; a pointer stored in the fixture would not survive
    // destroyInstance.
    static Files* files() { return Files::getInstance(); }

    // The tests rely on put making the parent folders of the file it writes and returning the
    // file's full path.
    TempFolder folder;
};

TEST_F(FileUtils, WritablePathEndsWithOneSlashAndIsMade) {
    const struct {
        std::string given;
        std::string expected;
    } rows[] = {
        {folder / "w", folder / "w/"},
        {folder / "nested/deeper/", folder / "nested/deeper/"},
    };
    // The first row gains a slash, the second already has one and must not get another. The second
    // also needs two levels of folders made.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.given);
        files()->setWritablePath(row.given);
        EXPECT_EQ(files()->getWritablePath(), row.expected);
        EXPECT_TRUE(fs::is_directory(row.expected));
    }
}

TEST_F(FileUtils, NamesAreLookedUpInTheSearchPathsInOrderThenTheWritableFolder) {
    const std::string a = folder / "a/";
    const std::string b = folder / "b/";
    folder.put("a/both.png", "a");
    folder.put("b/both.png", "b");
    folder.put("b/onlyB.png", "b");
    folder.put("a/sub/deep.png", "a");
    const std::string writable = files()->getWritablePath();
    folder.put("writable/config.dat", "w");
    files()->setSearchPaths({folder / "a"});
    files()->addSearchPath(folder / "b");
    // Nothing is written to disk for this name; it resolves to itself, with no search path in
    // front.
    files()->addVirtualFile("Jackpot/black_grand.png");
    // Both paths were given without a slash, so setSearchPaths and addSearchPath each have to add
    // one.
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{a, b}));

    const struct {
        std::string name;
        std::string fullPath;
        bool exists;
    } rows[] = {
        {"both.png", a + "both.png", true},
        {"onlyB.png", b + "onlyB.png", true},
        {"sub/deep.png", a + "sub/deep.png", true},
        {"config.dat", writable + "config.dat", true},
        {"Jackpot/black_grand.png", "Jackpot/black_grand.png", true},
        {"missing.png", "", false},
        {"sub", a + "sub", false},
        {writable + "machineResources/none.png", writable + "machineResources/none.png", false},
        {a + "onlyB.png", a + "onlyB.png", false},
    };
    // A path and a file are separate answers: "sub" resolves to a directory, yet isFileExist is
    // false. Full paths come back as given even when nothing is there, and a + "onlyB.png" is not
    // tried again in b. A relative name found nowhere gives an empty path.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(files()->fullPathForFilename(row.name), row.fullPath);
        EXPECT_EQ(files()->isFileExist(row.name), row.exists);
    }
}

TEST_F(FileUtils, FoundPathsAreCachedUntilPurged) {
    const std::string a = folder / "a/";
    const std::string b = folder / "b/";
    folder.put("b/icon.png", "b");
    files()->setSearchPaths({a, b});
    EXPECT_EQ(files()->fullPathForFilename("icon.png"), b + "icon.png");
    EXPECT_EQ(files()->fullPathForFilename("late.png"), "");

    folder.put("a/icon.png", "a");
    folder.put("b/late.png", "b");
    // a comes first in the search order and now has the file too, but the path found earlier in b
    // still answers.
    EXPECT_EQ(files()->fullPathForFilename("icon.png"), b + "icon.png");
    // A miss is kept to the end of the frame only: a download may bring the file at any time.
    EXPECT_EQ(files()->fullPathForFilename("late.png"), "");
    files()->endFrame();
    EXPECT_EQ(files()->fullPathForFilename("late.png"), b + "late.png");

    files()->purgeCachedEntries();
    // With the kept path gone the search starts over from a, so the answer moves from b to a.
    EXPECT_EQ(files()->fullPathForFilename("icon.png"), a + "icon.png");
}

TEST_F(FileUtils, DirectoriesAreMadeWithTheirParentsAndRemovedWithTheirFiles) {
    const std::string file = folder.put("file.txt", "x");
    const struct {
        std::string path;
        bool made;
    } rows[] = {
        {folder / "machineResources/classic/images", true},
        {folder / "machineResources/classic", true},
        {folder / "machineResources/classic/", true},
        {file + "/sub", false},
        {"", false},
    };
    // The second and third rows name a directory the first row already made, which counts as
    // success. A path below a regular file and an empty path both fail and leave no directory.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(files()->createDirectory(row.path), row.made);
        EXPECT_EQ(files()->isDirectoryExist(row.path), row.made);
    }
    folder.put("machineResources/classic/images/bg.png", "x");
    // A regular file is refused, while a directory goes together with what is in it. Removing it a
    // second time returns false.
    EXPECT_FALSE(files()->removeDirectory(file));
    EXPECT_TRUE(files()->removeDirectory(folder / "machineResources"));
    EXPECT_FALSE(files()->isDirectoryExist(folder / "machineResources"));
    EXPECT_FALSE(files()->removeDirectory(folder / "machineResources"));
}

// A link stands for what it names; one that names nothing is not there.
TEST_F(FileUtils, LinksInTheSearchPathsAreFollowed) {
    folder.put("assets/real.png", "r");
    fs::create_directories(folder / "assets/dir");
    fs::create_symlink(folder / "assets/real.png", folder / "assets/toFile.png");
    fs::create_symlink(folder / "assets/dir", folder / "assets/toDir");
    // Creating a link does not need its target to exist, which is how the dangling one comes
    // about.
    fs::create_symlink(folder / "assets/none.png", folder / "assets/dangling.png");
    files()->setSearchPaths({folder / "assets"});
    const struct {
        std::string name;
        bool file, directory;
    } rows[] = {
        {"toFile.png", true, false},
        {"toDir", false, true},
        {"dangling.png", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(files()->isFileExist(row.name), row.file);
        EXPECT_EQ(files()->isDirectoryExist(row.name), row.directory);
        // A path is returned for a file or a directory alike, so it is empty just for the dangling
        // link.
        EXPECT_EQ(files()->fullPathForFilename(row.name).empty(), !row.file && !row.directory);
    }
}

TEST_F(FileUtils, DirectoriesAreFoundInTheSearchPathsAndAmongVirtualFiles) {
    folder.put("assets/fonts/main.ttf", "f");
    files()->setSearchPaths({folder / "assets"});
    files()->addVirtualFile("machines/classic/bg.png");
    const struct {
        std::string path;
        bool exists;
    } rows[] = {
        {"fonts", true},           {"fonts/", true},
        {"fonts/main.ttf", false}, {"machines/classic", true},
        {"machines", true},        {"machines/class", false},
        {"missing", false},        {files()->getWritablePath(), true},
    };
    // A virtual file brings its parent folders with it: "machines/classic/bg.png" makes "machines"
    // and "machines/classic" directories. "machines/class" is merely the start of a folder's name
    // and must not match.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(files()->isDirectoryExist(row.path), row.exists);
    }
}

TEST_F(FileUtils, FilesKeepEveryByte) {
    // The length is passed because the literal holds a zero byte; without it the string would end
    // there, after 4 of the 8 bytes.
    const std::string bytes("\x89PNG\0\r\n\xff", 8);
    const std::string path = files()->getWritablePath() + "pictures/me.png";
    EXPECT_FALSE(files()->writeDataToFile(bytes, path));  // the folder is the caller's to make
    ASSERT_TRUE(files()->createDirectory(files()->getWritablePath() + "pictures"));
    ASSERT_TRUE(files()->writeDataToFile(bytes, path));

    EXPECT_EQ(files()->getDataFromFile(path), bytes);
    // The relative name is found through the writable folder, as no search path is set here.
    EXPECT_EQ(files()->getStringFromFile("pictures/me.png"), bytes);
    EXPECT_EQ(files()->getFileSize(path), 8);

    EXPECT_TRUE(files()->removeFile(path));
    EXPECT_FALSE(files()->removeFile(path));
    EXPECT_FALSE(files()->isFileExist(path));
    // A missing file reads as an empty string, so the size of -1 is what shows that it is absent.
    EXPECT_EQ(files()->getDataFromFile(path), "");
    EXPECT_EQ(files()->getFileSize(path), -1);
}

TEST_F(FileUtils, VirtualFilesArePresentUntilRemoved) {
    files()->addVirtualFile("bg.png");
    files()->addVirtualFile("reel.png");
    EXPECT_TRUE(files()->isFileExist("bg.png"));
    files()->removeVirtualFile("bg.png");
    // The name was answered as present a moment ago in the same frame, so removal must also undo
    // that answer.
    EXPECT_FALSE(files()->isFileExist("bg.png"));
    EXPECT_TRUE(files()->isFileExist("reel.png"));
    files()->clearVirtualFiles();
    EXPECT_EQ(files()->fullPathForFilename("reel.png"), "");
}

// Until the frame ends a relative name is looked for on disk once: a file that goes or comes
// is seen from the next frame on.
TEST_F(FileUtils, ExistenceIsAnsweredOnceAFrame) {
    const std::string assets = folder / "assets/";
    const std::string font = folder.put("assets/fonts/main.ttf", "f");
    files()->setSearchPaths({assets});
    // One hit and one miss are asked for first, so that both are already kept when the files
    // change places below.
    EXPECT_TRUE(files()->isFileExist("fonts/main.ttf"));
    EXPECT_FALSE(files()->isFileExist("fonts/late.ttf"));
    EXPECT_EQ(files()->fullPathForFilename("fonts/late.ttf"), "");
    // Both changes go through the disk directly, so FileUtils is not told of them.
    fs::remove(font);
    folder.put("assets/fonts/late.ttf", "f");
    EXPECT_TRUE(files()->isFileExist("fonts/main.ttf"));
    EXPECT_FALSE(files()->isFileExist("fonts/late.ttf"));
    EXPECT_EQ(files()->fullPathForFilename("fonts/late.ttf"), "");
    // A path used as given always asks the disk.
    EXPECT_FALSE(files()->isFileExist(font));
    files()->endFrame();

    EXPECT_FALSE(files()->isFileExist("fonts/main.ttf"));
    EXPECT_TRUE(files()->isFileExist("fonts/late.ttf"));
    EXPECT_EQ(files()->fullPathForFilename("fonts/late.ttf"), assets + "fonts/late.ttf");
}

// What changes files through here, or moves a pack in (which purges), is seen at once.
TEST_F(FileUtils, ChangesThroughFileUtilsAreSeenWithinTheFrame) {
    const std::string assets = folder / "assets/";
    const struct {
        const char* change;
        std::function<void(Files*)> make;  // brings "pack/icon.png" in
        std::function<void(Files*)> undo;  // takes it away again
    } rows[] = {
        {"write and remove", [&](Files* f) { f->writeDataToFile("x", assets + "pack/icon.png"); },
         [&](Files* f) { f->removeFile(assets + "pack/icon.png"); }},
        {"new folder and removed folder",
         [&](Files* f) {
             // The pack arrives by a rename that FileUtils does not see. Making the unrelated
             // folder "other" through it is enough to drop the kept miss.
             folder.put("staging/pack/icon.png", "x");
             fs::rename(folder / "staging/pack", assets + "pack");
             f->createDirectory(assets + "other");
         },
         [&](Files* f) { f->removeDirectory(assets + "pack"); }},
        {"pack moved in, purged",
         [&](Files* f) {
             folder.put("staging/pack/icon.png", "x");
             fs::rename(folder / "staging/pack", assets + "pack");
             // The rename went round FileUtils, so the purge is what makes the new file visible
             // within the frame.
             f->purgeCachedEntries();
         },
         [&](Files* f) {
             fs::remove_all(assets + "pack");
             f->purgeCachedEntries();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.change);
        // writeDataToFile does not make folders, so the first row needs this one. The renames in
        // the other rows replace it, which works on POSIX systems as long as it is empty.
        fs::create_directories(assets + "pack");
        files()->setSearchPaths({assets});
        // These two calls leave a miss behind for the change to overturn. No frame ends between
        // here and the last check of the row.
        EXPECT_FALSE(files()->isFileExist("pack/icon.png"));
        EXPECT_EQ(files()->fullPathForFilename("pack/icon.png"), "");
        row.make(files());
        EXPECT_TRUE(files()->isFileExist("pack/icon.png"));
        EXPECT_EQ(files()->fullPathForFilename("pack/icon.png"), assets + "pack/icon.png");
        row.undo(files());
        EXPECT_FALSE(files()->isFileExist("pack/icon.png"));
        // Ends the frame so that the last miss is not carried into the next row.
        files()->endFrame();
    }
}

// The main loop's frame ends the answers it was given.
TEST_F(FileUtils, TheMainLoopKeepsAnswersForOneFrame) {
    const std::string font = folder.put("assets/fonts/main.ttf", "f");
    files()->setSearchPaths({folder / "assets"});
    engine::Director* director = engine::Director::getInstance();
    std::vector<bool> seen;
    director->addFrameHook("test", [&](float) {
        seen.push_back(files()->isFileExist("fonts/main.ttf"));
        // The size is 1 just after the very first answer, so the file is removed once, between the
        // two questions of the first frame.
        if (seen.size() == 1) fs::remove(font);
        seen.push_back(files()->isFileExist("fonts/main.ttf"));
    });
    director->step(1.0 / 60);
    director->step(1.0 / 60);
    // The hook captures locals by reference and the Director outlives this test, so it has to be
    // taken off before they go.
    director->removeFrameHook("test");
    // The first frame answers true twice although the file went in between; the second asks the
    // disk anew and gets false twice.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
    director->reset();
}
