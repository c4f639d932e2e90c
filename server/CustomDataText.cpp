#include "server/CustomDataText.h"

#include "engine/JsonConvert.h"

namespace {

bool s_kept = true;

}  // namespace

const std::string& CustomDataText::of(const engine::ValueMap& map) {
    // Off, the kept pieces wait for the next kept call, which checks them all.
    if (!s_kept) return fresh = engine::JsonConvert::toJsonText(map);
    if (!walk(map)) {
        entries.clear();
        text = engine::JsonConvert::toJsonText(map);
    }
    return text;
}

CustomDataText& CustomDataText::shared() {
    static CustomDataText text;
    return text;
}

void CustomDataText::setKept(bool kept) {
    s_kept = kept;
}

bool CustomDataText::isKept() {
    return s_kept;
}

bool CustomDataText::walk(const engine::ValueMap& map) {
    // A key come or gone moves every piece after it: the text is made whole.
    if (entries.empty() || entries.size() != map.size()) return build(map);
    size_t at = 1;
    auto kept = entries.begin();
    for (const auto& entry : map) {
        if (kept->key != entry.first) return build(map);
        // Only plain kinds are kept, whose equal values write equal text.
        if (!(kept->value == entry.second) &&
            !rewrite(*kept, at, kept == entries.begin(), entry.second)) {
            return false;
        }
        at += kept->length;
        ++kept;
    }
    return true;
}

bool CustomDataText::build(const engine::ValueMap& map) {
    entries.clear();
    text.assign(1, '{');
    for (const auto& entry : map) {
        const size_t start = text.size();
        if (!entries.empty()) text += ',';
        if (!engine::JsonConvert::appendEntryText(entry.first, entry.second, text)) return false;
        entries.push_back(Entry{entry.first, entry.second, text.size() - start});
    }
    text += '}';
    return true;
}

bool CustomDataText::rewrite(Entry& entry, size_t at, bool first, const engine::Value& value) {
    piece.clear();
    if (!first) piece += ',';
    if (!engine::JsonConvert::appendEntryText(entry.key, value, piece)) return false;
    text.replace(at, entry.length, piece);
    entry.length = piece.size();
    entry.value = value;
    return true;
}
