/*
 * Ties an animation file's name to its timeline and makes the objects that play it. Only the name
 * is stored: frame count, rate, size and sequences are looked up in GAFAssetTable on each call, so
 * later changes to the table show through existing assets.
 */
#include "engine/gaf/GAFAsset.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/gaf/GAFAssetTable.h"
#include "engine/gaf/GAFObject.h"

namespace engine {

GAFAsset* GAFAsset::create(const std::string& gafFile) {
    return createAndInit<GAFAsset>(gafFile);
}

bool GAFAsset::init(const std::string& gafFile) {
    if (!FileUtils::getInstance()->isFileExist(gafFile)) return false;
    _file = gafFile;
    return true;
}

GAFObject* GAFAsset::createObject() {
    return GAFObject::create(this);
}

GAFObject* GAFAsset::createObjectAndRun(bool looped) {
    GAFObject* object = createObject();
    if (object) {
        object->setLooped(looped);
        object->start();
    }
    return object;
}

int GAFAsset::getFrameCount() const {
    // At least 1, since GAFObject uses the count minus 1 as its last frame index.
    return std::max(1, GAFAssetTable::lookup(_file).frames);
}

float GAFAsset::getFps() const {
    return GAFAssetTable::lookup(_file).fps;
}

Size GAFAsset::getContentSize() const {
    return GAFAssetTable::lookup(_file).size;
}

bool GAFAsset::findSequence(const std::string& name, int* first, int* last) const {
    return GAFAssetTable::findSequence(_file, name, first, last);
}

}  // namespace engine
