#pragma once

#include <functional>

#include "engine/Layer.h"
#include "engine/Types.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
class ParticleSystem;
class Ref;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine
class GameApplication;

// The prize popup at the end of a tournament; collecting closes it.
class tournamentWin : public engine::Layer {
  public:
    using Callback = std::function<void(engine::Ref* sender)>;

    static tournamentWin* create();

    bool init() override;
    // Called on the target with the collect button as sender when the popup is collected.
    void setCallBack2(engine::Ref* target, const Callback& callback);
    template <class Target>
    void setCallBack2(Target* target, void (Target::*function)(engine::Ref*)) {
        setCallBack2(target,
                     [target, function](engine::Ref* sender) { (target->*function)(sender); });
    }
    void touchButon(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    // The collect button's ended touch.
    void collect();

    // Not owned: the machine places the prize and the rank by them.
    engine::Sprite* background = nullptr;
    engine::ui::Button* collectButton = nullptr;
    // The two suns, replaced by their explosions when they arrive.
    engine::ParticleSystem* purpleSun = nullptr;
    engine::ParticleSystem* yellowSun = nullptr;

  private:
    void addSun(const char* texture, const engine::Vec2& from, const engine::Vec2& to, float delay,
                engine::ParticleSystem** sun);

    engine::Size visibleSize;
    engine::Vec2 origin;
    GameApplication* application = nullptr;
    engine::Ref* _target = nullptr;
    Callback _callback;
};
