/*
 * Puts a three-page view into a running scene and checks its page index, container offset and
 * events. Setting the index moves the container at once and reports no turning, while a scroll or
 * a released drag is animated over the following frames. The recorder keeps the scroll events and
 * a listener counts turnings, so tests that run several cases reset both.
 */
#include "engine/ui/PageView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ScrollEvents.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using engine::ui::Layout;
using engine::ui::PageView;
using scroll_events::Type;

namespace {

// Three 300x200 pages in a view at the origin; page i shows at offset -300 i.
class PageViewTest : public testing_support::EngineTest {
  protected:
    // The view's lower-left corner sits at the origin, so touch points given in screen coordinates
    // are also points in the view. The pages get no size here; the view makes each as large as
    // itself.
    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = runScene();
        pages = PageView::create();
        pages->setAnchorPoint(Vec2::ZERO);
        pages->setContentSize(Size(300, 200));
        for (int i = 0; i < 3; ++i) pages->addPage(Layout::create());
        scene->addChild(pages);
        recorder.listenTo(pages);
        pages->addEventListener([this](Ref*, PageView::EventType) { ++turnings; });
    }

    float offset() const { return pages->getInnerContainerPosition().x; }

    PageView* pages = nullptr;
    scroll_events::Recorder recorder;
    int turnings = 0;
};

TEST_F(PageViewTest, PagesSitSideBySideAndKeepTheCurrentIndex) {
    ASSERT_EQ(pages->getItems().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pages->getItem(ssize_t(i))->getPosition(), Vec2(300.f * float(i), 0));
        EXPECT_EQ(pages->getItem(ssize_t(i))->getContentSize(), Size(300, 200));
    }
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);

    pages->setCurrentPageIndex(2);
    // There is no page 3, so the index stays at 2.
    pages->setCurrentPageIndex(3);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(offset(), -600);
    EXPECT_EQ(turnings, 0);

    Layout* first = Layout::create();
    pages->insertPage(first, 0);
    EXPECT_EQ(pages->getItem(0), first);
    // The new first page pushes the others one place on, so the old last page moves from 600 to
    // 900.
    EXPECT_EQ(pages->getItem(3)->getPosition(), Vec2(900, 0));
    EXPECT_EQ(pages->getInnerContainerSize(), Size(1200, 200));

    pages->removeAllPages();
    EXPECT_TRUE(pages->getPages().empty());
    EXPECT_EQ(pages->getCurrentPageIndex(), -1);
    EXPECT_EQ(offset(), 0);
}

TEST_F(PageViewTest, ScrollsToAPageOverTheGivenTime) {
    pages->scrollToPage(2, 4);
    // The index names the target from the start, while the turning is reported only once the
    // motion has ended.
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    advance(2);
    EXPECT_LT(offset(), -300);
    EXPECT_GT(offset(), -600);
    EXPECT_EQ(turnings, 0);
    advance(2);
    EXPECT_EQ(offset(), -600);
    // Four seconds at 60 frames a second, one move for each frame.
    EXPECT_EQ(recorder.moves.size(), 240u);
    EXPECT_EQ(recorder.events.back(), Type::AUTOSCROLL_ENDED);
    EXPECT_EQ(turnings, 1);
}

TEST_F(PageViewTest, ScrollToAPageThatDoesNotExistDoesNothing) {
    pages->scrollToPage(3, 1);
    pages->scrollToPage(-1);
    advance(1);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(offset(), 0);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(turnings, 0);
}

TEST_F(PageViewTest, ReleasedDragSettlesOnTheNearestPage) {
    struct Case {
        float dragBy;
        ssize_t page;
    };
    // The nearest page wins: 100 is less than half of 300 and falls back to page 0, 200 is more
    // than half and goes on to page 1, and 500 lies nearer to 600 than to 300.
    for (const Case& c : {Case{-100, 0}, Case{-200, 1}, Case{-500, 2}}) {
        SCOPED_TRACE(c.dragBy);
        // The case before may have ended on another page, and its events would count here too.
        pages->setCurrentPageIndex(0);
        recorder.clear();
        turnings = 0;
        Screen::drag({{290, 100}, {290 + c.dragBy, 100}});
        EXPECT_EQ(offset(), c.dragBy);
        EXPECT_EQ(recorder.events.front(), Type::CONTAINER_MOVED);
        EXPECT_EQ(recorder.count(Type::SCROLLING), 1u);
        // Brackets the length of the settling: still moving after 0.25 s, done by 0.3 s.
        advance(0.25);
        EXPECT_TRUE(pages->isAutoScrolling());
        advance(0.05);
        EXPECT_FALSE(pages->isAutoScrolling());
        EXPECT_EQ(offset(), -300.f * float(c.page));
        EXPECT_EQ(pages->getCurrentPageIndex(), c.page);
        EXPECT_EQ(turnings, c.page == 0 ? 0 : 1);
        EXPECT_EQ(recorder.events.back(), Type::AUTOSCROLL_ENDED);
    }
}

TEST_F(PageViewTest, ReleaseOnAPageNeedsNoSettling) {
    // A tap leaves the container on a page, so there is no distance to settle and no event.
    EXPECT_TRUE(Screen::tap(Vec2(150, 100)));
    advance(1);
    EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
