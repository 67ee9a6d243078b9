#pragma once

#include <cstdint>

// Where the splash screen's flicker tick gets its random numbers: reseeded from
// the clock before every tick's two draws, each draw in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual float next() = 0;
};

class ClockRandom final : public RandomSource {
public:
    void reseed() override;
    float next() override;

private:
    std::uint64_t state_ = 0;
};

// The index 0..2 of the snail to show for a draw r: the whole part of r x 3,
// taken downward. A draw of exactly 1 (which some float generators can give)
// still picks 2, the last snail, never a fourth.
int snailPick(float r);
