/*
 * Sends simulated touches to buttons, image views and layouts on a running scene and checks what
 * their listeners hear, which picture shows and what size they take. listening() places a widget
 * and appends each phase and click to one shared list, so the tests can compare the exact order of
 * events. Touches go in through Screen::tap() and Screen::drag(), or straight to the event
 * dispatcher where a touch must stay down or be cancelled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/AssetCatalog.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using ui::Button;
using Phase = ui::Widget::TouchEventType;

namespace {

const Vec2 kOnButton(200, 200);
const Vec2 kOffButton(400, 400);

// Pictures: "spin.png", "spin_on.png" and "spin_off.png" 100x40, "tick_mark.png" 30x30, a
// frame "golden_reel.png" 80x80 of "sheet.png". The button under test sits at (200, 200),
// its box from (150, 180) to (250, 220), on the running scene.
class ButtonTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetCatalog* catalog = AssetCatalog::getInstance();
        for (const char* name : {"spin.png", "spin_on.png", "spin_off.png"})
            catalog->declareImage(name, Size(100, 40));
        catalog->declareImage("tick_mark.png", Size(30, 30));
        catalog->declareImage("sheet.png", Size(256, 256));
        // The frame's 80x80 cut differs from the 256x256 sheet, so the size tells whether a button
        // took the frame or the whole image.
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::create("sheet.png", Rect(0, 0, 80, 80)), "golden_reel.png");
        scene = runScene();
    }

    // A button that writes each phase it hears, and "click" for each click.
    template <class W = Button>
    W* listening(W* widget, const std::string& name = std::string(), Node* parent = nullptr) {
        widget->setPosition(kOnButton);
        // The lambda copies the name but holds the fixture by pointer, so the widget must not send
        // events after the test object is gone.
        widget->addTouchEventListener([this, name](Ref* sender, Phase phase) {
            // Indexed by the number of the phase, so the names have to stay in the order of the
            // enum's values.
            static const char* const kNames[] = {"began", "moved", "ended", "canceled"};
            EXPECT_NE(dynamic_cast<ui::Widget*>(sender), nullptr);
            heard.push_back(name + kNames[int(phase)]);
        });
        widget->addClickEventListener([this, name](Ref*) { heard.push_back(name + "click"); });
        (parent ? parent : scene)->addChild(widget);
        return widget;
    }
    Button* spinButton(Node* parent = nullptr) {
        return listening(Button::create("spin.png", "spin_on.png", "spin_off.png"), "", parent);
    }
    static EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }

    Scene* scene = nullptr;
    std::vector<std::string> heard;
};

TEST_F(ButtonTest, ReportsThePhasesOfATouchThatBeganOnIt) {
    using Path = std::vector<Vec2>;
    struct Case {
        const char* what;
        Path path;
        std::vector<std::string> heard;
    };
    // The place where a touch begins decides who hears it: begun outside, it stays unheard even
    // when it ends on the button. Leaving is still reported as a move, and the point of release
    // decides between ended with a click and canceled. The way back in ends at (245, 215), just
    // inside the box.
    const Case cases[] = {
        {"tap", {kOnButton}, {"began", "ended", "click"}},
        {"released outside", {kOnButton, kOffButton}, {"began", "moved", "canceled"}},
        {"out and back in",
         {kOnButton, kOffButton, kOnButton + Vec2(45, 15)},
         {"began", "moved", "moved", "ended", "click"}},
        {"begun elsewhere", {kOffButton, kOnButton}, {}},
    };
    spinButton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        Screen::drag(c.path);
        EXPECT_EQ(heard, c.heard);
    }

    heard.clear();
    // Sent to the dispatcher directly because a drag ends in a release, while here the touch is
    // cancelled over the button and must not click.
    events()->dispatchTouchBegan(0, kOnButton);
    events()->dispatchTouchCancelled(0, kOnButton);
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "canceled"})) << "touch taken away";
}

TEST_F(ButtonTest, ShowsThePictureForItsState) {
    struct Case {
        const char* what;
        const char* disabledFile;
        std::function<void(Button*)> put;
        const char* shown;
        bool touchable;
    };
    // Leaves touch 0 down, so the pressed picture is still showing when the checks run.
    auto press = [](Button*) { events()->dispatchTouchBegan(0, kOnButton); };
    // Picture and touchability are separate: setBright(false) shows the disabled picture but still
    // takes touches, while setEnabled(false) changes both. Without a disabled picture the normal
    // one stays.
    const Case cases[] = {
        {"idle", "spin_off.png", [](Button*) {}, "spin.png", true},
        {"pressed", "spin_off.png", press, "spin_on.png", true},
        {"disabled", "spin_off.png", [](Button* b) { b->setEnabled(false); }, "spin_off.png",
         false},
        {"disabled without a disabled picture", "", [](Button* b) { b->setEnabled(false); },
         "spin.png", false},
        {"dim but enabled", "spin_off.png", [](Button* b) { b->setBright(false); }, "spin_off.png",
         true},
        {"enabled again", "spin_off.png",
         [](Button* b) {
             b->setEnabled(false);
             b->setEnabled(true);
         },
         "spin.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button* button = listening(Button::create("spin.png", "spin_on.png", c.disabledFile));
        c.put(button);
        EXPECT_EQ(button->getShownImage(), c.shown);
        EXPECT_EQ(Screen::findByImage(c.shown), button);
        // Lifts the touch left by the pressed case before the tap below starts a new one.
        events()->dispatchTouchCancelled(0, kOnButton);
        EXPECT_EQ(Screen::tap(kOnButton), c.touchable);
        // The next case puts its button in the same spot and looks it up by picture, so this one
        // has to be gone.
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, TakesNoTouchWhileItOrAnAncestorIsHiddenOrTouchIsOff) {
    struct Case {
        const char* what;
        std::function<void(Button*, Node*)> spoil;
    };
    const Case cases[] = {
        {"hidden", [](Button* b, Node*) { b->setVisible(false); }},
        {"ancestor hidden", [](Button*, Node* holder) { holder->setVisible(false); }},
        {"touch disabled", [](Button* b, Node*) { b->setTouchEnabled(false); }},
        {"disabled", [](Button* b, Node*) { b->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        // A new holder for each case keeps a hidden ancestor from spoiling the cases after it.
        Node* holder = Node::create();
        scene->addChild(holder);
        c.spoil(spinButton(holder), holder);
        EXPECT_FALSE(Screen::tap(kOnButton));
        EXPECT_TRUE(heard.empty());
        holder->removeFromParent();
    }
}

TEST_F(ButtonTest, HitTestFollowsTheTransformAndClippingLayouts) {
    Button* button = spinButton();
    button->setScale(2);  // box from (100, 160) to (300, 240)
    EXPECT_TRUE(Screen::tap(Vec2(290, 230)));
    EXPECT_FALSE(Screen::tap(Vec2(310, 200)));

    ui::Layout* page = ui::Layout::create();
    page->setContentSize(Size(150, 300));  // clips at x = 150
    page->setClippingEnabled(true);
    // Removal drops the parent's reference, so the test holds one of its own until the page has
    // taken the button.
    button->retain();
    button->removeFromParent();
    page->addChild(button);
    button->release();
    scene->addChild(page);
    EXPECT_TRUE(Screen::tap(Vec2(140, 200)));
    // The point is within the button's box, which reaches x = 300, but beyond the page's edge at
    // 150. With clipping off the same point hits again.
    EXPECT_FALSE(Screen::tap(Vec2(290, 230)));
    page->setClippingEnabled(false);
    EXPECT_TRUE(Screen::tap(Vec2(290, 230)));
}

TEST_F(ButtonTest, TopButtonSwallowsTheTouchUnlessToldNotTo) {
    listening(Button::create("spin.png"), "below ");
    // Added later in the same place, so it lies on top and is offered the touch first.
    Button* above = listening(Button::create("spin.png"), "above ");

    Screen::tap(kOnButton);
    EXPECT_EQ(heard, (std::vector<std::string>{"above began", "above ended", "above click"}));

    heard.clear();
    above->setSwallowTouches(false);
    Screen::tap(kOnButton);
    // Both buttons now hear began, ended and click, 3 + 3 = 6. The count leaves open which of them
    // hears first.
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(ButtonTest, PicturesLoadedAtRunTimeReplaceTheOldOnes) {
    Button* button = spinButton();
    button->loadTextureDisabled("tick_mark.png");
    button->setEnabled(false);
    EXPECT_EQ(button->getShownImage(), "tick_mark.png");

    // With PLIST the names are looked up among the cached sprite frames and not as image files.
    button->loadTextures("golden_reel.png", "golden_reel.png", "golden_reel.png",
                         ui::Widget::TextureResType::PLIST);
    EXPECT_EQ(button->getShownImage(), "golden_reel.png");
    EXPECT_EQ(button->getContentSize(), Size(80, 80));

    // A picture that cannot be found leaves an empty name and a zero size, not the former picture.
    button->loadTextureNormal("missing.png");
    EXPECT_EQ(button->getNormalImage(), "");
    EXPECT_EQ(button->getContentSize(), Size(0, 0));
    // Setting a size by hand ends the following of the picture's size, until
    // ignoreContentAdaptWithSize(true) turns it on again.
    button->setContentSize(Size(10, 10));
    button->loadTextureNormal("spin.png");
    EXPECT_EQ(button->getContentSize(), Size(10, 10)) << "a size set by the game stays";
    button->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
}

TEST_F(ButtonTest, CallingTheListenersDirectlySimulatesAPress) {
    Button* button = spinButton();
    button->dispatchTouchEvent(Phase::ENDED);
    // Calling the stored listener reaches the touch listener alone, while dispatchTouchEvent()
    // with ENDED also runs the click listener. That is why the second "ended" has no "click" after
    // it.
    button->getTouchEventListener()(button, Phase::ENDED);
    EXPECT_EQ(heard, (std::vector<std::string>{"ended", "click", "ended"}));
}

TEST_F(ButtonTest, DescribesItsPictureStateAndTitle) {
    Button* button = spinButton();
    button->setTitleText("SPIN");
    button->setTitleFontSize(30);
    button->setEnabled(false);
    // The image named is the one showing, here the disabled picture, and not the normal one.
    EXPECT_EQ(button->describeContent(), R"(image="spin_off.png" enabled=0 title="SPIN")");
}

// A game button that sets itself up in its own initialiser.
class GlowButton : public Button {
  public:
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type) override {
        if (!Button::init(normal, pressed, disabled, type)) return false;
        // Runs after the base initialiser has succeeded. The tagged child is the sign by which the
        // test knows that this override ran.
        addChild(Node::create(), 0, 2318);
        return true;
    }
    using Button::init;
};

TEST_F(ButtonTest, DerivedButtonRunsItsOwnInitialiser) {
    auto* button = createAndInit<GlowButton>(std::string("spin.png"), std::string(), std::string(),
                                             ui::Widget::TextureResType::LOCAL);
    listening(button);
    EXPECT_NE(button->getChildByTag(2318), nullptr);
    EXPECT_TRUE(Screen::tap(kOnButton));
    EXPECT_EQ(heard.front(), "began");
}

TEST_F(ButtonTest, ImageViewTakesClicksOnceTouchEnabled) {
    ui::ImageView* banner = listening(ui::ImageView::create("spin.png"));
    EXPECT_EQ(banner->getContentSize(), Size(100, 40));
    EXPECT_FALSE(Screen::tap(kOnButton));

    banner->setTouchEnabled(true);
    banner->setContentSize(Size(300, 100));
    // x = 340 lies within the new 300 wide box, from 50 to 350, but beyond the 100 wide picture,
    // so the hit test must go by the size set.
    EXPECT_TRUE(Screen::tap(kOnButton + Vec2(140, 0)));
    EXPECT_EQ(heard.back(), "click");
    EXPECT_EQ(banner->describeContent(), R"(image="spin.png")");
}

TEST_F(ButtonTest, LayoutKeepsItsBackgroundWithoutTakingTouches) {
    ui::Layout* layout = ui::Layout::create();
    layout->setContentSize(Size(1024, 768));
    layout->setTag(7);
    layout->setBackGroundColorType(ui::Layout::BackGroundColorType::NONE);
    layout->setBackGroundColor(Color3B(10, 20, 30));
    scene->addChild(layout);

    EXPECT_EQ(layout->describeContent(), R"(background="none" backgroundColor=(10,20,30,255))");
    EXPECT_EQ(layout->getBoundingBox(), Rect(0, 0, 1024, 768));
    // The layout covers this point, yet nothing takes the tap, since touch was not enabled on it.
    EXPECT_FALSE(Screen::tap(kOnButton));
}

}  // namespace
