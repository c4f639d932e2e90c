#pragma once

#include <cstdint>
#include <vector>

#include "machines/classic_hold/RedrawRules.h"
#include "machines/classic_plain/PlainFrameRules.h"

namespace rtp {

// The return of the rewind, respin and series machines (2002, 2016, 2010, 2013, 2015), base
// game and feature apart, computed exactly or played through their rules. A reel whose rule
// draws refused stops again draws a chain of raw values that skips the refused ones; its
// stationary law is solved exactly (see ruledStopLaw). The feature's draws are taken to follow
// the same stationary laws as the base game's, leaving out the dependence between a draw and
// the next (of the order of 1 / total weight). Left out as on the plain machines: the scripted
// first win, win control and quick stops.
class RewindRespinReturn {
  public:
    enum class Feature { Rewind, Respin, Series };

    // One machine as the tool sees it.
    struct Machine {
        int code = 0;
        const char* name = "";
        Feature feature = Feature::Rewind;
        int stops = 36;
        const int32_t* strip = nullptr;
        const int32_t* weights[5] = {};
        PlainFrameRules::Pay (*pay)(const int* codes) = nullptr;
        // The forecast pass's pay; the credit pass's pay when null.
        PlainFrameRules::Pay (*forecastPay)(const int* codes) = nullptr;
        RedrawRules::Accepts accepts = nullptr;  // null: every stop stands
        bool (*anticipates)(int first, int second) = nullptr;
        int rewindDivisor = 0;
        const int* nearExact = nullptr;
        int nearExactCount = 0;
        const int* nearList = nullptr;
        int nearListCount = 0;
        const char* leftOut = "";
    };

    struct Exact {
        double rtp = 0;
        double base = 0;         // the spin's own pay
        double feature = 0;      // rewinds, the respin or the series' winning respin
        double hitRate = 0;      // chance that the spin's own result pays
        double featureRate = 0;  // chance that a spin enters its feature
        int64_t largestPay = 0;  // of the spin's own result
    };
    struct Simulated {
        int64_t spins = 0;
        double rtp = 0;
        double halfWidth99 = 0;
        double base = 0;
        double feature = 0;
        double hitRate = 0;
        double featureRate = 0;
        int64_t largestPay = 0;  // of one spin with its feature
    };

    static const std::vector<Machine>& catalogue();
    static const Machine* find(int code);

    // The stationary stop law of a reel under the draw, its redraw of the last raw value and
    // the reel's rule.
    static std::vector<long double> ruledStopLaw(const int32_t* weights, int stops,
                                                 const int32_t* strip, int reel,
                                                 RedrawRules::Accepts accepts);
    // With falseWinOdds (0: off) a draw's forecast of 0 becomes the machine's near miss.
    static Exact exact(const Machine& machine, int level, int64_t falseWinOdds = 0);
    static Simulated simulate(const Machine& machine, int level, int64_t spins, uint32_t seed,
                              int64_t falseWinOdds = 0);
};

}  // namespace rtp
