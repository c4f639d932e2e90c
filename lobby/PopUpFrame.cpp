/*
 * Builds the node tree most popups stand on and takes it down again. The dimming node is the root,
 * the panel its child, and buttons hang from the panel, so adding or removing the root moves the
 * whole popup. A caller constructs the frame, adds its buttons, then calls `open`; the static
 * removal methods need only the node or its tag, not the frame object. The frame merely holds
 * pointers to the nodes and releases none of them.
 */
#include "lobby/PopUpFrame.h"

#include "app/CustomLabel.h"
#include "app/QMCAppHelper.h"
#include "app/ZXKResizer.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

engine::Vec2 PopUpFrame::visibleCentre() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size size = director->getVisibleSize();
    return director->getVisibleOrigin() + engine::Vec2(size.width, size.height) / 2;
}

PopUpFrame::PopUpFrame(const std::string& panelImage, int tag, float alpha)
    : PopUpFrame(panelImage, tag, engine::Director::getInstance()->getVisibleSize(),
                 visibleCentre(), alpha) {}

PopUpFrame::PopUpFrame(const std::string& panelImage, int tag, const engine::Size& dimSize,
                       const engine::Vec2& panelPosition, float alpha) {
    dim = engine::DrawNode::create();
    dim->setPosition(engine::Vec2(0, 0));
    dim->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(dimSize.width, dimSize.height),
                       engine::Color4F(0, 0, 0, alpha));
    // The tag goes on the root, not the panel, so that a lookup by tag finds the node whose
    // removal takes everything.
    dim->setTag(tag);
    panel = QMCAppHelper::getInstance()->getSprite(panelImage, "");
    panel->setPosition(panelPosition);
    dim->addChild(panel);
    QMCAppHelper::getInstance()->disableTouchEventFrom(panel);
}

engine::MenuItem* PopUpFrame::addMenuItem(const std::string& normal, const std::string& selected,
                                          const engine::Vec2& position,
                                          const engine::MenuItem::Callback& callback, int tag) {
    engine::MenuItem* item = QMCAppHelper::getInstance()->createMenuItemAndPosition(
        normal, selected, position, callback, tag, false, false);
    // The menu is made with the first item and shared by the later ones. Its position of (0, 0)
    // adds no offset to the positions the items are given.
    if (!menu) {
        menu = engine::Menu::create();
        menu->setPosition(engine::Vec2(0, 0));
        panel->addChild(menu, 2);
    }
    menu->addChild(item);
    return item;
}

engine::ui::Button* PopUpFrame::addButton(const std::string& image, const engine::Vec2& position,
                                          const std::function<void()>& onEnded, int z) {
    engine::ui::Button* button = engine::ui::Button::create(image, image);
    button->setPosition(position);
    // The callback is captured by value, since it runs long after this method returns; an empty
    // one is allowed and makes the touch do nothing.
    button->addTouchEventListener([onEnded](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && onEnded) onEnded();
    });
    panel->addChild(button, z);
    return button;
}

// The parent must not be null. The final scale is set before the opening animation starts on the
// panel.
void PopUpFrame::open(engine::Node* parent, int z) {
    parent->addChild(dim, z);
    ZXKResizer::getInstance()->setFinalScaling(panel);
    QMCAppHelper::getInstance()->popUpOpenAnimation(panel, false);
}

// Pointers to the node and its children, including those in a frame that built them, must not be
// used after this call.
void PopUpFrame::remove(engine::Node* dim) {
    if (!dim) return;
    dim->removeAllChildrenWithCleanup(true);
    dim->removeFromParentAndCleanup(true);
}

bool PopUpFrame::removeFromRunningScene(int tag) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Looks among the scene's own children, so a popup opened on a layer of the scene is not found
    // here.
    engine::Node* popup = scene ? scene->getChildByTag(tag) : nullptr;
    if (!popup) return false;
    remove(popup);
    return true;
}

engine::Label* PopUpFrame::fittedLabel(const std::string& text, const std::string& font, float size,
                                       const engine::Size& fit, float smallest) {
    if (CustomLabel* label = CustomLabel::createWithTTF(text, font, size, fit, smallest)) {
        return label;
    }
    // The fallback label takes only the text: font, size, fit and smallest size are dropped.
    engine::Label* label = engine::Label::create();
    label->setString(text);
    return label;
}
