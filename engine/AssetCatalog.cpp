#include "engine/AssetCatalog.h"

#include "engine/FileUtils.h"

namespace engine {

AssetCatalog* AssetCatalog::getInstance() {
    static AssetCatalog catalog;
    return &catalog;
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

bool AssetCatalog::findImageSize(const std::string& name, Size* size) const {
    if (!isImage(name)) return false;
    *size = _assets.at(name).size;
    return true;
}

}  // namespace engine
