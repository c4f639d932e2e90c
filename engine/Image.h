#pragma once

#include <cstddef>
#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

// An encoded picture, known by its format and size only: nothing is decoded. The bytes are
// kept so that a downloaded picture can be written back to a file as it came.
class Image : public Ref {
  public:
    enum class Format { UNKNOWN, PNG, JPG, TIFF };

    Image() = default;

    // False unless the bytes begin with a PNG, JPEG or TIFF signature.
    bool initWithImageData(const unsigned char* data, size_t length);
    bool initWithImageData(const std::string& bytes);
    // Also loads a name declared as an image in the asset catalog, at its declared size.
    bool initWithImageFile(const std::string& path);
    // Writes the original encoded bytes; false when there are none or the write fails.
    bool saveToFile(const std::string& path, bool isToRGB = true) const;

    Format getFileType() const { return _format; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    Size getSize() const { return Size(float(_width), float(_height)); }
    const std::string& getData() const { return _bytes; }
    const std::string& getFilePath() const { return _filePath; }

    static Format detectFormat(const std::string& bytes);

  private:
    // Width and height from the PNG or JPEG header; false when the header does not give them.
    bool readHeaderSize();

    std::string _bytes;
    std::string _filePath;
    Format _format = Format::UNKNOWN;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
