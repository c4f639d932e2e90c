/*
 * Keeps animation descriptions by file name in one table shared by the whole process. Writers
 * create or change entries, while lookups of an unknown file fall back to a shared default entry
 * and add nothing to the table.
 */
#include "engine/gaf/GAFAssetTable.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Entry {
    GAFAssetTable::Description description;
    // An open entry has every sequence name it is asked for.
    bool open = true;
};

std::map<std::string, Entry>& entries() {
    static std::map<std::string, Entry> table;
    return table;
}

const Entry& defaultEntry() {
    static const Entry entry;
    return entry;
}

const Entry& entryFor(const std::string& file) {
    auto it = entries().find(file);
    return it == entries().end() ? defaultEntry() : it->second;
}

}  // namespace

void GAFAssetTable::describe(const std::string& file, const Description& description) {
    Entry& entry = entries()[file];
    entry.description = description;
    entry.open = description.sequences.empty();
}

void GAFAssetTable::setSequenceDuration(const std::string& file, const std::string& sequence,
                                        float seconds) {
    // emplace keeps an existing entry. A new one starts with the default rate and stays open, so
    // other names still resolve.
    Entry& entry = entries().emplace(file, Entry()).first->second;
    Description& d = entry.description;
    // At 24 fps, 2 seconds give 48 frames, stored as 0 to 47, and a 24-frame timeline grows to 48.
    int frames = std::max(1, int(std::lround(double(seconds) * d.fps)));
    d.sequences[sequence] = {0, frames - 1};
    d.frames = std::max(d.frames, frames);
}

void GAFAssetTable::clear() {
    entries().clear();
}

// The reference points into the table, so one to a described file must not be kept across clear().
const GAFAssetTable::Description& GAFAssetTable::lookup(const std::string& file) {
    return entryFor(file).description;
}

bool GAFAssetTable::findSequence(const std::string& file, const std::string& sequence, int* first,
                                 int* last) {
    const Entry& entry = entryFor(file);
    auto it = entry.description.sequences.find(sequence);
    if (it != entry.description.sequences.end()) {
        *first = it->second.first;
        *last = it->second.second;
        return true;
    }
    if (!entry.open) return false;
    *first = 0;
    *last = std::max(1, entry.description.frames) - 1;
    return true;
}

}  // namespace engine
