// The piggy bank's information overlay: a title and four pictures that slide in over a dark
// cover on the running scene, and slide out again on its close.
#include "store/PiggyBank.h"

#include <cstdio>

#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/ZXKResizer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "store/BuyPages.h"

namespace {

const int kInfoCoverTag = 2615;  // shared with the popup itself
const int kInfoPartTag = 2364;
const int kCloseTag = 2202;
const int kPopUpScale = 1080;

// Silent when no application is running, so the overlay can open and close without one.
void popUpSound() {
    if (GameApplication* app = GameApplication::running())
        app->jukeBox(kPopUpScale, false, "sounds/", false);
}

// A picture that cannot be loaded is replaced by an empty sprite, so callers can read its size and
// move it without a null check. The parts share one tag and one z order, so they are told apart by
// the pointers returned here, not by tag.
engine::Sprite* part(engine::Node* panel, const std::string& file, float x, float y) {
    engine::Sprite* made = engine::Sprite::create(file);
    if (!made) made = engine::Sprite::create();
    made->setPosition(x, y);
    panel->addChild(made, 1, kInfoPartTag);
    return made;
}

// Three moves along one axis: to the end, past it by the overshoot, back to the end.
void slide(engine::Node* node, const engine::Vec2& end, const engine::Vec2& overshoot) {
    // The overshoot is relative to the end point: with an end x of 672 and an overshoot of -70 the
    // node goes to 672, on to 602 and back to 672, in 0.4 seconds altogether.
    node->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, end),
                                             engine::MoveTo::create(0.1f, end + overshoot),
                                             engine::MoveTo::create(0.1f, end)));
}

}  // namespace

// Works on the running scene and touches no field of the popup. Everything built here hangs below
// the cover, so removing the cover takes the panel, pictures and button with it.
void PiggyBank::setupTellMeMorePopup() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return;
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::DrawNode* cover = engine::DrawNode::create();
    cover->setPosition(0, 0);
    cover->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(visible.width, visible.height),
                         engine::Color4F(0, 0, 0, 0.7f));
    scene->addChild(cover, 0, kInfoCoverTag);

    engine::Sprite* panel = engine::Sprite::create("blank1024_768.png");
    if (!panel) panel = engine::Sprite::create();
    panel->setPosition(origin.x + 0.5f * visible.width, origin.y + 0.5f * visible.height);
    ZXKResizer::getInstance()->setFinalScaling(panel);
    cover->addChild(panel, 0, kInfoPartTag);
    QMCAppHelper::getInstance()->disableTouchEventFrom(panel);
    engine::Size size = panel->getContentSize();

    engine::Sprite* title = part(panel, "piggyBank/piggy_bank_info_title.png", 0, 0);
    float titleHeight = title->getContentSize().height;
    // Starts with its centre half a title above the panel's top edge, which puts it just outside
    // until it slides down.
    title->setPosition(0.5f * size.width, size.height + 0.5f * titleHeight);
    engine::Sprite* pictures[4] = {};
    // Running lower edge of what is already laid out, starting one title height below the panel's
    // top. Each picture is placed from it and then moves it down, so the loop has to go from top
    // to bottom.
    float below = size.height - titleHeight;
    for (int i = 0; i < 4; ++i) {
        char file[48];
        std::snprintf(file, sizeof file, "piggyBank/piggy_info_%d.png", i + 1);
        pictures[i] = part(panel, file, 0, 0);
        engine::Size picture = pictures[i]->getContentSize();
        // Odd pictures come from the right, even ones from the left.
        float x = i % 2 == 0 ? size.width + 0.5f * picture.width
                  : i == 1   ? -0.5f * picture.width
                             : -0.31f * picture.width;
        // For a sprite anchored at its centre, 0.6 leaves a gap of a tenth of its height under the
        // edge, while 0.46 tucks a later picture 4% of its height over the one before. With an
        // edge at 668 and a height of 150 the first centre is at 578.
        float y = i == 0 ? below - 0.6f * picture.height : below - 0.46f * picture.height;
        pictures[i]->setPosition(x, y);
        below = pictures[i]->getBoundingBox().getMinY();
    }

    float firstWidth = pictures[0]->getContentSize().width;
    // Read before the slide begins, so that closing can send the title back to where it came from.
    float titleStartY = title->getPositionY();
    slide(title, engine::Vec2(title->getPositionX(), size.height - titleHeight),
          engine::Vec2(0, -20));
    for (int i = 0; i < 4; ++i) {
        bool fromRight = i % 2 == 0;
        // The first picture's width sets the offset for all four, so they form two columns even if
        // their widths differ. A panel 1024 wide and a first width of 500 give 672 on the right
        // and 352 on the left.
        float x = 0.5f * size.width + (fromRight ? 0.32f : -0.32f) * firstWidth;
        slide(pictures[i], engine::Vec2(x, pictures[i]->getPositionY()),
              engine::Vec2(fromRight ? -70.0f : 70.0f, 0));
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    panel->addChild(menu, 5);
    // The handler copies raw pointers. They stay valid while the button can be tapped because the
    // button itself sits below the same cover as the title and pictures.
    engine::MenuItem* close = BuyPages::imageButton(
        "cross_button.png", kCloseTag,
        [cover, title, titleStartY, pictures, size, firstWidth](engine::Ref*) {
            popUpSound();
            title->runAction(
                engine::MoveTo::create(0.2f, engine::Vec2(title->getPositionX(), titleStartY)));
            for (int i = 0; i < 4; ++i) {
                // Far enough out to leave the panel on the side the picture came from: 1524 or
                // -1274 for a panel of 1024 and a first width of 500.
                float x = i % 2 == 0 ? size.width + firstWidth : -(size.width + 0.5f * firstWidth);
                pictures[i]->runAction(
                    engine::MoveTo::create(0.3f, engine::Vec2(x, pictures[i]->getPositionY())));
            }
            // The fade lasts as long as the pictures' way out, and the title needs just 0.2
            // seconds, so the cover is removed when the movement is done.
            cover->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f),
                                                      engine::RemoveSelf::create()));
        });
    close->setPosition(0.96f * size.width, 0.89f * size.height);
    BuyPages::raiseOnWideDevice(close);
    menu->addChild(close, 5);
    popUpSound();
}
