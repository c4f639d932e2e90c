#include "engine/Random.h"

namespace engine {
namespace {

// A generator that takes its seed from the system on first use unless one was given.
struct Source {
    std::mt19937 words;
    bool seeded = false;

    Source() = default;
    explicit Source(uint32_t value) : words(value), seeded(true) {}

    std::mt19937& get() {
        if (!seeded) {
            std::random_device entropy;
            words.seed(entropy());
            seeded = true;
        }
        return words;
    }

    void seed(uint32_t value) {
        words.seed(value);
        seeded = true;
    }
};

Source& shared() {
    static Source s;
    return s;
}

Source& cLibrary() {
    static Source s(1);
    return s;
}

Source& system() {
    static Source s;
    return s;
}

}  // namespace

void Random::seed(uint32_t value) {
    shared().seed(value);
}

std::mt19937& Random::engine() {
    return shared().get();
}

uint32_t Random::next31() {
    return static_cast<uint32_t>(engine()()) >> 1;
}

int64_t Random::uniformInt(int64_t a, int64_t b) {
    int64_t draw = next31();
    if (b < a) return a;
    uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a) + 1;
    // A span of the whole 64-bit range wraps to 0; every draw then lies inside it.
    uint64_t offset = span == 0 ? static_cast<uint64_t>(draw) : static_cast<uint64_t>(draw) % span;
    return static_cast<int64_t>(static_cast<uint64_t>(a) + offset);
}

double Random::uniformReal() {
    return next31() / 2147483648.0;
}

int rand() {
    return static_cast<int>(static_cast<uint32_t>(cLibrary().get()()) >> 1);
}

void srand(unsigned seed) {
    cLibrary().seed(seed);
}

uint32_t arc4random() {
    return static_cast<uint32_t>(system().get()());
}

void seedArc4random(uint32_t seed) {
    system().seed(seed);
}

}  // namespace engine
