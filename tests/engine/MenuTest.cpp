/*
 * Sends touches to menus on a running scene and checks which item is pressed, which image it shows
 * and who receives the touch. The fixture declares the pictures and offers helpers that build an
 * item, put it in a menu and read back the one visible image. Items made by countingItem append
 * themselves to pressedBy, so a test reads presses and their order from that list. Touches are
 * sent either step by step through the event dispatcher or as a whole with Screen::tap, whose
 * result tells whether something took the touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/AssetCatalog.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFAssetTable.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The second point lies well outside the item's box, so a touch there can only miss it.
const Vec2 kOnItem(200, 200);
const Vec2 kOffItem(400, 400);

// Pictures: "btn.png" and "btn_on.png" 100x40, "btn_off.png" 100x40, "wide.png" 120x60, a
// frame "frame_btn.png" 100x40 of "sheet.png". The item under test sits at (200, 200), its
// box from (150, 180) to (250, 220), in a menu at (0, 0) on the running scene.
class MenuTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetCatalog* catalog = AssetCatalog::getInstance();
        for (const char* name : {"btn.png", "btn_on.png", "btn_off.png"})
            catalog->declareImage(name, Size(100, 40));
        catalog->declareImage("wide.png", Size(120, 60));
        catalog->declareImage("sheet.png", Size(256, 256));
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::create("sheet.png", Rect(0, 0, 100, 40)), "frame_btn.png");
        scene = runScene();
    }

    // With the menu at the origin, an item's position in it is also its position on the scene,
    // provided that `parent` is at the origin too. An earlier position of the item is overwritten.
    Menu* menuWith(MenuItem* item, Node* parent = nullptr) {
        item->setPosition(kOnItem);
        Menu* menu = Menu::create(item);
        menu->setPosition(Vec2::ZERO);
        (parent ? parent : scene)->addChild(menu);
        return menu;
    }
    // The callback holds the fixture's `this`, so the item must not be pressed once the test is
    // over.
    MenuItemImage* countingItem() {
        return MenuItemImage::create("btn.png", "btn_on.png", "btn_off.png",
                                     [this](Ref* sender) { pressedBy.push_back(sender); });
    }
    // The image of the one child that shows, else what is wrong.
    static std::string shownImage(MenuItemSprite* item) {
        std::vector<Node*> shown;
        for (Node* child : item->getChildren())
            if (child->isVisible()) shown.push_back(child);
        // Returning the count as text lets a failed comparison say what happened, for example "2
        // images show" where "btn.png" was expected.
        if (shown.size() != 1) return std::to_string(shown.size()) + " images show";
        EXPECT_EQ(shown[0], item->getShownImage());
        // The cast holds only for items whose images are sprites. Items made of animation objects
        // are checked through getShownImage() instead.
        return static_cast<Sprite*>(shown[0])->getImageName();
    }
    static EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }

    Scene* scene = nullptr;
    std::vector<Ref*> pressedBy;
};

TEST_F(MenuTest, ItemIsSelectedOnlyWhileTheFingerIsOnItAndActsOnlyOnAnEndThere) {
    MenuItemImage* item = countingItem();
    Menu* menu = menuWith(item);

    ASSERT_TRUE(events()->dispatchTouchBegan(0, kOnItem));
    EXPECT_EQ(shownImage(item), "btn_on.png");
    EXPECT_EQ(menu->getSelectedItem(), item);
    events()->dispatchTouchMoved(0, kOffItem);
    EXPECT_EQ(shownImage(item), "btn.png");
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    // (240, 200) is still inside the box, which ends at x = 250. Coming back selects the item
    // again without a new touch.
    events()->dispatchTouchMoved(0, kOnItem + Vec2(40, 0));
    EXPECT_EQ(shownImage(item), "btn_on.png");
    EXPECT_TRUE(pressedBy.empty()) << "nothing happens before the finger comes up";
    // Finger 0 has to be let go before the cases below begin touches with the same finger.
    events()->dispatchTouchCancelled(0, kOnItem);

    struct Case {
        const char* what;
        std::function<void()> finish;
        size_t presses;
    };
    const Case cases[] = {
        {"ends on the item", [] { events()->dispatchTouchEnded(0, kOnItem); }, 1},
        {"ends elsewhere", [] { events()->dispatchTouchEnded(0, kOffItem); }, 0},
        {"is cancelled", [] { events()->dispatchTouchCancelled(0, kOnItem); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressedBy.clear();
        events()->dispatchTouchBegan(0, kOnItem);
        c.finish();
        EXPECT_EQ(pressedBy.size(), c.presses);
        // However the touch finishes, the item must return to its normal image; only the number of
        // presses differs.
        EXPECT_EQ(shownImage(item), "btn.png");
        EXPECT_FALSE(item->isSelected());
    }
    pressedBy.clear();
    Screen::tap(kOnItem);
    EXPECT_EQ(pressedBy, std::vector<Ref*>({item})) << "the callback receives the item";
}

TEST_F(MenuTest, TakesNoTouchWhenTheItemCannotBePressed) {
    struct Case {
        const char* what;
        std::function<void(MenuItem* item, Menu* menu, Node* holder)> spoil;
    };
    // Each entry spoils one condition and leaves the others fulfilled, so a failure points at the
    // check that was missed.
    const Case cases[] = {
        {"item disabled", [](MenuItem* item, Menu*, Node*) { item->setEnabled(false); }},
        {"item hidden", [](MenuItem* item, Menu*, Node*) { item->setVisible(false); }},
        {"menu disabled", [](MenuItem*, Menu* menu, Node*) { menu->setEnabled(false); }},
        {"menu hidden", [](MenuItem*, Menu* menu, Node*) { menu->setVisible(false); }},
        {"ancestor hidden", [](MenuItem*, Menu*, Node* holder) { holder->setVisible(false); }},
        {"touch misses it", [](MenuItem* item, Menu*, Node*) { item->setPosition(kOffItem); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressedBy.clear();
        // A new holder for each case, removed at the end, keeps a menu from an earlier case from
        // taking the tap.
        Node* holder = Node::create();
        scene->addChild(holder);
        MenuItemImage* item = countingItem();
        Menu* menu = menuWith(item, holder);
        c.spoil(item, menu, holder);

        // Two things are required: the callback stays silent, and the touch is not taken, so that
        // something below could still receive it.
        EXPECT_FALSE(Screen::tap(kOnItem));
        EXPECT_TRUE(pressedBy.empty());
        holder->removeFromParent();
    }
}

TEST_F(MenuTest, CallbacksMayCloseThePopupTheyAreOn) {
    Node* popup = Node::create();
    scene->addChild(popup);
    MenuItemImage* item = countingItem();
    // The callback removes the popup that holds the very menu now handling the touch. Menu and
    // item must survive until the dispatch is finished, though the scene has let go of them.
    item->setCallback([popup](Ref*) { popup->removeFromParent(); });
    menuWith(item, popup);
    ui::Button* close = ui::Button::create("btn.png");
    close->setPosition(kOffItem);
    // The same for a button, which reaches its popup through the sender and not through a captured
    // pointer.
    close->addClickEventListener(
        [](Ref* sender) { static_cast<Node*>(sender)->getParent()->removeFromParent(); });
    Node* other = Node::create();
    other->addChild(close);
    scene->addChild(other);

    EXPECT_TRUE(Screen::tap(kOnItem));
    EXPECT_TRUE(Screen::tap(kOffItem));
    // Both popups are gone, and the tap that follows must not reach a menu that has left the
    // scene.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(Screen::tap(kOnItem));
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledImageOrElseTheNormalOne) {
    MenuItemImage* withDisabled = countingItem();
    MenuItemImage* without = MenuItemImage::create("btn.png", "btn_on.png");
    // Neither item is in a menu: the image follows from the item's own state, with no touch or
    // scene involved.
    for (MenuItemImage* item : {withDisabled, without}) item->setEnabled(false);

    EXPECT_EQ(shownImage(withDisabled), "btn_off.png");
    EXPECT_EQ(shownImage(without), "btn.png");
    withDisabled->setEnabled(true);
    EXPECT_EQ(shownImage(withDisabled), "btn.png");
}

TEST_F(MenuTest, SwallowsTheTouchFromAButtonBelowAndPressesTheTopmostItem) {
    int buttonTouches = 0;
    ui::Button* below = ui::Button::create("btn.png");
    below->setPosition(kOnItem);
    // Counts touch events of every type, so even a began that is cancelled later would show up.
    below->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType) { ++buttonTouches; });
    scene->addChild(below);
    MenuItemImage* lower = countingItem();
    Menu* menu = menuWith(lower);
    MenuItemImage* upper = countingItem();
    // The upper item spans x from 170 to 270 and the lower one from 150 to 250, so the tap at 200
    // hits both and the drawing order has to decide.
    upper->setPosition(kOnItem + Vec2(20, 0));
    menu->addChild(upper);

    EXPECT_TRUE(Screen::tap(kOnItem));
    EXPECT_EQ(pressedBy, std::vector<Ref*>({upper})) << "an item added later takes part";
    EXPECT_EQ(buttonTouches, 0);

    // Raising the lower item puts it on top, so the same tap must now press it. An order
    // remembered from when the items were added would still press the other.
    menu->reorderChild(lower, 1);
    Screen::tap(kOnItem);
    EXPECT_EQ(pressedBy.back(), lower);
    EXPECT_EQ(buttonTouches, 0);
}

TEST_F(MenuTest, ImageItemIsMadeFromFilesOrFramesAndNeedsItsNormalImage) {
    struct Case {
        const char* what;
        std::function<MenuItemImage*()> make;
        const char* normal;  // nullptr when no item is made
        bool hasSelected;
    };
    // Only the normal image is required. Without its selected image an item is still made, but
    // without its normal image creation returns nullptr.
    const Case cases[] = {
        {"files", [] { return MenuItemImage::create("btn.png", "btn_on.png"); }, "btn.png", true},
        {"frames",
         [] { return MenuItemImage::createWithSpriteFrameNames("frame_btn.png", "frame_btn.png"); },
         "frame_btn.png", true},
        {"missing selected file", [] { return MenuItemImage::create("btn.png", "nope.png"); },
         "btn.png", false},
        {"missing normal file", [] { return MenuItemImage::create("nope.png", "btn.png"); },
         nullptr, false},
        {"missing normal frame",
         [] { return MenuItemImage::createWithSpriteFrameNames("nope.png", "frame_btn.png"); },
         nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuItemImage* item = c.make();
        // There is no item to look at when creation fails, so the remaining checks are skipped.
        if (!c.normal) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(shownImage(item), c.normal);
        EXPECT_EQ(item->getContentSize(), Size(100, 40));
        EXPECT_EQ(item->getSelectedImage() != nullptr, c.hasSelected);
    }
}

TEST_F(MenuTest, ImagesSwappedAtRunTimeShowAndSizeTheItem) {
    MenuItemImage* item = countingItem();
    menuWith(item);
    Node* oldNormal = item->getNormalImage();
    // Replacing the image makes the item let go of the old node. The extra reference keeps the
    // node alive so that its parent can be checked, and release() below gives it back.
    oldNormal->retain();

    item->setNormalImage(Sprite::create("wide.png"));
    item->setSelectedImage(Sprite::create("btn.png"));

    EXPECT_EQ(shownImage(item), "wide.png");
    EXPECT_EQ(item->getContentSize(), Size(120, 60));
    EXPECT_EQ(oldNormal->getParent(), nullptr);
    // New normal, new selected and the untouched disabled image. Replaced images left behind as
    // children would make this more than three.
    EXPECT_EQ(item->getChildrenCount(), 3u);
    item->selected();
    EXPECT_EQ(shownImage(item), "btn.png");
    oldNormal->release();

    // One node may serve every state; replacing one use keeps it for the others.
    Sprite* shared = Sprite::create("btn_on.png");
    item->setNormalImage(shared);
    item->setSelectedImage(shared);
    item->setDisabledImage(shared);
    // Taking the node out of the disabled state must not remove it as a child, since the normal
    // and selected states still use it. It is counted once, however many states it serves.
    item->setDisabledImage(nullptr);
    EXPECT_EQ(item->getChildrenCount(), 1u);
    EXPECT_TRUE(shared->isVisible());
}

TEST_F(MenuTest, AnimationObjectsServeAsTheImagesOfAnItem) {
    FileUtils::getInstance()->addVirtualFile("anim/collect.gaf");
    GAFAssetTable::describe("anim/collect.gaf", {24, 24, Size(160, 60), {}});
    GAFAsset* asset = GAFAsset::create("anim/collect.gaf");
    // Three separate objects from one asset, so that comparing pointers tells which state is
    // showing although they look alike.
    GAFObject* looks[] = {asset->createObject(), asset->createObject(), asset->createObject()};
    MenuItemSprite* item = MenuItemSprite::create(
        looks[0], looks[1], looks[2], [this](Ref* sender) { pressedBy.push_back(sender); });
    menuWith(item);

    EXPECT_EQ(item->getContentSize(), Size(160, 60));
    EXPECT_EQ(looks[0]->getWorldBoundingBox(), item->getWorldBoundingBox());
    // (270, 225) lies inside the 160 by 60 box around (200, 200) but outside a 100 by 40 one, so
    // the touch area must come from the animation's size.
    events()->dispatchTouchBegan(0, kOnItem + Vec2(70, 25));
    EXPECT_EQ(item->getShownImage(), looks[1]);
    events()->dispatchTouchEnded(0, kOnItem);
    EXPECT_EQ(pressedBy, std::vector<Ref*>({item}));
    item->setEnabled(false);
    EXPECT_EQ(item->getShownImage(), looks[2]);
    EXPECT_TRUE(looks[2]->isVisible());
    EXPECT_FALSE(looks[0]->isVisible());
}

}  // namespace
