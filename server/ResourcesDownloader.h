#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CustomButton;
class GameApplication;

namespace engine {
namespace network {
struct DownloadTask;
}
}  // namespace engine

// Fetches the asset pack of one machine for the lobby button that asked for it, unpacks it
// into the machine resource folder and opens the machine, or leaves the button pending. The
// button owns it. The handlers live on the application's shared downloader and find their
// button by the task's identifier, so they need no downloader object to be alive.
class ResourcesDownloader {
  public:
    ResourcesDownloader(CustomButton* button, int machineCode);
    // The lobby's list position rides along; the download does not depend on it.
    ResourcesDownloader(CustomButton* button, int listIndex, int machineCode);
    virtual ~ResourcesDownloader();

    // The button of a task, by its machine folder name in any letter case; null when the
    // list of active downloads is empty or holds more than 28 buttons.
    static CustomButton* getParent(const std::string& identifier);
    // Unpacks "<root>/<folder>.zip" into "<root>/<folder>/". Every entry must lie inside that
    // folder under a plain relative name, and a file's folder must have come earlier as its
    // own entry. The pack is unpacked beside the folder and moved into place only when every
    // entry was written whole, so a failed unpack leaves nothing that looks installed.
    static bool unzipAndStoreFiles(const std::string& zipPath);
    // The path before its last slash or backslash; the whole path when it has neither.
    static std::string basename(const std::string& path);

    int getMachineCode() const { return _machineCode; }
    const std::shared_ptr<const engine::network::DownloadTask>& getTask() const { return _task; }

    // Tests: unpacked files may take this many bytes more before writes fail as on a full
    // disk; a negative value lifts the limit.
    static void setDiskSpaceForTest(int64_t bytes);

  private:
    GameApplication* _application;
    std::shared_ptr<const engine::network::DownloadTask> _task;
    int _machineCode;
};
