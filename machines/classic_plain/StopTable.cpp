#include "machines/classic_plain/StopTable.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>

namespace {

// A map entry holds a stop in one byte.
constexpr int kMostMappedStops = std::numeric_limits<uint8_t>::max() + 1;

using Map = std::shared_ptr<const std::vector<uint8_t>>;

// Maps already worked out: the same weights, total and rule give the same map, so a machine
// opened again, or its level taken again, finds its maps made. The oldest goes past kKept.
struct KeptMap {
    std::vector<int32_t> weights;
    int32_t total;
    StopTable::Pick pick;
    Map map;
};
constexpr size_t kKept = 64;

std::mutex& keptLock() {
    static std::mutex lock;
    return lock;
}

std::deque<KeptMap>& keptMaps() {
    static std::deque<KeptMap> maps;
    return maps;
}

Map keptMap(const std::vector<int32_t>& weights, int32_t total, StopTable::Pick pick) {
    std::lock_guard<std::mutex> hold(keptLock());
    for (const KeptMap& kept : keptMaps()) {
        if (kept.total == total && kept.pick == pick && kept.weights == weights) return kept.map;
    }
    return nullptr;
}

void keepMap(const std::vector<int32_t>& weights, int32_t total, StopTable::Pick pick, Map map) {
    std::lock_guard<std::mutex> hold(keptLock());
    std::deque<KeptMap>& maps = keptMaps();
    if (maps.size() >= kKept) maps.pop_front();
    maps.push_back(KeptMap{weights, total, pick, std::move(map)});
}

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

namespace {

// The walk once for every r: r only grows, so each stop takes one run of r, written whole.
Map mapOf(const std::vector<int64_t>& sums, int32_t total, StopTable::Pick pick) {
    auto map = std::make_shared<std::vector<uint8_t>>();
    map->reserve(static_cast<size_t>(total));
    const size_t last = sums.size() - 1;
    for (size_t j = 0; j < last && static_cast<int32_t>(map->size()) < total; ++j) {
        // The first r past stop j.
        const int64_t past = pick == StopTable::Pick::AtLeast ? sums[j] + 1 : sums[j];
        const int64_t run = std::min<int64_t>(past, total) - static_cast<int64_t>(map->size());
        if (run > 0) map->insert(map->end(), static_cast<size_t>(run), static_cast<uint8_t>(j));
    }
    map->resize(static_cast<size_t>(total), static_cast<uint8_t>(last));
    return map;
}

}  // namespace

void StopTable::build() {
    _sums.clear();
    _shared.reset();
    _map = nullptr;
    _mapped = 0;
    if (_weights.empty()) return;
    _sums.reserve(_weights.size());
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
    Map map = keptMap(_weights, _total, _pick);
    if (!map) {
        map = mapOf(_sums, _total, _pick);
        keepMap(_weights, _total, _pick, map);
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
