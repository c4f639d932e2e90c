/*
 * Sets up screen-sized layers and layers filled with a colour. The creators return an autoreleased
 * object; where initialising a coloured layer fails, it is deleted and nullptr comes back.
 * LayerColor's initialisers all end in the one taking a width and height, which runs Layer::init
 * and then replaces the screen size it set.
 */
#include "engine/Layer.h"

#include <cstdio>

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() {
    return createAndInit<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Layer::onKeyReleased(int, Event*) {}

LayerColor* LayerColor::create() {
    return createAndInit<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Named with its class: a plain init() would reach LayerColor::init, which leads back here
    // without end.
    if (!Layer::init()) return false;
    // The fill is kept in two parts: (255, 0, 0, 128) becomes colour (255, 0, 0) and opacity 128,
    // which describeContent joins again.
    _color = Color3B(color.r, color.g, color.b);
    _opacity = color.a;
    setContentSize(Size(width, height));
    return true;
}

std::string LayerColor::describeContent() const {
    char text[64];
    std::snprintf(text, sizeof text, "fill=(%d,%d,%d,%d)", _color.r, _color.g, _color.b,
                  getOpacity());
    return text;
}

}  // namespace engine
