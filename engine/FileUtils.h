#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/FrameCount.h"

namespace engine {

// Where the game's files are: the packaged assets (search paths, tried in order, plus the
// virtual files the asset catalogue declares without bytes on disk) and the writable folder
// that holds downloads, the settings and cached pictures. One per process.
class FileUtils {
  public:
    // Inline, as every frame ends here.
    static FileUtils* getInstance() { return s_instance ? s_instance : makeInstance(); }
    static void destroyInstance();

    // The writable folder, always ending with "/"; created when set or first asked for.
    void setWritablePath(std::string path);
    std::string getWritablePath();

    // The packaged-asset roots.
    void addSearchPath(std::string path);
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // An absolute path, or one under the writable folder, answers itself; a relative name is
    // looked up in the search paths, then in the writable folder, then among the virtual
    // files. Answers "" when not found. Found names are cached until purgeCachedEntries(),
    // misses until the frame ends.
    std::string fullPathForFilename(const std::string& name);
    void purgeCachedEntries();

    // A relative name's existence and a missed look-up are answered once until the main loop
    // ends its frame here (labels ask on every font size they try); a write, removal or new
    // folder through here forgets them at once. A path used as given always asks the disk.
    void endFrame() {
        if (_frameAnswered) forgetFrameAnswers();
    }

    bool isFileExist(const std::string& name);
    // A folder that holds a virtual file counts as present too.
    bool isDirectoryExist(const std::string& path);
    // Parents are made too; a directory that is already there is success.
    bool createDirectory(const std::string& path);
    bool removeFile(const std::string& path);
    bool removeDirectory(const std::string& path);

    // Whole-file reads by name (resolved as fullPathForFilename does); "" on failure.
    std::string getDataFromFile(const std::string& name);
    std::string getStringFromFile(const std::string& name) { return getDataFromFile(name); }
    // Creates or truncates the file at the path as given.
    bool writeDataToFile(const std::string& bytes, const std::string& path);
    bool writeStringToFile(const std::string& text, const std::string& path) {
        return writeDataToFile(text, path);
    }
    // -1 when the file is missing.
    int64_t getFileSize(const std::string& name);
    // What a path must become before the C library opens it; nothing to do on a desktop.
    std::string adaptFilePath(const std::string& path) const { return path; }

    // Names that count as present packaged files without being on disk.
    void addVirtualFile(const std::string& name) { _virtualFiles.insert(name); }
    void removeVirtualFile(const std::string& name) { _virtualFiles.erase(name); }
    void clearVirtualFiles() { _virtualFiles.clear(); }
    // While no asset catalogue is in use, a relative asset name that is not on disk
    // still counts as present (its bytes read as empty).
    bool everyAssetExists() const;

    // The one made, if any.
    inline static FileUtils* s_instance = nullptr;

  private:
    FileUtils() = default;
    static FileUtils* makeInstance();
    // The writable folder, made when first asked for; read by every look-up.
    const std::string& writablePath();
    bool usedAsGiven(const std::string& path);
    // The first search-path or writable-folder candidate that exists with the wanted kind.
    std::string lookUp(const std::string& name, bool wantDirectory);
    // What the first existing candidate of a relative name is.
    enum class OnDisk : uint8_t { File, Other, Missing };
    OnDisk firstCandidate(const std::string& name);
    void forgetFrameAnswers();
    void noteFrameAnswer() {
        _frameAnswered = true;
        FrameCount::endWork |= FrameCount::kEndFiles;
    }

    std::string _writablePath;
    bool _writablePathMade = false;
    std::vector<std::string> _searchPaths;
    std::unordered_map<std::string, std::string> _fullPathCache;
    std::unordered_map<std::string, OnDisk> _existenceThisFrame;
    std::unordered_set<std::string> _missesThisFrame;
    // Either of the two may hold an answer; one test for the frame's end.
    bool _frameAnswered = false;
    // Ordered, so that the files under a folder are found with one lower_bound.
    std::set<std::string> _virtualFiles;
};

}  // namespace engine
