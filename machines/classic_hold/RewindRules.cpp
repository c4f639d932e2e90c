/*
 * Computes the rewind odds exactly by counting the raw values behind each residue, because 2^31 is
 * divisible by neither 100 nor 3.
 */
#include "machines/classic_hold/RewindRules.h"

namespace {

constexpr int64_t kWords = int64_t(1) << 31;

// The count of r in [0, 2^31) with r mod m equal to residue.
int64_t countOfResidue(int64_t residue, int64_t m) {
    return (kWords - 1 - residue) / m + 1;
}

}  // namespace

double RewindRules::startChance(int divisor) {
    int64_t starts = 0;
    for (int64_t residue = 0; residue < 100; ++residue) {
        // Divisor 12 accepts nine residues, 0, 12 and so on up to 96, so the chance is close to
        // 0.09.
        if (residue % divisor == 0) starts += countOfResidue(residue, 100);
    }
    return double(starts) / double(kWords);
}

double RewindRules::meanLength() {
    long double sum = 0;
    for (int64_t residue = 0; residue < 3; ++residue)
        sum += static_cast<long double>(countOfResidue(residue, 3)) * (residue + 1);
    return double(sum / kWords);
}
