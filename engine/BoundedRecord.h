#pragma once

#include <cstddef>
#include <cstring>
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
    // room take none) go at the next trim or clear, so that the spare stays no larger than one
    // record.
    void clear() {
        rooms.clear();
        next = 0;
    }
    void setOn(bool reused) {
        on = reused;
        clear();
    }
};

// The same trim, the dropped entries kept aside: the whole record becomes the spare, its dropped
// head keeping its rooms in the order written, and only the kept tail moves back. The two rows
// trade their room, so that from the second trim on neither grows.
template <typename Entry>
[[gnu::noinline]] void dropOldestKeeping(std::vector<Entry>& record, size_t kept,
                                         SpareRooms<Entry>& spare) {
    std::vector<Entry>& rooms = spare.rooms;
    rooms.swap(record);
    record.clear();
    const auto tail = rooms.end() - static_cast<std::ptrdiff_t>(kept);
    record.insert(record.end(), std::make_move_iterator(tail),
                  std::make_move_iterator(rooms.end()));
    rooms.erase(tail, rooms.end());
    spare.next = 0;
}

// The whole record emptied, its entries' room kept aside as a trim's.
template <typename Entry>
void clearKeeping(std::vector<Entry>& record, SpareRooms<Entry>& spare) {
    if (spare.on) {
        spare.rooms.swap(record);
        spare.next = 0;
    }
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

// Texts of 8 to 32 bytes, as most lines and paths are, copied in two overlapping words each way
// rather than by a library call.
inline void copyText(char* to, const char* from, size_t length) {
    if (length >= 16 && length <= 32) {
        char head[16], tail[16];
        std::memcpy(head, from, 16);
        std::memcpy(tail, from + length - 16, 16);
        std::memcpy(to, head, 16);
        std::memcpy(to + length - 16, tail, 16);
    } else if (length >= 8 && length < 16) {
        char head[8], tail[8];
        std::memcpy(head, from, 8);
        std::memcpy(tail, from + length - 8, 8);
        std::memcpy(to, head, 8);
        std::memcpy(to + length - 8, tail, 8);
    } else {
        std::memcpy(to, from, length);
    }
}

// A reused room gets the text; one of its length already, as a record written in the same order
// again mostly finds, needs no allocation and no general assign.
inline void fillRoom(std::string& room, std::string_view text) {
    const size_t length = text.size();
    if (room.size() != length) {
        room.assign(text.data(), length);
    } else if (length != 0) {
        // Of the text's length already: written over in place, without the general assign.
        copyText(room.data(), text.data(), length);
    }
}

}  // namespace engine
