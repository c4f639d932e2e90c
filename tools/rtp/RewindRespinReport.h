#pragma once

#include <cstdint>

namespace rtp {

// What slots-rtp prints of the rewind, respin and series machines: the return with its base
// game and feature apart, and what is left out.
class RewindRespinReport {
  public:
    // False when the code is not one of these machines.
    static bool printExact(int code, int level, int64_t falseWin);
    static bool printSimulated(int code, int level, int64_t spins, uint32_t seed, int64_t falseWin);
    // Their rows of the --all table, under the plain machines' heading, and their notes.
    static void printAllRows(int64_t falseWin);
    static void printAllNotes();
};

}  // namespace rtp
