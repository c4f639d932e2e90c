/*
 * Keeps one reference per list entry, so an element may stand in several lists at once, and the
 * destructor empties them all.
 */
#include "machines/reel_view/QMReel.h"

#include "machines/reel_view/QMCElement.h"

QMReel* QMReel::createReel() {
    auto* reel = new QMReel();
    reel->autorelease();
    return reel;
}

QMReel::~QMReel() {
    for (int list = 0; list < kLists; ++list) setElements(list, {});
}

void QMReel::setElements(int list, const std::vector<QMCElement*>& elements) {
    std::vector<QMCElement*>& held = lists[static_cast<size_t>(list)];
    // Retaining the new elements before releasing the old keeps alive an element that is in both.
    for (QMCElement* element : elements) element->retain();
    for (QMCElement* element : held) element->release();
    held = elements;
}

void QMReel::addElement(int list, QMCElement* element) {
    if (!element) return;
    element->retain();
    lists[static_cast<size_t>(list)].push_back(element);
}
