/*
 * Downloads a machine's zip pack, unpacks it beside its final folder and moves it into place, then
 * updates the lobby button that asked. The constructor lists the button with the application and
 * starts a task whose identifier is the machine's folder name; progress, success and error come
 * back to free functions, which use getParent to find the button again by that name.
 * unzipAndStoreFiles does the disk work: unpackEntries checks each entry's name and copyEntry
 * writes its bytes, and the first failure gives up the whole pack. The list of buttons, the
 * lobbyDownloadsActive flag and the downloader itself are shared state.
 */
#include "server/ResourcesDownloader.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/GameApplication.h"
#include "app/YQUtils.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "engine/StringFormat.h"
#include "engine/ZipReader.h"
#include "engine/network/DownloadTask.h"
#include "engine/network/Downloader.h"
#include "lobby/CustomButton.h"
#include "lobby/FavriteButton.h"
#include "lobby/LayerTags.h"
#include "server/ServerData.h"
#include "slot/MachineFolderNames.h"

namespace fs = std::filesystem;
using engine::network::DownloadTask;

namespace {

constexpr size_t kMaxLookedAt = 28;
constexpr size_t kNameBuffer = 512;
constexpr unsigned kCopyBuffer = 8192;
const char* const kDownloadFailed =
    "We are unable to process your request at this time, please check your internet "
    "connection.";

// Bytes that writeChunk may still write; below 0 there is no limit.
int64_t s_diskSpaceForTest = -1;

bool lobbyShowing() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && scene->getChildByTag(LOBBY_LAYER_TAG);
}

bool handlersMayReachTheLobby() {
    return YQUtils::getInstance()->lobbyDownloadsActive && lobbyShowing();
}

bool sameIgnoringCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char above 127 can be, hence the
        // casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool endsWith(const std::string& text, const char* tail) {
    size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// A name the archive may use: relative, slash-separated, no empty, "." or ".." segment, no
// backslash or colon (drive letters and streams), and inside the machine's own folder, so
// that no entry can land anywhere else.
bool isSafeEntryName(const std::string& name, const std::string& machineFolder) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find_first_of("\\:") != std::string::npos) return false;
    // One trailing slash marks a directory and is taken off before the check: "Zeus/" leaves
    // "Zeus", while "Zeus//" leaves an empty last segment and is refused.
    const bool directory = name.back() == '/';
    const std::string body = directory ? name.substr(0, name.size() - 1) : name;
    size_t start = 0;
    bool first = true;
    for (;;) {
        size_t end = body.find('/', start);
        std::string segment = body.substr(start, end == std::string::npos ? end : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        // For machine folder "Zeus", "Zeus/img/a.png" passes; "Other/a.png" fails here on its
        // first segment, and "Zeus/../a.png" fails above on its second.
        if (first && segment != machineFolder) return false;
        first = false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

// Writes what it is given, whole or not at all; the test limit stands for a full disk.
bool writeChunk(std::FILE* file, const char* data, size_t length) {
    if (s_diskSpaceForTest >= 0) {
        // With 5000 bytes left, a chunk of 8192 is refused before anything is written and the 5000
        // stay.
        if (static_cast<int64_t>(length) > s_diskSpaceForTest) return false;
        s_diskSpaceForTest -= static_cast<int64_t>(length);
    }
    return std::fwrite(data, 1, length, file) == length;
}

bool copyEntry(engine::ZipReader& zip, const std::string& path) {
    if (!zip.openCurrentFile()) return false;
    std::FILE* file =
        std::fopen(engine::FileUtils::getInstance()->adaptFilePath(path).c_str(), "wb");
    if (!file) {
        zip.closeCurrentFile();
        return false;
    }
    std::vector<char> buffer(kCopyBuffer);
    bool written = true;
    for (;;) {
        // 0 is the end of the entry and a negative count a read error; either way the loop ends
        // and both handles are closed below.
        int count = zip.readCurrentFile(buffer.data(), kCopyBuffer);
        if (count == 0) break;
        if (count < 0 || !writeChunk(file, buffer.data(), static_cast<size_t>(count))) {
            written = false;
            break;
        }
    }
    // Closing flushes the last bytes, which may be what finds the disk full.
    written = std::fclose(file) == 0 && written;
    // A checksum that does not match shows only here.
    return zip.closeCurrentFile() && written;
}

// Every entry of the archive under the staging folder; false at the first that fails.
bool unpackEntries(engine::ZipReader& zip, const std::string& staging,
                   const std::string& machineFolder) {
    engine::ZipGlobalInfo global;
    if (!zip.getGlobalInfo(global)) return false;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    char name[kNameBuffer];
    for (uint64_t i = 0; i < global.numberOfEntries; ++i) {
        engine::ZipEntryInfo info;
        if (zip.getCurrentFileInfo(info, name, sizeof name) != 0) return false;
        // A cut name or one with a NUL byte in it is not the name the archive meant.
        if (info.nameLength >= sizeof name || std::strlen(name) != info.nameLength) return false;
        const std::string entry(name);
        if (!isSafeEntryName(entry, machineFolder)) return false;
        const std::string fullPath = staging + entry;
        if (entry.back() == '/') {
            // basename drops the trailing slash here, so "root/Zeus/img/" is created as
            // "root/Zeus/img".
            if (!files->createDirectory(ResourcesDownloader::basename(fullPath))) return false;
        } else if (!copyEntry(zip, fullPath)) {
            return false;
        }
        if (i + 1 < global.numberOfEntries && zip.goToNextFile() != 0) return false;
    }
    return true;
}

void onProgress(const DownloadTask& task, int64_t, int64_t totalReceived, int64_t totalExpected) {
    // An unknown length is 0: there is no percentage to show yet.
    if (!handlersMayReachTheLobby() || totalExpected <= 0) return;
    CustomButton* button = ResourcesDownloader::getParent(task.identifier);
    if (!button) return;
    // The received count becomes a float before the division, so 1 MB of 4 MB gives 25, not 0.
    button->updateDownloaderState(static_cast<float>(totalReceived) * 100.0f /
                                  static_cast<float>(totalExpected));
}

void onSuccess(const DownloadTask& task) {
    // Pictures share the downloader and are not packs.
    if (endsWith(task.storagePath, ".png")) return;
    if (!handlersMayReachTheLobby()) return;
    // The unpacking does not depend on the button: with none found, the pack is still installed
    // and the steps after it are skipped.
    CustomButton* button = ResourcesDownloader::getParent(task.identifier);
    const bool unpacked = ResourcesDownloader::unzipAndStoreFiles(task.storagePath);
    if (!button) return;
    if (!unpacked) {
        // The player may tap again; a download look left on would never end.
        button->resetDownloadingAnim();
        return;
    }
    engine::FileUtils::getInstance()->removeFile(task.storagePath);
    GameApplication* app = GameApplication::running();
    if (!app) return;
    if (app->getonScreen() && !app->getshowingScreen()) {
        button->changeScene();
        return;
    }
    // The field keeps one machine code: the first pack to finish takes it, and a later one leaves
    // it alone while it is not 0.
    if (app->downloadedMachineButton) return;
    app->downloadedMachineButton = button->getiCode();
    button->resetDownloadingAnim();
    if (auto* favourite = dynamic_cast<FavriteButton*>(button->getChildByTag(FAVOURITE_BUTTON_TAG)))
        favourite->setIcon();
}

// Unlike the other two handlers this one does not ask whether the lobby shows: the message appears
// regardless, and the button is reset if it is still listed.
void onError(const DownloadTask& task, int, int, const std::string&) {
    engine::MessageBox::show(kDownloadFailed, "");
    if (CustomButton* button = ResourcesDownloader::getParent(task.identifier))
        button->resetDownloadingAnim();
}

}  // namespace

ResourcesDownloader::ResourcesDownloader(CustomButton* button, int machineCode)
    : _application(GameApplication::running()), _machineCode(machineCode) {
    // Listed before the task exists, because the handlers find the button through this list.
    if (_application && button) _application->downloadingButtons.push_back(button);
    YQUtils::getInstance()->lobbyDownloadsActive = true;
    const char* folder = machine_folders::nameOf(machineCode);
    // Without an application, a downloader or a known folder name no task starts and _task stays
    // null.
    if (!_application || !_application->downloader || !folder) return;

    const std::string url = engine::StringFormat::format(
        "%s%d.zip", ServerData::getInstance()->assetUrl.c_str(), machineCode);
    const std::string& root = _application->machineResourceRoot;
    // For code 12 with folder "Zeus" the pack comes from assetUrl + "12.zip", is saved as root +
    // "Zeus.zip" and carries the identifier "Zeus".
    const std::string storagePath = root + folder + ".zip";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(root)) files->createDirectory(root);

    engine::network::Downloader& downloader = *_application->downloader;
    // Set again for each download on the shared downloader; they are plain functions, so they hold
    // no pointer to this object.
    downloader.onTaskProgress = onProgress;
    downloader.onFileTaskSuccess = onSuccess;
    downloader.onTaskError = onError;
    _task = downloader.createDownloadFileTask(url, storagePath, folder);
}

ResourcesDownloader::ResourcesDownloader(CustomButton* button, int, int machineCode)
    : ResourcesDownloader(button, machineCode) {}

ResourcesDownloader::~ResourcesDownloader() = default;

CustomButton* ResourcesDownloader::getParent(const std::string& identifier) {
    GameApplication* app = GameApplication::running();
    if (!app || identifier.empty()) return nullptr;
    const std::vector<CustomButton*>& buttons = app->downloadingButtons;
    if (buttons.empty() || buttons.size() > kMaxLookedAt) return nullptr;
    for (CustomButton* button : buttons) {
        const char* folder = machine_folders::nameOf(button->getiCode());
        if (folder && sameIgnoringCase(identifier, folder)) return button;
    }
    return nullptr;
}

std::string ResourcesDownloader::basename(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(0, cut);
}

bool ResourcesDownloader::unzipAndStoreFiles(const std::string& zipPath) {
    const fs::path archive(zipPath);
    if (archive.extension() != ".zip") return false;
    // From "/r/Zeus.zip" come the folder "Zeus", the staging path "/r/.Zeus.unpacking/" and the
    // target "/r/Zeus".
    const std::string machineFolder = archive.stem().string();
    const std::string root = archive.parent_path().string() + "/";
    // Beside the machine's folder, on the same disk, so that the final move is a rename.
    const std::string staging = root + "." + machineFolder + ".unpacking/";
    const std::string target = root + machineFolder;

    std::error_code ec;
    // Clears what an interrupted unpack left behind.
    fs::remove_all(staging, ec);
    if (!engine::FileUtils::getInstance()->createDirectory(staging)) return false;
    bool unpacked = false;
    // The reader lives only inside this if, so the archive is closed before the move.
    if (std::unique_ptr<engine::ZipReader> zip =
            engine::ZipReader::open(engine::FileUtils::getInstance()->adaptFilePath(zipPath)))
        unpacked = unpackEntries(*zip, staging, machineFolder);
    // An archive with no entries passes unpackEntries, so the folder itself must be there before
    // the installed one is removed.
    if (unpacked && fs::is_directory(staging + machineFolder, ec)) {
        // A directory cannot be renamed onto one that has files in it, so the old pack goes first;
        // ec then holds the outcome of the rename.
        fs::remove_all(target, ec);
        fs::rename(staging + machineFolder, target, ec);
        unpacked = !ec;
    } else {
        unpacked = false;
    }
    fs::remove_all(staging, ec);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    return unpacked;
}

void ResourcesDownloader::setDiskSpaceForTest(int64_t bytes) {
    s_diskSpaceForTest = bytes;
}
