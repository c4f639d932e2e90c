/*
 * Holds the scene-free arithmetic of the reel-view machines: picking a stop by weight, summing and
 * checking weight tables, naming a symbol's image and checking a strip. The functions keep no
 * state, and those that need a random number take it as an argument, so the same input gives the
 * same result; the shared generator is reached through SharedDraw alone.
 */
#include "machines/reel_view/ReelViewRules.h"

#include <cstdio>

#include "engine/Random.h"
#include "slot/SpinRules.h"

namespace {

// Indexed by code minus 2121, so the order must follow codes 2121 to 2133: 2125 gives "5x".
const char* const kMultiplierNames[] = {"x",   "2x",  "3x",  "4x",  "5x",  "7x", "10x",
                                        "12x", "15x", "20x", "25x", "40x", "50x"};

}  // namespace

uint32_t ReelViewRules::SharedDraw::operator()() const {
    return engine::Random::next31();
}

// Weights 2, 0, 3 send r = 1 to stop 0 and r = 2 to stop 2; a stop of weight zero is never picked.
// The 64-bit sum keeps a large table from wrapping round.
int ReelViewRules::pickStop(const int32_t* weights, int count, uint32_t r) {
    uint64_t running = 0;
    for (int i = 0; i < count; ++i) {
        running += static_cast<uint32_t>(weights[i]);
        if (running > r) return i;
    }
    return count;
}

uint32_t ReelViewRules::total(const int32_t* weights, int count) {
    uint64_t sum = 0;
    for (int i = 0; i < count; ++i) {
        // Refused here because the cast to unsigned below would turn a negative weight into a huge
        // one.
        if (weights[i] < 0) return 0;
        sum += static_cast<uint64_t>(weights[i]);
        if (sum > UINT32_MAX) return 0;
    }
    return static_cast<uint32_t>(sum);
}

bool ReelViewRules::soundTable(const std::vector<int>& weights) {
    return SpinRules::soundWeights(weights.data(), weights.size());
}

// Writes into the caller's buffer and returns it; a name longer than size is cut short.
const char* ReelViewRules::imageName(int code, uint32_t draw, char* buffer, int size) {
    const char* text = nullptr;
    if (code >= 2121 && code <= 2133) {
        text = kMultiplierNames[code - 2121];
    } else if (code == 2134 || code == 2135) {
        // A draw of 8536 leaves 49 and gives "253"; 8537 leaves 50 and gives "243".
        text = draw % 8487 >= 50 ? "243" : "253";
    } else if (code == 2136) {
        text = "243";
    } else if (code == 2137) {
        text = "253";
    } else if (code == 2139) {
        text = "spin_multiplier_bg";
    } else if (code == 2140) {
        text = "win_multiplier_bg";
    } else if (code == 2145) {
        text = "Major";
    } else if (code == 2146) {
        text = "Mini";
    } else if (code == 2147) {
        text = "Minor";
    } else if (code == kBlank || code == kEmptyCode) {
        std::snprintf(buffer, static_cast<size_t>(size), "%s", kEmptyImage);
        return buffer;
    }
    if (text) {
        std::snprintf(buffer, static_cast<size_t>(size), "%s.png", text);
    } else {
        // Codes without a name of their own use their number above 2100: 2104 becomes "4.png".
        std::snprintf(buffer, static_cast<size_t>(size), "%d.png", code - 2100);
    }
    return buffer;
}

bool ReelViewRules::knownCode(int code, const int* codes, int count) {
    for (int i = 0; i < count; ++i) {
        if (codes[i] == code) return true;
    }
    return false;
}

bool ReelViewRules::acceptStrip(const std::vector<int>& strip, const int* codes, int count) {
    if (strip.size() != static_cast<size_t>(kStops)) return false;
    for (int code : strip) {
        if (!knownCode(code, codes, count)) return false;
    }
    return true;
}
