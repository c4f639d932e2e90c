/*
 * Keeps the file names of a model and its texture on a node and prints them with the node's 3D
 * placement, without loading either.
 */
#include "engine/Sprite3D.h"

#include <cstdio>

#include "engine/FileUtils.h"

namespace engine {

Sprite3D* Sprite3D::create(const std::string& modelFile) {
    return create(modelFile, std::string());
}

Sprite3D* Sprite3D::create(const std::string& modelFile, const std::string& textureFile) {
    return createAndInit<Sprite3D>(modelFile, textureFile);
}

bool Sprite3D::init(const std::string& modelFile, const std::string& textureFile) {
    // Only the model file is checked; a missing texture does not fail the initialiser.
    if (!Node::init() || !FileUtils::getInstance()->isFileExist(modelFile)) return false;
    _modelFile = modelFile;
    _textureFile = textureFile;
    return true;
}

std::string Sprite3D::describeContent() const {
    // Four %g numbers of at most 13 characters plus 19 fixed ones make 71, which fits.
    char rotation[96];
    std::snprintf(rotation, sizeof rotation, " rotation3D=(%g,%g,%g) z=%g", _rotation3D.x,
                  _rotation3D.y, _rotation3D.z, _positionZ);
    return "model=" + _modelFile + " texture=" + _textureFile + rotation;
}

}  // namespace engine
