// The machine-tuning file "config.dat" left in the writable folder.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzWorld.h"
#include "server/DownloadedAppData.h"
#include "server/FileCommandsExecutioner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startEngine();
    fuzz::writeInput("config.dat", data, size);
    FileCommandsExecutioner::readFile(1.0f);
    FileCommandsExecutioner::destroyInstance();
    return 0;
}
