/*
 * Sets up, once per process, the temporary folder and the muted engine that the fuzz targets
 * share, and puts their input bytes into files there. startEngine() must run first: until then the
 * folder's path is empty, and writeInput() would build its path on nothing.
 */
#include "fuzz/FuzzWorld.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/AssetCatalog.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/network/ScriptedTransport.h"

namespace fuzz {
namespace {

std::string& folder() {
    static std::string path;
    return path;
}

}  // namespace

void startEngine() {
    // The path doubles as the started flag, so a target can call this for every input.
    if (!folder().empty()) return;
    char pattern[] = "/tmp/slots-fuzz-XXXXXX";
    char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    folder() = std::string(dir) + "/";
    // Each run gets a folder of its own; none is left behind.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder(), ec);
    });
    engine::FileUtils::getInstance()->setWritablePath(folder());
    engine::network::ScriptedTransport::install();
    engine::Log::setEcho(false);
    engine::Log::setCapacity(64);
    engine::AssetCatalog::getInstance()->setActive(false);
}

const std::string& writable() {
    return folder();
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = folder() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    // Empty input skips fwrite but still leaves an empty file.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}

}  // namespace fuzz
