#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Records of what a long session did (calls, sounds) keep only their latest entries: once a
// record holds twice the kept count, its oldest half goes. The new entry is made in place and
// handed back to be filled in.
template <typename Entry>
Entry& appendBoundedPlace(std::vector<Entry>& record, size_t kept) {
    if (kept > 0 && record.size() >= 2 * kept)
        record.erase(record.begin(), record.end() - static_cast<std::ptrdiff_t>(kept));
    return record.emplace_back();
}

// The same bound, for an entry made already.
template <typename Entry>
void appendBounded(std::vector<Entry>& record, Entry entry, size_t kept) {
    appendBoundedPlace(record, kept) = std::move(entry);
}

}  // namespace engine
