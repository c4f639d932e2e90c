#pragma once

#include "engine/Node.h"

namespace engine {

class Event;

// A screen-sized node placed by its lower-left corner; the game's screens and
// popups derive from it. The game's own keyboard listeners call onKeyReleased.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
    virtual void onKeyReleased(int keyCode, Event* event);
    const char* getKind() const override { return "Layer"; }

    Layer() = default;
};

// A layer filled with one colour and alpha.
class LayerColor : public Layer {
  public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    Color4B getColor4B() const { return Color4B(_color, getOpacity()); }
    const char* getKind() const override { return "LayerColor"; }
    std::string describeContent() const override;

    LayerColor() = default;
};

}  // namespace engine
