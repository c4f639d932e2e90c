#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {
namespace ui {

// A bar filled to a percentage of its picture: the download, level and VIP bars. Nothing is
// drawn; the bar keeps the picture's name and size and how far it is filled.
class LoadingBar : public Node {
  public:
    // LEFT fills from the left edge to the right; RIGHT from the right edge to the left.
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& texture, float percent = 0);
    bool init() override { return init(std::string(), 0); }
    virtual bool init(const std::string& texture, float percent);

    // A sheet frame of that name, else a file. The name is kept even when nothing loads,
    // so the screen still tells which bar it is; the size comes only from a loaded picture.
    void loadTexture(const std::string& texture);
    const std::string& getTextureName() const { return _texture; }
    // Clamped to 0-100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    // The filled part in content space.
    Rect getShownRect() const;

    const char* getKind() const override { return "LoadingBar"; }
    std::string describeContent() const override;

    LoadingBar() = default;

  private:
    std::string _texture;
    float _percent = 0;
    Direction _direction = Direction::LEFT;
};

}  // namespace ui
}  // namespace engine
