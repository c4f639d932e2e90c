#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {
class Sprite;
}

// A reel's sprites from the first (the one to leave the window next) and the place recorded for
// each. While the reel rolls the two lists are a ring: recycling the first sprite behind the last
// moves where the ring starts, not every entry. Walking the strip or handing out a list puts both
// back in order first, so callers always see them from the first.
class ReelStrip {
  public:
    using Sprites = std::vector<engine::Sprite*>;

    // The lists in order; a caller may change them.
    Sprites& sprites() {
        order();
        return items;
    }
    std::vector<float>& places() {
        order();
        return bases;
    }
    Sprites::iterator begin() {
        order();
        return items.begin();
    }
    Sprites::iterator end() {
        order();
        return items.end();
    }

    // Read in ring order, without reordering.
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    // True when every sprite has a recorded place, as rolling needs.
    bool placed() const { return !items.empty() && bases.size() == items.size(); }
    engine::Sprite* front() const { return items[start]; }
    engine::Sprite* back() const { return items[lastIndex()]; }
    float frontPlace() const { return bases[start]; }
    float backPlace() const { return bases[lastIndex()]; }
    // Every sprite with its place, in ring order (placed() strips only).
    template <typename Visit>
    void forEach(Visit visit) {
        for (size_t k = 0; k < items.size(); ++k) visit(items[k], bases[k]);
    }

    // Rolling (placed() strips only): the first sprite goes behind the last, recorded at place;
    // every other place moves by -shift.
    void recycleFirst(float place, float shift) {
        float* at = bases.data();
        const size_t count = bases.size();
        // Four at a time, each rounded as one alone would be.
        using Lanes = float __attribute__((vector_size(16)));
        const Lanes by = {shift, shift, shift, shift};
        size_t k = 0;
        for (; k + 4 <= count; k += 4) {
            Lanes lanes;
            std::memcpy(&lanes, at + k, sizeof lanes);
            lanes -= by;
            std::memcpy(at + k, &lanes, sizeof lanes);
        }
        switch (count - k) {
            case 3:
                at[k + 2] -= shift;
                [[fallthrough]];
            case 2:
                at[k + 1] -= shift;
                [[fallthrough]];
            case 1:
                at[k] -= shift;
                break;
            default:
                break;
        }
        at[start] = place;
        start = start + 1 == count ? 0 : start + 1;
    }
    // The written scroll's recycle, the reference of the ring's: the lists in order, the first
    // sprite moved behind the last and every place read back from its sprite.
    template <typename PlaceOf>
    void rotateFirstToLast(PlaceOf placeOf) {
        order();
        std::rotate(items.begin(), items.begin() + 1, items.end());
        for (size_t k = 0; k < items.size(); ++k) bases[k] = placeOf(items[k]);
    }

  private:
    size_t lastIndex() const { return (start == 0 ? items.size() : start) - 1; }
    void order() {
        if (start == 0) return;
        std::rotate(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(start), items.end());
        std::rotate(bases.begin(), bases.begin() + static_cast<std::ptrdiff_t>(start), bases.end());
        start = 0;
    }

    Sprites items;
    std::vector<float> bases;
    size_t start = 0;  // the ring's first entry; nonzero only while both lists have one size
};
