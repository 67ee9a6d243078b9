#include "snailpick.h"

#include <algorithm>
#include <chrono>
#include <cmath>

void ClockRandom::reseed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    state_ = std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

float ClockRandom::next() {
    // splitmix64: a full-period step with well-mixed output, so two reseeds a
    // few nanoseconds apart still give unrelated draws.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fill a float's mantissa exactly, so the draw is < 1.
    return float(z >> 40) * (1.0f / 16777216.0f);
}

int snailPick(float r) {
    return std::clamp(int(std::floor(r * 3.0f)), 0, 2);
}
