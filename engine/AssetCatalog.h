#pragma once

#include <map>
#include <string>

#include "engine/Types.h"

namespace engine {

// The packaged assets a test or the host declares instead of shipping them: a declared
// name counts as an existing file, and a declared image loads at its declared size
// without any bytes on disk. A plain declared file exists but does not load as an image.
//
// Until a catalogue is in use, every asset name resolves (images at a default size,
// any sprite frame), so the game runs headless without its art. Once one is in use, a
// name neither declared nor on disk fails as a missing file fails on a device.
class AssetCatalog {
  public:
    enum class Kind { FILE, IMAGE };

    static AssetCatalog* getInstance();

    // Turns the catalogue on (strict) or off (every asset name resolves).
    void setActive(bool active);
    bool isActive() const { return _active; }
    // Reads a list of lines "image NAME WIDTH HEIGHT" or "file NAME" and turns the
    // catalogue on; false when the list cannot be read or a line is malformed.
    bool loadFromFile(const std::string& path);

    void declareImage(const std::string& name, const Size& size);
    void declareFile(const std::string& name);
    // Forgets the declarations and turns the catalogue off.
    void clear();

    bool isDeclared(const std::string& name) const { return _assets.count(name) != 0; }
    bool isImage(const std::string& name) const;
    // The declared size of an image; false when the name is not a declared image.
    bool findImageSize(const std::string& name, Size* size) const;

  private:
    struct Asset {
        Kind kind = Kind::FILE;
        Size size;
    };

    std::map<std::string, Asset> _assets;
    bool _active = false;
};

}  // namespace engine
