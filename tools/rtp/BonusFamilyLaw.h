#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/rtp/FeatureModel.h"

namespace rtp {

// What the models of the bonus family (2019, 2014, 2006) share: a reel's stationary stop law
// conditioned on the codes its draw refuses, and the walk over every line of three such laws
// with the server's near miss replacing a losing line.
struct BonusFamilyLaw {
    using Law = std::vector<long double>;
    static constexpr int kStops = 36;

    // The stationary law of a table with the stops showing refused drawn again: the law of
    // the others, scaled to 1 (the redraw never repeats its raw value, a difference of the
    // order of 1 / total, left out).
    static Law conditioned(const int32_t* weights, const int32_t* strip, int refused);
    static Law plain(const int32_t* weights);

    // Calls visit(chance, codes) for every line the three laws give, after the near miss:
    // a line that forecast pays 0 becomes, with the odds' chance, a near-miss line under its
    // own law. forecast answers the forecast pass's pay of the codes.
    static void eachLine(const Law* laws, const int32_t* strip, long double nearChance,
                         const int* exact, int exactCount, const int* nearList, int nearCount,
                         const std::function<int64_t(const int*)>& forecast,
                         const std::function<void(long double, const int*)>& visit);
};

}  // namespace rtp
