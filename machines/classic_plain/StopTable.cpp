#include "machines/classic_plain/StopTable.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// A map entry holds a stop in one byte.
constexpr int kMostMappedStops = std::numeric_limits<uint8_t>::max() + 1;

}  // namespace

StopTable::StopTable(const int32_t* weights, int count, Pick pick) {
    int64_t sum = 0;
    for (int j = 0; j < count; ++j) sum += weights[j];
    const bool fits = sum >= 0 && sum <= std::numeric_limits<int32_t>::max();
    assign(weights, count, fits ? static_cast<int32_t>(sum) : 0, pick);
}

bool StopTable::holds(const int32_t* weights, int count, int32_t total, Pick pick) const {
    return total == _total && pick == _pick && count == stops() &&
           std::equal(_weights.begin(), _weights.end(), weights);
}

bool StopTable::assign(const int32_t* weights, int count, int32_t total, Pick pick) {
    if (count < 0) count = 0;
    if (holds(weights, count, total, pick)) return false;
    _weights.assign(weights, weights + count);
    _total = total;
    _inverse = total > 0 ? UINT64_MAX / static_cast<uint32_t>(total) + 1 : 0;
    _pick = pick;
    build();
    return true;
}

void StopTable::build() {
    _sums.clear();
    _shared.reset();
    _map = nullptr;
    _mapped = 0;
    if (_weights.empty()) return;
    int64_t sum = 0;
    for (int32_t weight : _weights) {
        // A negative weight makes the sums fall: only the walk then says what r picks.
        if (weight < 0) {
            _sums.clear();
            return;
        }
        sum += weight;
        _sums.push_back(sum);
    }
    // The walk sums in 32 bits; where that would wrap, it alone stays the reference.
    if (sum > std::numeric_limits<int32_t>::max()) {
        _sums.clear();
        return;
    }
    if (_total < 1 || _total > kMostMapped || stops() > kMostMappedStops) return;
    auto map = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(_total));
    // The walk once for every r: r only grows, so the stop only moves on.
    const int last = stops() - 1;
    int j = 0;
    for (int32_t r = 0; r < _total; ++r) {
        while (j < last && (_pick == Pick::AtLeast ? _sums[j] < r : _sums[j] <= r)) ++j;
        (*map)[static_cast<size_t>(r)] = static_cast<uint8_t>(j);
    }
    _shared = map;
    _map = map->data();
    _mapped = static_cast<uint32_t>(_total);
}

int StopTable::searched(int32_t r) const {
    if (_sums.empty()) return walk(_weights.data(), stops(), r, _pick);
    const auto at = _pick == Pick::AtLeast ? std::lower_bound(_sums.begin(), _sums.end(), r)
                                           : std::upper_bound(_sums.begin(), _sums.end(), r);
    if (at == _sums.end()) return stops() - 1;
    return static_cast<int>(at - _sums.begin());
}
