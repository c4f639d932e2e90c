/*
 * Resolves asset names to paths, and reads, writes and removes files. A relative name is tried
 * under each search path in order and then under the writable folder. Found paths are cached until
 * a purge, while misses and existence answers are meant for one frame; methods here that change
 * the paths or the disk drop those answers early. A name can also count as present without a file,
 * as a virtual file or because the asset catalogue is inactive.
 */
#include "engine/FileUtils.h"

#include "engine/AssetCatalog.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace engine {
namespace {

FileUtils*& instance() {
    return FileUtils::s_instance;
}

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Stops at one character so that the root "/" survives.
std::string withoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// With an error code, a path that cannot be examined counts as no file instead of throwing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// What a look-up candidate is, by one stat that follows links as std::filesystem's status
// does, without making a path object of it: labels and sprites ask on every frame.
enum class Found : uint8_t { Nothing, File, Directory, Other };
Found foundAt(const std::string& path) {
    struct stat info;
    // Every failure counts as nothing there, including a link whose target is gone.
    if (::stat(path.c_str(), &info) != 0) return Found::Nothing;
    if (S_ISREG(info.st_mode)) return Found::File;
    return S_ISDIR(info.st_mode) ? Found::Directory : Found::Other;
}

}  // namespace

FileUtils* FileUtils::makeInstance() {
    instance() = new FileUtils();
    return instance();
}

void FileUtils::destroyInstance() {
    delete instance();
    instance() = nullptr;
    // The next frame's end makes another, as it always did.
    FrameCount::endWork |= FrameCount::kEndFiles;
}

void FileUtils::setWritablePath(std::string path) {
    // Absolute, so that a later change of the working folder cannot move the settings.
    _writablePath = withSlash(fs::absolute(path).lexically_normal().string());
    std::error_code ec;
    fs::create_directories(_writablePath, ec);
    _writablePathMade = true;
    // Names may have resolved into the old writable folder, so those answers must go.
    purgeCachedEntries();
}

std::string FileUtils::getWritablePath() {
    return writablePath();
}

const std::string& FileUtils::writablePath() {
    if (!_writablePathMade) {
        // Made on first use only, so that a host or test that sets its own folder never
        // leaves an empty default one behind.
        if (_writablePath.empty()) {
            _writablePath = withSlash((fs::current_path() / "slots-writable").string());
        }
        std::error_code ec;
        fs::create_directories(_writablePath, ec);
        _writablePathMade = true;
    }
    return _writablePath;
}

void FileUtils::addSearchPath(std::string path) {
    // The trailing slash lets look-ups join by plain concatenation: "res" is stored as "res/", and
    // "a.png" gives "res/a.png". An empty path stays empty.
    _searchPaths.push_back(withSlash(std::move(path)));
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    _searchPaths.clear();
    for (std::string& p : paths) _searchPaths.push_back(withSlash(std::move(p)));
    purgeCachedEntries();
}

bool FileUtils::usedAsGiven(const std::string& path) {
    if (!path.empty() && path.front() == '/') return true;
    const std::string& writable = writablePath();
    return path.compare(0, writable.size(), writable) == 0;
}

// The first match wins, so a file under a search path hides one of the same name in the writable
// folder. A directory look-up passes over files and goes on; the other kind accepts whatever
// exists, directories included.
std::string FileUtils::lookUp(const std::string& name, bool wantDirectory) {
    auto fits = [wantDirectory](const std::string& candidate) {
        const Found found = foundAt(candidate);
        return wantDirectory ? found == Found::Directory : found != Found::Nothing;
    };
    for (const std::string& root : _searchPaths) {
        if (fits(root + name)) return root + name;
    }
    const std::string inWritable = writablePath() + name;
    return fits(inWritable) ? inWritable : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return std::string();
    if (usedAsGiven(name)) return name;
    auto cached = _fullPathCache.find(name);
    if (cached != _fullPathCache.end()) return cached->second;
    // A name already missed in this frame skips the disk.
    const bool missedThisFrame = _missesThisFrame.count(name) != 0;
    std::string found = missedThisFrame ? std::string() : lookUp(name, false);
    if (found.empty()) {
        // Misses are kept to the end of the frame only: a download may bring the file in.
        if (!missedThisFrame) {
            _missesThisFrame.insert(name);
            noteFrameAnswer();
        }
        // The bare name may come back here, so a result that is not empty does not prove that a
        // file is on disk; getDataFromFile checks again for that reason.
        return _virtualFiles.count(name) || everyAssetExists() ? name : std::string();
    }
    _fullPathCache.emplace(name, found);
    return found;
}

bool FileUtils::isFileExist(const std::string& name) {
    if (_virtualFiles.count(name)) return true;
    if (name.empty()) return false;
    // These names are checked on disk at each call and are not remembered.
    if (usedAsGiven(name)) return isFile(name);
    auto known = _existenceThisFrame.find(name);
    if (known == _existenceThisFrame.end()) {
        known = _existenceThisFrame.emplace(name, firstCandidate(name)).first;
        noteFrameAnswer();
    }
    const OnDisk found = known->second;
    // The inactive catalogue turns only a missing name into an existing one; a directory of that
    // name still answers false.
    if (found == OnDisk::Missing) return everyAssetExists();
    return found == OnDisk::File;
}

// Stops at the first candidate that exists, as lookUp does for files, so a directory under an
// earlier search path hides a file under a later one.
FileUtils::OnDisk FileUtils::firstCandidate(const std::string& name) {
    // One status of a candidate says both that it exists and whether it is a file.
    std::string candidate;
    auto foundUnder = [&candidate, &name](const std::string& root) {
        candidate.assign(root).append(name);
        return foundAt(candidate);
    };
    auto kindOf = [](Found found) { return found == Found::File ? OnDisk::File : OnDisk::Other; };
    for (const std::string& root : _searchPaths) {
        const Found found = foundUnder(root);
        if (found != Found::Nothing) return kindOf(found);
    }
    const Found found = foundUnder(writablePath());
    return found != Found::Nothing ? kindOf(found) : OnDisk::Missing;
}

void FileUtils::purgeCachedEntries() {
    _fullPathCache.clear();
    forgetFrameAnswers();
}

// Clearing an empty table still wipes all its buckets, and most frames ask nothing.
void FileUtils::forgetFrameAnswers() {
    if (!_existenceThisFrame.empty()) _existenceThisFrame.clear();
    if (!_missesThisFrame.empty()) _missesThisFrame.clear();
    _frameAnswered = false;
}

bool FileUtils::everyAssetExists() const {
    return !AssetCatalog::getInstance()->isActive();
}

bool FileUtils::isDirectoryExist(const std::string& path) {
    if (path.empty()) return false;
    const std::string dir = withoutSlash(path);
    if (usedAsGiven(dir)) return isDirectory(dir);
    if (!lookUp(dir, true).empty()) return true;
    const std::string prefix = dir + "/";
    // The names are sorted, so the first one not below "ui/" lies in "ui" if any does: with
    // "ui/a.png" present, the search lands on it and the prefix matches.
    auto it = _virtualFiles.lower_bound(prefix);
    return it != _virtualFiles.end() && it->compare(0, prefix.size(), prefix) == 0;
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    forgetFrameAnswers();
    // Asks for the outcome rather than whether something was created, so a folder that already
    // existed counts as success.
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& path) {
    if (!isFile(path)) return false;
    // The cached full paths may include the file about to go, so they are cleared along with the
    // frame's answers.
    purgeCachedEntries();
    std::error_code ec;
    return fs::remove(path, ec);
}

bool FileUtils::removeDirectory(const std::string& path) {
    if (!isDirectory(path)) return false;
    purgeCachedEntries();
    std::error_code ec;
    fs::remove_all(path, ec);
    // False may mean that part of the tree is already gone.
    return !ec;
}

// An empty string stands for a missing file, a failed read and an empty file alike.
std::string FileUtils::getDataFromFile(const std::string& name) {
    const std::string path = fullPathForFilename(name);
    if (path.empty() || !isFile(path)) return std::string();
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!in || ec) return std::string();
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken fails the read, and no partial bytes are
    // returned.
    return in ? bytes : std::string();
}

bool FileUtils::writeDataToFile(const std::string& bytes, const std::string& path) {
    forgetFrameAnswers();
    // Opening empties an existing file at once, so a write that fails later does not bring the old
    // contents back.
    std::FILE* f = std::fopen(adaptFilePath(path).c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write, and
    // so that buffered bytes which fail to reach the file are reported.
    return std::fclose(f) == 0 && written;
}

int64_t FileUtils::getFileSize(const std::string& name) {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return -1;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // A name that resolved without a file on disk ends here with -1, because its size cannot be
    // read.
    return ec ? -1 : static_cast<int64_t>(size);
}

}  // namespace engine
