#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Texture2D;

// A rectangle of a texture that a sprite shows: a frame of a sprite sheet, or a cut from
// an image file. A frame made from a file it cannot load yet keeps the file name and tries
// again when its texture is asked for, so that sheets load without their pictures at hand.
class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    bool initWithTextureFilename(const std::string& file, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    Texture2D* getTexture();
    void setTexture(Texture2D* texture);
    // The texture's key, else the file it comes from.
    std::string getTextureName() const;
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    // The untrimmed size the sheet records; a sprite's size is the rectangle's.
    const Size& getOriginalSize() const { return _originalSize; }
    // The name the frame cache first knew it by, else empty.
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

    ~SpriteFrame() override;

    SpriteFrame() = default;

  private:
    Texture2D* _texture = nullptr;  // retained
    std::string _textureFile;
    std::string _name;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
