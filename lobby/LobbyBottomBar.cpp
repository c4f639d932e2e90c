// The lobby's bottom bar. For now it holds the hourly gift's button with its animation and
// countdown label, which the lobby's ticker drives.

#include "app/ZXKResizer.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "lobby/Lobby.h"

void Lobby::constructBottomControlPannel() {
    bottomPanel = engine::Node::create();
    bottomPanel->setPosition(engine::Vec2(visibleOrigin.x, visibleOrigin.y));
    engine::ui::Button* hourly = engine::ui::Button::create("lobby/BottomBar/hourly_bonus.png",
                                                            "lobby/BottomBar/hourly_bonus.png");
    resizer->setFinalScaling(hourly);
    hourly->setPosition(engine::Vec2(0.5f * visibleSize.width, 0.08f * visibleSize.height));
    hourly->setVisible(false);
    if (engine::GAFAsset* asset = engine::GAFAsset::create("lobby/BottomBar/hourly_bonus.gaf")) {
        if (engine::GAFObject* animation = asset->createObject()) {
            animation->setPosition(engine::Vec2(0, hourly->getContentSize().height));
            hourly->addChild(animation, 1, HOURLY_BUTTON_TAG);
        }
    }
    bottomPanel->addChild(hourly, 1, HOURLY_BUTTON_TAG);
    hourlyButton = hourly;
    // The countdown shows even when its font does not load.
    hourlyLabel = engine::Label::createWithTTF("", "fonts/arial.ttf", 22);
    if (!hourlyLabel) hourlyLabel = engine::Label::create();
    hourlyLabel->setPosition(hourly->getPosition());
    bottomPanel->addChild(hourlyLabel, 2, HOURLY_LABEL_TAG);
    addChild(bottomPanel, 2, BOTTOM_PANEL_TAG);
}
