/*
 * Keeps a table of declared asset names, filled by calls or from a text file, and mirrors each
 * name into FileUtils as a virtual file. Image entries also carry a size, which can be looked up
 * by name.
 */
#include "engine/AssetCatalog.h"

#include "engine/FileUtils.h"

#include <fstream>
#include <sstream>

namespace engine {

AssetCatalog* AssetCatalog::getInstance() {
    static AssetCatalog catalog;
    return &catalog;
}

void AssetCatalog::setActive(bool active) {
    _active = active;
}

void AssetCatalog::clear() {
    // The table supplies the names to remove, so this loop must run before it is emptied.
    for (const auto& [name, asset] : _assets) FileUtils::getInstance()->removeVirtualFile(name);
    _assets.clear();
    setActive(false);
}

// Adds to what is already declared. A malformed line stops the load with false: entries from
// earlier lines stay, and the active flag is unchanged.
bool AssetCatalog::loadFromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind, name;
        // Skips blank lines and those whose first word starts with '#'.
        if (!(fields >> kind) || kind[0] == '#') continue;
        if (!(fields >> name)) return false;
        if (kind == "file") {
            declareFile(name);
        } else if (kind == "image") {
            float width = 0, height = 0;
            if (!(fields >> width >> height) || width <= 0 || height <= 0) return false;
            declareImage(name, Size(width, height));
        } else {
            return false;
        }
    }
    setActive(true);
    return true;
}

void AssetCatalog::declareImage(const std::string& name, const Size& size) {
    _assets[name] = Asset{Kind::IMAGE, size};
    FileUtils::getInstance()->addVirtualFile(name);
}

void AssetCatalog::declareFile(const std::string& name) {
    _assets[name] = Asset{Kind::FILE, Size()};
    FileUtils::getInstance()->addVirtualFile(name);
}

bool AssetCatalog::isImage(const std::string& name) const {
    auto it = _assets.find(name);
    return it != _assets.end() && it->second.kind == Kind::IMAGE;
}

// Returns false for unknown names and plain files, leaving the output size untouched.
bool AssetCatalog::findImageSize(const std::string& name, Size* size) const {
    if (!isImage(name)) return false;
    *size = _assets.at(name).size;
    return true;
}

}  // namespace engine
