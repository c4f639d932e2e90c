#pragma once

#include <fstream>
#include <string>

namespace sprite_assets {

// A real 1x1 RGBA PNG.
inline std::string onePixelPng() {
    static const char kBytes[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01"
        "\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0b\x49\x44\x41"
        "\x54\x78\x9c\x63\x60\x00\x02\x00\x00\x05\x00\x01\x7a\x5e\xab\x3f\x00\x00\x00\x00"
        "\x49\x45\x4e\x44\xae\x42\x60\x82";
    return std::string(kBytes, sizeof kBytes - 1);
}

// The same picture claiming another size in its header; nothing checks the checksum.
inline std::string pngOfSize(unsigned width, unsigned height) {
    std::string bytes = onePixelPng();
    for (int i = 0; i < 4; ++i) {
        bytes[size_t(16 + i)] = char(width >> (24 - 8 * i));
        bytes[size_t(20 + i)] = char(height >> (24 - 8 * i));
    }
    return bytes;
}

inline std::string writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace sprite_assets
