#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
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

// Entries a record dropped, kept with their texts' room, handed out again in the order they were
// written: a record written in the same order again gets each text a room of its length. Off,
// nothing is kept and each entry takes room of its own (the reference of the reused).
template <typename Entry>
struct SpareRooms {
    std::vector<Entry> rooms;
    size_t next = 0;
    bool on = true;

    // Only the latest dropped entries are kept: rooms left over (appends that brought their own
    // room take none) go, so that the spare stays no larger than one record.
    template <typename It>
    void keep(It first, It last) {
        rooms.clear();
        next = 0;
        rooms.insert(rooms.end(), std::make_move_iterator(first), std::make_move_iterator(last));
    }
    void clear() {
        rooms.clear();
        next = 0;
    }
    void setOn(bool reused) {
        on = reused;
        clear();
    }
};

// The same trim, the dropped entries kept aside: moving the kept ones down swaps their rooms to
// the tail, which goes to `spare` rather than to the allocator.
template <typename Entry>
[[gnu::noinline]] void dropOldestKeeping(std::vector<Entry>& record, size_t kept,
                                         SpareRooms<Entry>& spare) {
    const auto tail =
        std::move(record.end() - static_cast<std::ptrdiff_t>(kept), record.end(), record.begin());
    spare.keep(tail, record.end());
    record.erase(tail, record.end());
}

// The whole record emptied, its entries' room kept aside as a trim's.
template <typename Entry>
void clearKeeping(std::vector<Entry>& record, SpareRooms<Entry>& spare) {
    if (spare.on) spare.keep(record.begin(), record.end());
    record.clear();
}

// An append that fills a dropped entry's room, so that a copied text of a length seen before
// needs no allocation. The entry handed back holds stale values: the caller sets every field.
template <typename Entry>
inline Entry& appendBoundedReusing(std::vector<Entry>& record, size_t kept,
                                   SpareRooms<Entry>& spare) {
    if (!spare.on) return appendBoundedPlace(record, kept);
    if (__builtin_expect(kept > 0 && record.size() >= 2 * kept, 0))
        dropOldestKeeping(record, kept, spare);
    if (spare.next == spare.rooms.size()) return record.emplace_back();
    return record.emplace_back(std::move(spare.rooms[spare.next++]));
}

// A reused room that holds the text already, as a record written in the same order again mostly
// finds it, is left as it is.
inline void fillRoom(std::string& room, std::string_view text) {
    if (room.size() != text.size() || room.compare(text) != 0)
        room.assign(text.data(), text.size());
}

}  // namespace engine
