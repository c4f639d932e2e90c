#pragma once

#include <string>
#include <vector>

#include "engine/Value.h"

// The custom data's JSON text kept from one update to the next: an entry found as it was keeps
// its piece of the text, one whose value changed is written again in place. The text is always
// JsonConvert::toJsonText's for the map, to the byte.
class CustomDataText {
  public:
    const std::string& of(const engine::ValueMap& map);
    // The one the game's requests share; only the main loop sends.
    static CustomDataText& shared();

    // Off: every text made anew by JsonConvert::toJsonText, the reference for the kept one.
    static void setKept(bool kept);
    static bool isKept();

  private:
    struct Entry {
        std::string key;
        engine::Value value;
        size_t length = 0;  // of its piece, the comma before it included
    };
    // False where the map's text is not plain, and nothing is kept.
    bool walk(const engine::ValueMap& map);
    bool build(const engine::ValueMap& map);
    bool rewrite(Entry& entry, size_t at, bool first, const engine::Value& value);

    std::string text;
    std::string piece;
    std::string fresh;
    std::vector<Entry> entries;
};
