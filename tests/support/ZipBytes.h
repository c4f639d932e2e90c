#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Zip archives written byte by byte, stored without compression, so that a test can give an
// entry any name at all (a NUL, a backslash, 600 bytes) and break the archive where it likes.
class ZipBytes {
  public:
    // A name ending in "/" is a directory entry.
    ZipBytes& add(const std::string& name, const std::string& bytes = "") {
        _entries.push_back({name, bytes});
        return *this;
    }

    std::string bytes() const {
        std::string local, central;
        for (const auto& [name, data] : _entries) {
            const uint32_t offset = static_cast<uint32_t>(local.size());
            const uint32_t crc = crc32(data);
            const auto size = static_cast<uint32_t>(data.size());
            put32(local, 0x04034b50);
            put16(local, 20);
            put16(local, 0);  // flags
            put16(local, 0);  // stored
            put32(local, 0);  // time and date
            put32(local, crc);
            put32(local, size);
            put32(local, size);
            put16(local, static_cast<uint16_t>(name.size()));
            put16(local, 0);
            local += name;
            local += data;

            put32(central, 0x02014b50);
            put16(central, 20);
            put16(central, 20);
            put16(central, 0);
            put16(central, 0);
            put32(central, 0);
            put32(central, crc);
            put32(central, size);
            put32(central, size);
            put16(central, static_cast<uint16_t>(name.size()));
            put16(central, 0);  // extra
            put16(central, 0);  // comment
            put16(central, 0);  // disk
            put16(central, 0);  // internal attributes
            put32(central, 0);  // external attributes
            put32(central, offset);
            central += name;
        }
        std::string out = local + central;
        put32(out, 0x06054b50);
        put16(out, 0);
        put16(out, 0);
        put16(out, static_cast<uint16_t>(_entries.size()));
        put16(out, static_cast<uint16_t>(_entries.size()));
        put32(out, static_cast<uint32_t>(central.size()));
        put32(out, static_cast<uint32_t>(local.size()));
        put16(out, 0);
        return out;
    }

    static uint32_t crc32(const std::string& data) {
        uint32_t crc = 0xffffffffu;
        for (unsigned char byte : data) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }

  private:
    static void put16(std::string& out, uint16_t value) {
        out += static_cast<char>(value & 0xff);
        out += static_cast<char>(value >> 8);
    }
    static void put32(std::string& out, uint32_t value) {
        put16(out, static_cast<uint16_t>(value & 0xffff));
        put16(out, static_cast<uint16_t>(value >> 16));
    }

    std::vector<std::pair<std::string, std::string>> _entries;
};

}  // namespace testing_support
