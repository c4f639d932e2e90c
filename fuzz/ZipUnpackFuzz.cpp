// A machine's asset pack as the download may bring it. Whatever the names inside, nothing may
// land outside the machine's own folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzWorld.h"
#include "server/ResourcesDownloader.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startEngine();
    const fs::path packs = fs::path(fuzz::writable()) / "packs";
    std::error_code ec;
    fs::create_directories(packs, ec);
    std::string zip = fuzz::writeInput("packs/pack.zip", data, size);
    ResourcesDownloader::unzipAndStoreFiles(zip);
    for (const fs::directory_entry& entry : fs::directory_iterator(fuzz::writable(), ec))
        if (entry.path().filename() != "packs") std::abort();
    for (const fs::directory_entry& entry : fs::directory_iterator(packs, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != "pack.zip" && name != "pack" && name != ".pack.unpacking") std::abort();
    }
    fs::remove_all(packs, ec);
    return 0;
}
