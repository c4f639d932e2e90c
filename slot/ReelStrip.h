#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/ExactSums.h"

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
    // What a rolling reel keeps of a sprite's box while nothing can change it unseen (32
    // bytes, so that an entry is found by a shift).
    struct alignas(16) Box {
        float height = 0;   // the content's, unscaled
        float scaleY = 0;   // this and the rest only where plain
        float anchorY = 0;  // in points, 0 where the anchor is ignored
        // The travelled distance at which the box meets the window's edge, less the place
        // (scrolling down) or plus it (up), and the bounds' margin besides the place's share
        // (infinite where the box is not plain: it has no bounds).
        float downEdge = 0;
        float upEdge = 0;
        float margin = 0;
        float behind = 0;       // the height times 1.5: how far behind this sprite the next goes
        bool plain = false;     // unturned, its scale its own, its numbers in range
        bool unturned = false;  // unturned and its scale its own, what plain needs of the sprite
        // Named so that no byte of a box is padding: runs of boxes compare as bytes.
        uint8_t spare[2] = {};
    };
    static_assert(sizeof(Box) == 32, "a box is found by a shift");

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
    // The kept boxes (after keepBoxes, while the lists are unchanged).
    const Box& frontBox() const { return boxes[boxFirst + start]; }
    const Box& backBox() const { return boxes[boxFirst + lastIndex()]; }
    // A box kept for every sprite, in ring order: boxOf(sprite) made anew where the strip's size
    // changed or holds(sprite, box) finds the kept one no longer holds.
    template <typename Holds, typename BoxOf>
    void keepBoxes(Holds holds, BoxOf boxOf) {
        const size_t count = items.size();
        const bool fresh = boxes.size() != 2 * count;
        if (fresh) {
            boxes.assign(2 * count, Box());
            boxFirst = 0;
        }
        // Read through locals: making a box writes no list, so nothing is looked up again.
        engine::Sprite* const* item = items.data();
        Box* kept = boxes.data();
        const size_t first = boxFirst;
        const auto make = [&](size_t k, size_t at) __attribute__((always_inline)) {
            kept[at] = boxOf(item[k]);
            kept[at < count ? at + count : at - count] = kept[at];
            boxStamp = ++stamps;
        };
        if (fresh) {
            for (size_t k = 0; k < count; ++k) make(k, first + k);
            return;
        }
        for (size_t k = 0; k < count; ++k) {
            if (!holds(item[k], kept[first + k])) make(k, first + k);
        }
    }
    // Drops the kept boxes: what they were made from is no longer what they hold.
    void dropBoxes() {
        boxes.clear();
        boxStamp = ++stamps;
    }
    // Every sprite with its place, in ring order (placed() strips only).
    template <typename Visit>
    void forEach(Visit visit) {
        for (size_t k = 0; k < items.size(); ++k) visit(items[k], bases[k]);
    }

    // Rolling (placed() strips only): the first sprite goes behind the last, recorded at place;
    // every other place moves by -shift.
    void recycleFirst(float place, float shift) {
        shiftAll(bases.data(), bases.size(), shift);
        bases[start] = place;
        start = start + 1 == bases.size() ? 0 : start + 1;
    }
    // recycleFirst with the boxes kept, scrolling down or up: the first sprite goes the last
    // one's box's behind past the last one's place less shift. Gives the new first sprite's
    // place, its box in front.
    template <bool Down>
    float recycleKept(float shift, const Box*& front) {
        float* at = bases.data();
        const Box* kept = boxes.data() + boxFirst;
        const size_t count = bases.size();
        const size_t first = start;
        const size_t last = (first == 0 ? count : first) - 1;
        const size_t next = first + 1 == count ? 0 : first + 1;
        start = next;
        front = kept + next;
        const float back = at[last] - shift;
        const float behind = kept[last].behind;
        const float place = Down ? back + behind : back - behind;
        shiftAll(at, count, shift);
        at[first] = place;
        return at[next];
    }
    // The written scroll's recycle, the reference of the ring's: the lists in order, the first
    // sprite moved behind the last and every place read back from its sprite.
    template <typename PlaceOf>
    void rotateFirstToLast(PlaceOf placeOf) {
        order();
        std::rotate(items.begin(), items.begin() + 1, items.end());
        for (size_t k = 0; k < items.size(); ++k) bases[k] = placeOf(items[k]);
    }

    // True when other's places and boxes, read from the first, hold the same bits as these,
    // every box plain: two strips that roll alike from here (their sprites aside).
    bool sameRing(const ReelStrip& other) const {
        const size_t count = items.size();
        if (!placed() || other.items.size() != count || !other.placed() ||
            boxes.size() != 2 * count || other.boxes.size() != 2 * count)
            return false;
        // The boxes from the first are one run, kept twice over; whether they match depends on
        // what each strip's are and how far apart their rings start alone.
        const size_t mineAt = ringBox();
        const size_t theirsAt = other.ringBox();
        const size_t apart = theirsAt >= mineAt ? theirsAt - mineAt : theirsAt + count - mineAt;
        const bool kept = verdictsKept && verdict.mine == boxStamp &&
                          verdict.theirs == other.boxStamp && verdict.apart == apart;
        if (kept && !verdict.alike) return false;
        if (!sameRun(bases.data(), start, other.bases.data(), other.start, count)) return false;
        if (kept) return true;
        const Box* mine = boxes.data() + mineAt;
        // Four at a time: the loop's own steps cost more than the reads.
        bool plain = true;
        size_t k = 0;
        for (; k + 4 <= count; k += 4)
            plain &= mine[k].plain & mine[k + 1].plain & mine[k + 2].plain & mine[k + 3].plain;
        for (; k < count; ++k) plain &= mine[k].plain;
        const bool alike =
            plain && std::memcmp(mine, other.boxes.data() + theirsAt, count * sizeof(Box)) == 0;
        verdict = {boxStamp, other.boxStamp, apart, alike};
        return alike;
    }
    // On (the default), sameRing gives its last verdict on a pair's boxes again while neither
    // strip's boxes were made anew and their rings stand as far apart; off, it compares them
    // every time (the reference of the kept).
    static void setVerdictsKept(bool kept) { verdictsKept = kept; }
    static bool areVerdictsKept() { return verdictsKept; }
    // A ring that is other's (sameRing) laid out as other's: the same start, the sprites and
    // places turned to it, the boxes' first with them (their bits are other's).
    void alignTo(const ReelStrip& other) { layOutAs(other, true); }
    // alignTo for a ring that takes other's places (takeRing) before anything reads its own:
    // those are left as they stand.
    void followRing(const ReelStrip& other) { layOutAs(other, false); }
    // The places and ring start of other, whose ring this strip's sprites follow, laid out as
    // other's (alignTo) with its boxes unchanged since.
    void takeRing(const ReelStrip& other) {
        std::memcpy(bases.data(), other.bases.data(), bases.size() * sizeof(float));
        start = other.start;
    }

  private:
    using Lanes = float __attribute__((vector_size(16)));
    [[gnu::always_inline]] static void shiftQuad(float* at, Lanes by) {
        Lanes lanes;
        std::memcpy(&lanes, at, sizeof lanes);
        lanes -= by;
        std::memcpy(at, &lanes, sizeof lanes);
    }
    // Every one of count places less shift, four at a time, each rounded as one alone would be.
    [[gnu::always_inline]] static void shiftAll(float* at, size_t count, float shift) {
        if (count < 4) {
            for (size_t k = 0; k < count; ++k) at[k] -= shift;
            return;
        }
        const Lanes by = {shift, shift, shift, shift};
        for (size_t k = 0; k + 4 <= count; k += 4) shiftQuad(at + k, by);
        const size_t tail = count % 4;
        if (tail == 0) return;
        // The last four once more, those moved already less +0, which leaves every number they
        // can hold as it is.
        using Bits = uint32_t __attribute__((vector_size(16)));
        static constexpr uint32_t kOn = ~0u;
        static constexpr uint32_t kTaken[4][4] = {
            {0, 0, 0, 0}, {0, 0, 0, kOn}, {0, 0, kOn, kOn}, {0, kOn, kOn, kOn}};
        Bits take;
        std::memcpy(&take, kTaken[tail], sizeof take);
        Bits byBits;
        std::memcpy(&byBits, &by, sizeof byBits);
        byBits &= take;
        Lanes off;
        std::memcpy(&off, &byBits, sizeof off);
        shiftQuad(at + count - 4, off);
    }
    // The count places of a ring from at and of one from theirsAt hold the same bits.
    static bool sameRun(const float* mine, size_t at, const float* theirs, size_t theirsAt,
                        size_t count) {
        // Run by run, up to the next wrap of either ring (both short of count).
        for (size_t left = count; left != 0;) {
            const size_t run = std::min(left, std::min(count - at, count - theirsAt));
            if (std::memcmp(mine + at, theirs + theirsAt, run * sizeof(float)) != 0) return false;
            left -= run;
            at += run;
            theirsAt += run;
            if (at == count) at = 0;
            if (theirsAt == count) theirsAt = 0;
        }
        return true;
    }
    // Where the first sprite's box is kept.
    size_t ringBox() const {
        const size_t at = boxFirst + start;
        return at >= items.size() ? at - items.size() : at;
    }
    void layOutAs(const ReelStrip& other, bool withPlaces) {
        if (start == other.start) return;
        const size_t count = items.size();
        const size_t turn = (start + count - other.start) % count;
        turnLeft(items, turn);
        if (withPlaces) turnLeft(bases, turn);
        start = other.start;
        boxFirst += turn;
        if (boxFirst >= count) boxFirst -= count;
    }
    // std::rotate of the list's first turn entries to its end, through a buffer where short.
    template <typename T>
    static void turnLeft(std::vector<T>& list, size_t turn) {
        static constexpr size_t kShort = 64;
        const size_t count = list.size();
        T* at = list.data();
        if (count > kShort) {
            std::rotate(at, at + turn, at + count);
            return;
        }
        T held[kShort];
        std::memcpy(held, at, turn * sizeof(T));
        std::memmove(at, at + turn, (count - turn) * sizeof(T));
        std::memcpy(at + count - turn, held, turn * sizeof(T));
    }
    size_t lastIndex() const { return (start == 0 ? items.size() : start) - 1; }
    void order() {
        if (start == 0) return;
        turnLeft(items, start);
        turnLeft(bases, start);
        // The boxes twice over: the ring's start moves into them instead.
        if (boxes.size() == 2 * items.size()) {
            boxFirst += start;
            if (boxFirst >= items.size()) boxFirst -= items.size();
        }
        start = 0;
    }

    Sprites items;
    std::vector<float> bases;
    // Twice over, the box of items[k] at boxFirst + k, so that no entry is past the end.
    std::vector<Box> boxes;
    size_t boxFirst = 0;
    size_t start = 0;  // the ring's first entry; nonzero only while both lists have one size
    // Told anew by every write of the boxes, from one count for all strips: equal stamps, the
    // same boxes.
    uint64_t boxStamp = 0;
    // sameRing's last verdict on the boxes: this strip's and other's stamps, how far other's
    // ring starts past this one's.
    struct Verdict {
        uint64_t mine = 0;
        uint64_t theirs = 0;
        size_t apart = 0;
        bool alike = false;
    };
    mutable Verdict verdict;
    static inline uint64_t stamps = 0;
    static inline bool verdictsKept = true;
};
