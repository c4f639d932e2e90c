#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"

class QMCAppHelper;
class QMCElement;
class QMReel;

// The result model of a reel-view machine: its strip, five weight tables and payout level, and
// the window of elements of the last draw, reel after reel. Kept by its machine for the
// machine's lifetime (not autoreleased); the window and pool retain their elements.
class QMCElementMatrix : public engine::Ref {
  public:
    static QMCElementMatrix* initWithCapacityAndWindowSize(int capacity, int windowSize);

    ~QMCElementMatrix() override;
    virtual uint64_t getBonusElementValue() const { return bonusElementValue; }
    virtual void setBonusElementValue(uint64_t value) { bonusElementValue = value; }

    // An empty list builds the placeholder pool; else the window becomes one element a code.
    void fillMatrixWithElements(const std::vector<int>& codes);
    // One stop drawn per reel and the window rebuilt around them. Nothing is drawn on a table
    // that cannot be drawn from (a total of 0), and the window is left as it stood.
    void shuffle();
    // aCode -1, position, reel and row of every window element.
    void setElementPosition();
    std::string description() const;
    // The window's codes in order.
    std::vector<int> windowCodes() const;

    int lastIndex = 0;
    QMCAppHelper* helper = nullptr;
    int machineCode = 0;
    bool roundActive = false;
    bool freeSpinsActive = false;
    int rowsPerReel = 5;
    std::vector<QMCElement*> window;  // retained
    std::vector<QMCElement*> pool;    // retained
    std::vector<QMReel*> columns;     // retained
    std::vector<int> strip;
    std::vector<std::vector<int>> weightTables;
    int windowSize = 0;
    int capacity = 0;
    int payoutLevel = 0;
    uint32_t totalWeight = 0;
    uint64_t bonusElementValue = 0;
    // The stop each reel stood on at the last draw.
    std::vector<int> drawnStops;

  private:
    QMCElementMatrix() = default;
    void clearWindow();
    void clearPool();
    void append(int stripIndex);
};
