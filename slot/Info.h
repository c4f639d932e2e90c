#pragma once

#include "engine/Layer.h"

namespace engine {
class Ref;
class Sprite;
namespace ui {
class Button;
class PageView;
}  // namespace ui
}  // namespace engine

// The pay-table screen a machine opens from its menu: a dark full-screen layer over the machine
// with the machine's pay-table pages, stacked in a vertical scroll view, or on a paged machine
// its pages to turn with arrows. Closing it removes it and plays a sound.
class Info : public engine::LayerColor {
  public:
    static constexpr int kCloseTag = 2215;
    static constexpr int kLeftArrowTag = 2;
    static constexpr int kRightArrowTag = 3;

    // Null on failure.
    static Info* create(int machineCode);
    using engine::LayerColor::init;
    bool init(int machineCode);

    // The pages stacked for scrolling; only pages whose textures the machine has loaded show.
    void setInfoScene(int machineCode);
    // A paged machine: its pages turned by arrows.
    void constructPaytableView(int machineCode);
    void menuCB(engine::Ref* sender);
    // The arrows after the page changes.
    void enableDisableArrowButton();
    void initalStageOfPageView(const engine::Size& pageSize, engine::Sprite* background);

    void onEnter() override;
    ~Info() override;

    Info() = default;

    engine::ui::PageView* pageView = nullptr;  // a paged machine only, as the arrows
    engine::ui::Button* leftArrow = nullptr;
    engine::ui::Button* rightArrow = nullptr;

  private:
    bool _listening = false;  // its touch and key listeners are registered
};
