#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

PageView* PageView::create() {
    return createAndInit<PageView>();
}

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    return true;
}

PageView::~PageView() {
    for (Layout* page : _pages) page->release();
}

void PageView::addPage(Layout* page) {
    insertPage(page, int(_pages.size()));
}

void PageView::insertPage(Layout* page, int index) {
    if (!page || std::find(_pages.begin(), _pages.end(), page) != _pages.end()) return;
    addChild(page);
    if (page->getParent() != getInnerContainer()) return;  // refused: it had a parent
    page->retain();
    size_t at = std::min(size_t(std::max(index, 0)), _pages.size());
    _pages.insert(_pages.begin() + std::ptrdiff_t(at), page);
    layoutPages();
}

void PageView::removePage(Layout* page) {
    auto it = std::find(_pages.begin(), _pages.end(), page);
    if (it == _pages.end()) return;
    _pages.erase(it);
    removeChild(page);
    page->release();
    layoutPages();
}

void PageView::removePageAtIndex(ssize_t index) {
    removePage(getItem(index));
}

void PageView::removeAllPages() {
    std::vector<Layout*> pages;
    pages.swap(_pages);
    for (Layout* page : pages) {
        removeChild(page);
        page->release();
    }
    layoutPages();
}

Layout* PageView::getItem(ssize_t index) const {
    return index >= 0 && size_t(index) < _pages.size() ? _pages[size_t(index)] : nullptr;
}

void PageView::setCurrentPageIndex(ssize_t index) {
    if (!getItem(index)) return;
    _currentPage = _settledPage = index;
    jumpTo(pageOffset(index));
}

void PageView::scrollToPage(ssize_t index, float time) {
    if (!getItem(index)) return;
    _currentPage = index;
    startAutoScroll(pageOffset(index), time, true);
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutPages();
}

std::string PageView::describeContent() const {
    char text[64];
    std::snprintf(text, sizeof text, " page=%zd pages=%zu", _currentPage, _pages.size());
    return ScrollView::describeContent() + text + (_indicatorEnabled ? " indicator" : "");
}

void PageView::onDragEnded() {
    if (_pages.empty()) return;
    ssize_t nearest = nearestPage();
    if (getInnerContainerPosition() == pageOffset(nearest)) {
        _currentPage = _settledPage = nearest;
        return;
    }
    scrollToPage(nearest, kSettleTime);
}

void PageView::onAutoScrollEnded() {
    if (_pages.empty()) return;
    _currentPage = nearestPage();
    if (_currentPage == _settledPage) return;
    _settledPage = _currentPage;
    if (_pageCallback) {
        ccPageViewCallback callback = _pageCallback;  // the listener may replace itself
        callback(this, EventType::TURNING);
    }
}

void PageView::layoutPages() {
    stopAutoScroll();
    const Size& view = getContentSize();
    for (size_t i = 0; i < _pages.size(); ++i) {
        _pages[i]->setContentSize(view);
        _pages[i]->setPosition(view.width * float(i), 0);
    }
    setInnerContainerSize(Size(view.width * float(_pages.size()), view.height));
    if (_pages.empty()) {
        _currentPage = _settledPage = -1;
        return;
    }
    _currentPage = _settledPage = std::clamp<ssize_t>(_currentPage, 0, ssize_t(_pages.size()) - 1);
    jumpTo(pageOffset(_currentPage));
}

Vec2 PageView::pageOffset(ssize_t index) const {
    return Vec2(-getContentSize().width * float(index), 0);
}

ssize_t PageView::nearestPage() const {
    float width = getContentSize().width;
    if (width <= 0) return 0;
    auto page = ssize_t(std::lround(-getInnerContainerPosition().x / width));
    return std::clamp<ssize_t>(page, 0, ssize_t(_pages.size()) - 1);
}

}  // namespace ui
}  // namespace engine
