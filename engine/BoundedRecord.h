#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// The oldest entries over the kept count gone, out of the way of the appends that seldom need it.
template <typename Entry>
[[gnu::noinline]] void dropOldest(std::vector<Entry>& record, size_t kept) {
    record.erase(record.begin(), record.end() - static_cast<std::ptrdiff_t>(kept));
}

// Records of what a long session did (calls, sounds) keep only their latest entries: once a
// record holds twice the kept count, its oldest half goes. The new entry is made in place and
// handed back to be filled in.
template <typename Entry>
inline Entry& appendBoundedPlace(std::vector<Entry>& record, size_t kept) {
    if (__builtin_expect(kept > 0 && record.size() >= 2 * kept, 0)) dropOldest(record, kept);
    return record.emplace_back();
}

// The same bound, for an entry made already.
template <typename Entry>
void appendBounded(std::vector<Entry>& record, Entry entry, size_t kept) {
    appendBoundedPlace(record, kept) = std::move(entry);
}

}  // namespace engine
