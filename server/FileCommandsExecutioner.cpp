#include "server/FileCommandsExecutioner.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "engine/FileUtils.h"
#include "server/DownloadedAppData.h"

namespace {

DownloadedAppData* s_record = nullptr;

// The machines reduce a random number modulo a table's total: a negative weight or a total
// of 0 would break that draw, and a total past 32 bits would overflow their running sums.
bool weightsAreSound(const DownloadedAppData& data) {
    for (const auto& machine : data.weights) {
        for (const auto& table : machine) {
            int64_t total = 0;
            for (int32_t weight : table) {
                if (weight < 0) return false;
                total += weight;
            }
            if (total <= 0 || total > std::numeric_limits<int32_t>::max()) return false;
        }
    }
    return true;
}

}  // namespace

DownloadedAppData* FileCommandsExecutioner::getInstance() {
    // Zeroed, so that nothing reads undefined bytes before a file was read.
    if (!s_record) s_record = new DownloadedAppData();
    return s_record;
}

void FileCommandsExecutioner::destroyInstance() {
    delete s_record;
    s_record = nullptr;
}

DownloadedAppData* FileCommandsExecutioner::readFile(float appVersion) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + "config.dat";
    std::FILE* file = std::fopen(files->adaptFilePath(path).c_str(), "rb");
    if (!file) return nullptr;

    // One byte more than the record, so that a longer file shows itself.
    unsigned char bytes[sizeof(DownloadedAppData) + 1];
    const size_t length = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    if (length != sizeof(DownloadedAppData)) return nullptr;

    // Raw little-endian values, as the device wrote them.
    DownloadedAppData read;
    std::memcpy(&read.version, bytes, sizeof read.version);
    std::memcpy(read.weights, bytes + sizeof read.version, sizeof read.weights);
    if (read.version < appVersion) {
        // Closed above: an open file cannot be deleted everywhere.
        files->removeFile(path);
        return nullptr;
    }
    if (!weightsAreSound(read)) return nullptr;
    DownloadedAppData* record = getInstance();
    *record = read;
    return record;
}
