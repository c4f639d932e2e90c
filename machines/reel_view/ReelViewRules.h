#pragma once

#include <cstdint>
#include <vector>

// What the reel-view machines (2026-2028) share below their scenes: the weighted stop pick of
// their result matrix, the window a stop shows, the image name of an element code and the check
// of a table or strip from the server. Scenes, tests and the return tool call it alike.
struct ReelViewRules {
    static constexpr int kStops = 36;
    static constexpr int kLevels = 5;
    static constexpr int kBlank = 2148;
    static constexpr int kEmptyCode = -3;
    static constexpr int kWinMark = 2406;
    static constexpr const char* kEmptyImage = "qmt_empty.png";

    // The shared generator's draw: a uniform integer in [0, 2^31).
    struct SharedDraw {
        uint32_t operator()() const;
    };

    // The first stop whose running sum exceeds r (strictly: a draw equal to a running sum picks
    // the next stop); the number of weights when none does, 0 for an empty table.
    static int pickStop(const int32_t* weights, int count, uint32_t r);
    static int pickStop(const std::vector<int>& weights, uint32_t r) {
        return pickStop(weights.data(), static_cast<int>(weights.size()), r);
    }
    // The plain 32-bit sum of a table; 0 when a weight is negative or the sum passes 32 bits,
    // so that a caller refusing a total of 0 refuses those too.
    static uint32_t total(const int32_t* weights, int count);
    // A table the matrix can draw from: none negative, a total of at least 2 within 32 bits.
    static bool soundTable(const std::vector<int>& weights);
    // One reel's stop from a full 32-bit word: r = word mod total. Stop 0 when the total is 0.
    static int drawStop(uint32_t word, const int32_t* weights, int count, uint32_t total) {
        if (total == 0) return 0;
        return pickStop(weights, count, word % total);
    }
    // The strip position of row k of a reel standing on stop d, the stop shown on row above:
    // wraps round both ends of the strip.
    static int windowStop(int stop, int k, int above, int stops) {
        return ((stop - above + k) % stops + stops) % stops;
    }
    // The image name of an element code; draw picks 2134 and 2135's image (mod 8487: 50 and
    // more "243", below "253") and is ignored for other codes.
    static const char* imageName(int code, uint32_t draw, char* buffer, int size);
    // Whether a code belongs to a machine's symbol set.
    static bool knownCode(int code, const int* codes, int count);
    // A server strip a machine takes: exactly its stop count, only its own symbols.
    static bool acceptStrip(const std::vector<int>& strip, const int* codes, int count);
};
