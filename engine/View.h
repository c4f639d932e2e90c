#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

// The window's view: its frame in pixels and the design resolution the game lays
// out in. Exact fit stretches the design area over the whole frame.
class View : public Ref {
  public:
    static View* create(const std::string& title);

    const std::string& getTitle() const { return _title; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Defaults to the visible rectangle; a test sets one with a notch.
    Rect getSafeAreaRect() const;
    void setSafeAreaRect(const Rect& rect) {
        _safeArea = rect;
        _hasSafeArea = true;
    }

  private:
    View() = default;
    void updateScale();

    std::string _title;
    Size _frameSize{1024, 768};
    Size _designSize{1024, 768};
    ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
    float _scaleX = 1;
    float _scaleY = 1;
    Rect _safeArea;
    bool _hasSafeArea = false;
};

}  // namespace engine
