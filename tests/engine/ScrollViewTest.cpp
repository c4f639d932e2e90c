/*
 * Checks how a ScrollView turns timed scrolls, jumps and finger drags into offsets of its inner
 * container, and which events it reports on the way. The fixture puts one horizontal view in a
 * running scene and attaches a recorder to it; tests for other directions or states build their
 * own view with makeView. Offsets are zero or negative, since scrolling right or up moves the
 * container left or down. Tests that loop over cases on the shared view have to put it back at the
 * left edge, or one case would shift the next.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "tests/engine/ScrollEvents.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using engine::ui::ScrollView;
using scroll_events::Type;

namespace {

// A 400x100 window at the origin onto a 1400x100 strip: offsets run from 0 to -1000.
class ScrollViewTest : public testing_support::EngineTest {
  protected:
    // The engine set-up of the base class comes first, as the scene is started on top of it. The
    // recorder is attached last, so building the view leaves no events in it.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        view = makeView(ScrollView::Direction::HORIZONTAL, Size(400, 100), Size(1400, 100));
        scene->addChild(view);
        recorder.listenTo(view);
    }

    // The zero anchor puts the view's lower left corner at its position, so the fixture's view
    // takes touches from (0,0) to (400,100). The range on each axis is the window size minus the
    // inner size: 400 - 1400 gives -1000.
    static ScrollView* makeView(ScrollView::Direction direction, const Size& size,
                                const Size& inner) {
        ScrollView* made = ScrollView::create();
        made->setDirection(direction);
        made->setAnchorPoint(Vec2::ZERO);
        made->setContentSize(size);
        made->setInnerContainerSize(inner);
        return made;
    }

    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    // The view's listener keeps a pointer to this object, so it has to stay in place while the
    // view can still report events.
    scroll_events::Recorder recorder;
};

TEST_F(ScrollViewTest, ProgrammaticScrollStepsOncePerFrameThenEnds) {
    struct Case {
        bool attenuated;
        float halfway;  // the offset after half the time
    };
    // Linear is halfway at half time; the quadratic ease-out has covered three quarters.
    for (const Case& c : {Case{false, -500}, Case{true, -750}}) {
        SCOPED_TRACE(c.attenuated ? "attenuated" : "linear");
        // The second case starts where the first ended, at -1000, so the view goes back first.
        // Clearing afterwards keeps the jump's own events out of the count of 60.
        view->jumpToLeft();
        recorder.clear();
        view->scrollToPercentHorizontal(100, 1, c.attenuated);
        advance(0.5);
        // The ease-out covers 1 - (1 - 0.5)^2 = 0.75 of the way at half time, which is -750 of
        // -1000.
        EXPECT_NEAR(view->getInnerContainerPosition().x, c.halfway, 0.01);
        EXPECT_TRUE(view->isAutoScrolling());
        advance(0.5);
        EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-1000, 0));
        // One second is 60 frames with one move each, and the end is reported once, after the last
        // move.
        EXPECT_EQ(recorder.moves.size(), 60u);
        EXPECT_EQ(recorder.count(Type::AUTOSCROLL_ENDED), 1u);
        EXPECT_EQ(recorder.events.back(), Type::AUTOSCROLL_ENDED);
        EXPECT_FALSE(view->isAutoScrolling());
        if (c.attenuated) continue;
        // Linear steps are equal: the first move reaches about -16.67 and the sixtieth -1000. The
        // eased run skips this because its steps shrink.
        for (size_t i = 0; i < recorder.moves.size(); ++i)
            EXPECT_NEAR(recorder.moves[i].x, -1000.0 * double(i + 1) / 60, 0.01) << i;
    }
}

TEST_F(ScrollViewTest, PercentagesAndEdgesMapToOffsetsWithinTheRange) {
    struct Case {
        const char* name;
        std::function<void(ScrollView*)> move;
        Vec2 offset;
    };
    // Offsets run from (0, 0) down to (-1000, -600); the top shows at -600.
    const Case cases[] = {
        {"fresh view shows the top left", [](ScrollView*) {}, Vec2(0, -600)},
        {"horizontal 30%", [](ScrollView* v) { v->jumpToPercentHorizontal(30); }, Vec2(-300, -600)},
        {"vertical 25%", [](ScrollView* v) { v->jumpToPercentVertical(25); }, Vec2(0, -450)},
        {"both 50%", [](ScrollView* v) { v->jumpToPercentBothDirection(Vec2(50, 50)); },
         Vec2(-500, -300)},
        {"bottom", [](ScrollView* v) { v->jumpToBottom(); }, Vec2(0, 0)},
        {"right", [](ScrollView* v) { v->jumpToRight(); }, Vec2(-1000, -600)},
        {"past 100% clamps", [](ScrollView* v) { v->jumpToPercentHorizontal(150); },
         Vec2(-1000, -600)},
        {"scroll of no time ends at the next frame",
         [](ScrollView* v) { v->scrollToBottom(0, false); }, Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* both = makeView(ScrollView::Direction::BOTH, Size(100, 100), Size(1100, 700));
        // The view must be in the running scene before the move, as the scroll of no time needs
        // the next frame() to take effect.
        scene->addChild(both);
        c.move(both);
        frame();
        EXPECT_EQ(both->getInnerContainerPosition(), c.offset);
        both->removeFromParent();
    }
}

TEST_F(ScrollViewTest, DragMovesTheContainerWithTheFingerWithinItsRange) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        float offset;
        std::vector<Type> events;
    };
    // A drag shifts the offset by the finger's horizontal travel, held within 0 to -1000. From 390
    // to -2000 would be -2390, so it stops at -1000 and reports the edge between the move and
    // SCROLLING. A drag that cannot move the container still reports SCROLLING, but no
    // CONTAINER_MOVED.
    const Case cases[] = {
        {"left", {{300, 50}, {200, 50}}, -100, {Type::CONTAINER_MOVED, Type::SCROLLING}},
        {"across ignores vertical movement",
         {{300, 50}, {250, 90}},
         -50,
         {Type::CONTAINER_MOVED, Type::SCROLLING}},
        {"far left stops at the right edge",
         {{390, 50}, {-2000, 50}},
         -1000,
         {Type::CONTAINER_MOVED, Type::SCROLL_TO_RIGHT, Type::SCROLLING}},
        {"right at the left edge stays", {{10, 50}, {300, 50}}, 0, {Type::SCROLLING}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->jumpToLeft();
        recorder.clear();
        Screen::drag(c.path);
        EXPECT_EQ(view->getInnerContainerPosition(), Vec2(c.offset, 0));
        EXPECT_EQ(recorder.events, c.events);
    }
}

TEST_F(ScrollViewTest, TakesTouchesOnlyOnItselfWhileVisibleAndEnabled) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        Vec2 point;
        bool claimed;
    };
    // The point (200,150) is outside because the window is only 100 high. Hiding the scene rather
    // than the view shows that a hidden ancestor is enough to refuse touches.
    const Case cases[] = {
        {"enabled", [] {}, {200, 50}, true},
        {"outside", [] {}, {200, 150}, false},
        {"disabled", [this] { view->setEnabled(false); }, {200, 50}, false},
        {"touch off", [this] { view->setTouchEnabled(false); }, {200, 50}, false},
        {"parent hidden", [this] { scene->setVisible(false); }, {200, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case switches off at most one thing, so all three switches are turned back on
        // before its setup runs.
        view->setEnabled(true);
        view->setTouchEnabled(true);
        scene->setVisible(true);
        c.setup();
        EXPECT_EQ(Screen::tap(c.point), c.claimed);
        // A claimed touch moves the strip by the 100 units dragged; a refused one must leave it at
        // 0, so the tap's answer and the drag's effect have to agree.
        Screen::drag({c.point, c.point - Vec2(100, 0)});
        EXPECT_EQ(view->getInnerContainerPosition().x, c.claimed ? -100 : 0);
        view->jumpToLeft();
    }
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainerAndMoveWithIt) {
    Node* button = Node::create();
    button->setPosition(450, 50);
    // The view hands children on to its inner container, and looks them up, counts them and
    // removes them there, so callers need not know about the extra level.
    view->addChild(button, 0, 7);
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByTag(7), button);
    EXPECT_EQ(view->getChildrenCount(), 1u);

    view->jumpToPercentHorizontal(10);
    // 10% of the range is -100, so the button at 450 in the strip appears at 350.
    EXPECT_EQ(button->convertToWorldSpace(Vec2::ZERO), Vec2(350, 50));
    view->removeAllChildren();
    EXPECT_EQ(button->getParent(), nullptr);
    // Removing all children empties the inner container but must not detach it, or the view would
    // have nothing left to scroll.
    EXPECT_EQ(view->getInnerContainer()->getParent(), view);
}

TEST_F(ScrollViewTest, ScrollsOnlyWhileRunning) {
    ScrollView* idle = makeView(ScrollView::Direction::HORIZONTAL, Size(400, 100), Size(800, 100));
    // Without a parent nothing else holds the view while frames pass, so the test keeps its own
    // reference until the scene has taken it over.
    idle->retain();
    idle->scrollToRight(0.5, false);
    advance(1);
    EXPECT_EQ(idle->getInnerContainerPosition().x, 0);

    scene->addChild(idle);
    idle->release();
    // The scroll asked for earlier was kept waiting, not dropped or used up: once in the scene it
    // runs its full half second to 400 - 800 = -400.
    advance(0.5);
    EXPECT_EQ(idle->getInnerContainerPosition().x, -400);
}

}  // namespace
