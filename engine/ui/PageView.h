#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

class Layout;

// A horizontal scroll view of pages, each as large as the view: carousels and paged pay
// tables. A drag released between pages settles on the nearest one. The page indicator is
// kept as state only.
class PageView : public ScrollView {
  public:
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;

    // The time a released drag takes to settle, and the default page scroll.
    static constexpr float kSettleTime = 0.3f;

    static PageView* create();
    bool init() override;

    // Pages. Each one is sized to the view and laid out left to right.
    void addPage(Layout* page);
    // An index past the end appends.
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(ssize_t index);
    void removeAllPages();
    const std::vector<Layout*>& getPages() const { return _pages; }
    const std::vector<Layout*>& getItems() const { return _pages; }
    // nullptr when out of range.
    Layout* getItem(ssize_t index) const;

    // -1 while there are no pages. During a scroll it is the page being scrolled to.
    ssize_t getCurrentPageIndex() const { return _currentPage; }
    // Jumps; an index out of range is ignored.
    void setCurrentPageIndex(ssize_t index);
    // An index out of range does nothing and raises nothing.
    void scrollToPage(ssize_t index) { scrollToPage(index, kSettleTime); }
    void scrollToPage(ssize_t index, float time);
    void scrollToItem(ssize_t index) { scrollToPage(index); }
    void scrollToItem(ssize_t index, float time) { scrollToPage(index, time); }

    // TURNING comes when a scroll ends on another page than the last one settled on; the
    // scroll view's events come through its own listener.
    using ScrollView::addEventListener;
    void addEventListener(const ccPageViewCallback& callback) { _pageCallback = callback; }

    void setContentSize(const Size& size) override;

    // The page indicator, recorded only.
    void setIndicatorEnabled(bool enabled) { _indicatorEnabled = enabled; }
    bool getIndicatorEnabled() const { return _indicatorEnabled; }
    void setIndicatorPosition(const Vec2& position) { _indicatorPosition = position; }
    const Vec2& getIndicatorPosition() const { return _indicatorPosition; }
    void setIndicatorSpaceBetweenIndexNodes(float space) { _indicatorSpace = space; }
    float getIndicatorSpaceBetweenIndexNodes() const { return _indicatorSpace; }
    void setIndicatorIndexNodesScale(float scale) { _indexNodesScale = scale; }
    float getIndicatorIndexNodesScale() const { return _indexNodesScale; }
    void setIndicatorIndexNodesOpacity(uint8_t opacity) { _indexNodesOpacity = opacity; }
    uint8_t getIndicatorIndexNodesOpacity() const { return _indexNodesOpacity; }
    void setIndicatorIndexNodesColor(const Color3B& color) { _indexNodesColor = color; }
    const Color3B& getIndicatorIndexNodesColor() const { return _indexNodesColor; }
    void setIndicatorIndexNodesTexture(const std::string& name) { _indexNodesTexture = name; }
    const std::string& getIndicatorIndexNodesTexture() const { return _indexNodesTexture; }
    void setIndicatorSelectedIndexColor(const Color3B& color) { _selectedColor = color; }
    const Color3B& getIndicatorSelectedIndexColor() const { return _selectedColor; }
    void setIndicatorSelectedIndexOpacity(uint8_t opacity) { _selectedOpacity = opacity; }
    uint8_t getIndicatorSelectedIndexOpacity() const { return _selectedOpacity; }

    const char* getKind() const override { return "PageView"; }
    std::string describeContent() const override;

    ~PageView() override;
    PageView() = default;

  protected:
    void onDragEnded() override;
    void onAutoScrollEnded() override;

  private:
    // Sizes and places the pages, then shows the current one.
    void layoutPages();
    Vec2 pageOffset(ssize_t index) const;
    ssize_t nearestPage() const;

    std::vector<Layout*> _pages;  // retained, and children of the inner container
    ssize_t _currentPage = -1;
    ssize_t _settledPage = -1;
    ccPageViewCallback _pageCallback;
    bool _indicatorEnabled = false;
    Vec2 _indicatorPosition;
    float _indicatorSpace = 23;
    float _indexNodesScale = 1;
    uint8_t _indexNodesOpacity = 255;
    Color3B _indexNodesColor = Color3B::WHITE;
    std::string _indexNodesTexture;
    Color3B _selectedColor{100, 100, 255};
    uint8_t _selectedOpacity = 255;
};

}  // namespace ui
}  // namespace engine
