#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A picture on the screen: a rectangle of a texture, from a file, a sheet frame or a texture.
// Its content size is the rectangle's. The initialisers answer false on failure so that
// game subclasses can build on them.
class Sprite : public Node {
  public:
    static Sprite* create();
    // nullptr when the file is missing or does not load.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // nullptr when the frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithSpriteFrameName(const std::string& name);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    // Both show the whole texture. A file that is missing or does not load, or a null
    // texture, leaves the sprite as it was.
    virtual void setTexture(const std::string& file);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    virtual void setTextureRect(const Rect& rect, bool rotated = false);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    // A missing frame name leaves the sprite as it was.
    void setSpriteFrame(const std::string& name);
    virtual void setSpriteFrame(SpriteFrame* frame);
    // The frame shown; one is made from the texture and rectangle when none was set.
    SpriteFrame* getSpriteFrame();
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame && frame == _frame; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }
    // How it is shaded is the drawing's business; the state is what a screen reader sees.
    void setGreyScale(bool grey) { _greyScale = grey; }
    bool isGreyScale() const { return _greyScale; }

    // The file or frame name the picture came from.
    const std::string& getImageName() const { return _imageName; }

    const char* getKind() const override { return "Sprite"; }
    std::string describeContent() const override;

    ~Sprite() override;

    Sprite() = default;

  private:
    void show(Texture2D* texture, const Rect& rect, bool rotated, const std::string& imageName);

    Texture2D* _texture = nullptr;  // retained
    SpriteFrame* _frame = nullptr;  // retained; nullptr when shown from a texture
    std::string _imageName;
    Rect _rect;
    bool _rectRotated = false;
    bool _flippedX = false;
    bool _flippedY = false;
    bool _greyScale = false;
};

}  // namespace engine
