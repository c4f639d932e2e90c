// The device's settings file as a damaged or hostile disk may leave it.
#include <cstddef>
#include <cstdint>

#include "engine/UserDefault.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startEngine();
    // The instance goes before the file is written, so getInstance() below starts anew with this
    // input's bytes already on disk.
    engine::UserDefault::destroyInstance();
    fuzz::writeInput("UserDefault.bin", data, size);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Each key is read as all five types, whatever type its value has.
    for (const std::string& key : store->keys()) {
        store->getIntegerForKey(key);
        store->getDoubleForKey(key);
        store->getFloatForKey(key);
        store->getBoolForKey(key);
        store->getStringForKey(key);
    }
    store->setStringForKey("fuzz", "1");
    engine::UserDefault::destroyInstance();
    return 0;
}
