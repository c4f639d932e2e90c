#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The headless engine a fuzz target runs in: a writable folder of its own, no network (every
// request waits for a scripted answer that never comes), a short log and no art.
namespace fuzz {

void startEngine();
// The writable folder, ending in '/'.
const std::string& writable();
// Writes the input as a file under the writable folder and gives its path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);

}  // namespace fuzz
