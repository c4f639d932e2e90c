#include "engine/Image.h"

#include <fstream>

#include "engine/AssetCatalog.h"
#include "engine/FileUtils.h"

namespace engine {
namespace {

// Headless stand-in for a picture whose size nothing tells.
constexpr int kDefaultSide = 100;

bool startsWith(const std::string& bytes, const char* prefix, size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, prefix, length) == 0;
}

unsigned byteAt(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

unsigned bigEndian16(const std::string& bytes, size_t at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

unsigned long bigEndian32(const std::string& bytes, size_t at) {
    return static_cast<unsigned long>(bigEndian16(bytes, at)) << 16 | bigEndian16(bytes, at + 2);
}

// Start-of-frame markers carry the size; C4, C8 and CC share the range but are other tables.
bool isStartOfFrame(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

Image::Format Image::detectFormat(const std::string& bytes) {
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return Format::PNG;
    if (startsWith(bytes, "\xFF\xD8\xFF", 3)) return Format::JPG;
    if (startsWith(bytes, "II*\0", 4) || startsWith(bytes, "MM\0*", 4)) return Format::TIFF;
    return Format::UNKNOWN;
}

bool Image::initWithImageData(const unsigned char* data, size_t length) {
    if (!data) return false;
    return initWithImageData(std::string(reinterpret_cast<const char*>(data), length));
}

bool Image::initWithImageData(const std::string& bytes) {
    Format format = detectFormat(bytes);
    if (format == Format::UNKNOWN) return false;
    _bytes = bytes;
    _format = format;
    if (!readHeaderSize()) _width = _height = kDefaultSide;
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    auto data = files->getDataFromFile(path);
    std::string bytes(data.begin(), data.end());
    Size declared;
    if (AssetCatalog::getInstance()->findImageSize(path, &declared)) {
        _bytes = bytes;
        _format = detectFormat(bytes);
        _width = int(declared.width);
        _height = int(declared.height);
    } else if (!initWithImageData(bytes)) {
        // Without a catalogue an asset that is not on disk stands in at the default size.
        bool standIn = bytes.empty() && !AssetCatalog::getInstance()->isActive() &&
                       files->getFileSize(path) < 0;
        if (!standIn) return false;
        _width = _height = kDefaultSide;
    }
    _filePath = path;
    return true;
}

bool Image::saveToFile(const std::string& path, bool) const {
    if (_bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(_bytes.data(), std::streamsize(_bytes.size()));
    return bool(out);
}

bool Image::readHeaderSize() {
    if (_format == Format::PNG) {
        // The IHDR chunk always comes first: length, "IHDR", width, height.
        if (_bytes.size() < 24 || _bytes.compare(12, 4, "IHDR") != 0) return false;
        _width = int(bigEndian32(_bytes, 16));
        _height = int(bigEndian32(_bytes, 20));
        return true;
    }
    if (_format != Format::JPG) return false;
    size_t at = 2;
    while (at + 4 <= _bytes.size() && byteAt(_bytes, at) == 0xFF) {
        unsigned marker = byteAt(_bytes, at + 1);
        if (isStartOfFrame(marker)) {
            if (at + 9 > _bytes.size()) return false;
            _height = int(bigEndian16(_bytes, at + 5));
            _width = int(bigEndian16(_bytes, at + 7));
            return true;
        }
        at += 2 + bigEndian16(_bytes, at + 2);
    }
    return false;
}

}  // namespace engine
