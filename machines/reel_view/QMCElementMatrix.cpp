/*
 * Keeps the result window of a machine as a flat list of elements, reel after reel. The window is
 * filled either from a given list of codes or by shuffle, which draws one weighted stop per reel
 * and appends the strip codes around it. Both ways finish in setElementPosition, which numbers the
 * elements. Window, pool and the columns' lists each hold their own reference to an element, so
 * one can be cleared without freeing what another still shows.
 */
#include "machines/reel_view/QMCElementMatrix.h"

#include "app/QMCAppHelper.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/StringFormat.h"
#include "engine/TextureCache.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/QMReel.h"
#include "machines/reel_view/ReelViewRules.h"

QMCElementMatrix* QMCElementMatrix::initWithCapacityAndWindowSize(int capacity, int windowSize) {
    auto* matrix = new QMCElementMatrix();
    matrix->rowsPerReel = 5;
    matrix->capacity = capacity;
    matrix->windowSize = windowSize;
    matrix->helper = QMCAppHelper::getInstance();
    // The helper is set first because the fill with an empty list reads it to decide whether to
    // load images ahead.
    matrix->fillMatrixWithElements({});
    return matrix;
}

QMCElementMatrix::~QMCElementMatrix() {
    clearWindow();
    clearPool();
    for (QMReel* column : columns) column->release();
}

void QMCElementMatrix::clearWindow() {
    for (QMCElement* element : window) element->release();
    window.clear();
}

void QMCElementMatrix::clearPool() {
    for (QMCElement* element : pool) element->release();
    pool.clear();
}

void QMCElementMatrix::fillMatrixWithElements(const std::vector<int>& codes) {
    if (codes.empty()) {
        clearPool();
        // The codes run from -3 up to and including capacity, so a capacity of 10 tries 14 codes.
        // Codes that yield no element are skipped.
        for (int code = -3; code <= capacity; ++code) {
            QMCElement* element = QMCElement::initWithNumber(code, 99, false);
            if (!element) continue;
            element->retain();
            pool.push_back(element);
            if (helper && helper->getIsProductionMode() &&
                engine::FileUtils::getInstance()->isFileExist(element->getName())) {
                engine::TextureCache::getInstance()->addImage(element->getName());
            }
        }
        return;
    }
    // From here the window is replaced, while the pool stays as it is.
    clearWindow();
    for (int code : codes) {
        QMCElement* element = QMCElement::initWithNumber(code, 99, false);
        if (!element) continue;
        element->retain();
        window.push_back(element);
    }
    // Machine 2028 also mirrors the window in its columns, five elements each: column 1 takes
    // window entries 5 to 9. The bound on k lets a short list leave later columns partly filled or
    // empty.
    if (machineCode == 2028) {
        for (size_t i = 0; i < 3 && i < columns.size(); ++i) {
            columns[i]->setElements(0, {});
            for (size_t k = 5 * i; k < 5 * i + 5 && k < window.size(); ++k)
                columns[i]->addElement(0, window[k]);
        }
    }
    setElementPosition();
}

void QMCElementMatrix::append(int stripIndex) {
    QMCElement* element =
        QMCElement::initWithNumber(strip[static_cast<size_t>(stripIndex)], 99, false);
    if (!element) return;
    // The new element is autoreleased, so the window takes its own reference, which clearWindow
    // gives back.
    element->retain();
    window.push_back(element);
}

void QMCElementMatrix::shuffle() {
    lastIndex = windowSize - 1;
    const int n = static_cast<int>(strip.size());
    const std::vector<int>& weights = weightTables.at(static_cast<size_t>(payoutLevel));
    // An unchecked total of 0 would divide by zero; the tables are checked as they come, so
    // this only guards a machine that installed none.
    if (n == 0 || totalWeight == 0) {
        log_printf("QMCElementMatrix: no draw on a total weight of 0");
        return;
    }
    int reels = 0, rows = 0, above = 0;
    if (machineCode == 2026) {
        reels = helper ? helper->getNumColumns() : 3;
        rows = helper ? helper->getNumRows() : 3;
        above = 1;
    } else if (machineCode == 2027 || machineCode == 2028) {
        reels = 3;
        rows = 5;
        above = 2;
    } else {
        // Leaving before the two clears keeps the last window and its stops for a machine code
        // that has no layout here.
        return;
    }
    // Elements still in a column's lists outlive these clears and are let go when setElements
    // empties the lists below.
    clearWindow();
    clearPool();
    drawnStops.assign(static_cast<size_t>(reels), 0);
    for (int reel = 0; reel < reels; ++reel) {
        if (machineCode == 2028 && reel < static_cast<int>(columns.size())) {
            columns[static_cast<size_t>(reel)]->setElements(0, {});
            columns[static_cast<size_t>(reel)]->setElements(1, {});
        }
        // Each reel draws on its own from the same weight table, so two reels may land on the same
        // stop.
        const int stop = ReelViewRules::drawStop(engine::arc4random(), weights.data(),
                                                 static_cast<int>(weights.size()), totalWeight);
        drawnStops[static_cast<size_t>(reel)] = stop;
        for (int k = 0; k < rows; ++k) {
            append(ReelViewRules::windowStop(stop, k, above, n));
            if (machineCode == 2028 && reel < static_cast<int>(columns.size())) {
                QMCElement* element = window.back();
                // On machine 2028 one element stands in the window, the pool and two column lists,
                // which makes four references besides the autoreleased one. The pool needs its own
                // retain because clearPool releases separately from clearWindow.
                element->retain();
                pool.push_back(element);
                columns[static_cast<size_t>(reel)]->addElement(0, element);
                columns[static_cast<size_t>(reel)]->addElement(1, element);
            }
        }
    }
    setElementPosition();
}

void QMCElementMatrix::setElementPosition() {
    for (size_t i = 0; i < window.size(); ++i) {
        QMCElement* element = window[i];
        element->setACode(-1);
        element->setPosition(static_cast<int>(i) + 1);
        // Reel and row come from the flat index, so the window must be ordered reel by reel with
        // rowsPerReel entries each. With 5 rows, index 7 becomes position 8, reel 1, row 2.
        element->reel = static_cast<int>(i) / rowsPerReel;
        element->row = static_cast<int>(i) % rowsPerReel;
    }
}

std::string QMCElementMatrix::description() const {
    std::string text;
    for (const QMCElement* element : window) {
        text += engine::StringFormat::format("[%d] : (%s) | ", element->position,
                                             element->description().c_str());
    }
    return text;
}

std::vector<int> QMCElementMatrix::windowCodes() const {
    std::vector<int> codes;
    codes.reserve(window.size());
    // kindCode is read rather than eCode, because setECode can change eCode alone.
    for (const QMCElement* element : window) codes.push_back(element->kindCode);
    return codes;
}
