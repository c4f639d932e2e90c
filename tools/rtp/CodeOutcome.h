#pragma once

#include <cstdint>
#include <vector>

namespace rtp {

// A code a reel can show and its chance: stops of one code pay alike, so the exact returns
// enumerate codes, not stops.
struct CodeOutcome {
    int code;
    long double chance;
};

// The stops' chances merged by the code each shows, in the order the codes first appear;
// stops of no chance are left out.
std::vector<CodeOutcome> outcomesByCode(const std::vector<long double>& stopLaw,
                                        const int32_t* strip, int stops);

}  // namespace rtp
