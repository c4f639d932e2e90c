#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The stop of every raw draw r of one weight table, worked out once when the table is taken,
// so that a draw costs one look-up whatever the table's length. Totals up to kMostMapped map
// r straight to its stop; a larger total searches the running sums, which stays exact without
// a map of that size. Copies, and tables of the same weights, share the map.
class StopTable {
  public:
    // Which stop r picks: the first whose running weight sum is at least r (the classic
    // machines' rule: stop 0 takes w0 + 1 values), or the first whose sum is above r.
    enum class Pick { AtLeast, Above };
    static constexpr int32_t kMostMapped = 1 << 16;

    StopTable() = default;
    // The table of the weights, drawn modulo their sum.
    StopTable(const int32_t* weights, int count, Pick pick = Pick::AtLeast);

    // Takes the weights, drawn modulo total, and works the stops out again unless the table
    // already holds them: cheap enough to call before every draw. True when rebuilt.
    bool assign(const int32_t* weights, int count, int32_t total, Pick pick = Pick::AtLeast);
    bool holds(const int32_t* weights, int count, int32_t total, Pick pick) const;

    // The value range of r, [0, total).
    int32_t total() const { return _total; }
    // u mod total by two multiplications instead of a division: inverse * u keeps the
    // fraction of u / total in 64 bits, and that fraction times total has the remainder in its
    // top 64 bits, exact for every 32-bit u and total. The total must be above 0.
    uint32_t remainder(uint32_t u) const {
        return remainder(u, _inverse, static_cast<uint32_t>(_total));
    }
    // The same from the divisor and inverse held in locals, as a draw's loop keeps them.
    static uint32_t remainder(uint32_t u, uint64_t inverse, uint32_t divisor) {
        __extension__ using Wide = unsigned __int128;
        const uint64_t fraction = inverse * u;
        return static_cast<uint32_t>((static_cast<Wide>(fraction) * uint64_t{divisor}) >> 64);
    }
    uint64_t inverse() const { return _inverse; }
    int stops() const { return static_cast<int>(_weights.size()); }
    // The stop of r: what the walk over the weights gives, for any r.
    int stopOf(int32_t r) const {
        if (static_cast<uint32_t>(r) < _mapped) return _map[r];
        return searched(r);
    }
    // The walk itself: the first stop whose running sum reaches r (at least, or above, r),
    // the last stop when none does.
    static int walk(const int32_t* weights, int count, int32_t r, Pick pick = Pick::AtLeast) {
        int32_t sum = 0;
        for (int j = 0; j < count; ++j) {
            sum += weights[j];
            if (pick == Pick::AtLeast ? sum >= r : sum > r) return j;
        }
        return count - 1;
    }

  private:
    void build();
    int searched(int32_t r) const;

    std::vector<int32_t> _weights;  // as taken, to see a change
    int32_t _total = 0;
    uint64_t _inverse = 0;  // 2^64 / total, rounded up, for the remainder
    Pick _pick = Pick::AtLeast;
    // Running sums for the search; empty when a negative weight leaves only the walk.
    std::vector<int64_t> _sums;
    std::shared_ptr<const std::vector<uint8_t>> _shared;
    const uint8_t* _map = nullptr;
    uint32_t _mapped = 0;  // values of r the map covers
};
