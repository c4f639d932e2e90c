#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

// A textured 3D model (a Wavefront ".obj" file). Headless only the model and texture names
// and the node's 3D transform (rotation, z position, global z-order) are kept.
class Sprite3D : public Node {
  public:
    // Answers nullptr unless the model file exists.
    static Sprite3D* create(const std::string& modelFile);
    static Sprite3D* create(const std::string& modelFile, const std::string& textureFile);
    using Node::init;
    virtual bool init(const std::string& modelFile, const std::string& textureFile);

    const std::string& getModelFile() const { return _modelFile; }
    const std::string& getTextureFile() const { return _textureFile; }
    void setTexture(const std::string& textureFile) { _textureFile = textureFile; }

    const char* getKind() const override { return "Sprite3D"; }
    std::string describeContent() const override;

    Sprite3D() = default;

  private:
    std::string _modelFile;
    std::string _textureFile;
};

}  // namespace engine
