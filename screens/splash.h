#pragma once

#include "form.h"
#include "snailpick.h"

#include <array>
#include <cstdint>

// The first screen: snails flicker over the title picture every 200 ms, and
// after 2500 ms the screen stops both timers and hands over to the menu.
class SplashForm final : public Form {
public:
    explicit SplashForm(Forms &forms);

    // Hides all six snails, in the order Image1(0), Image2(0), Image1(1), ...
    void cleardown();
    // Timer2: one random right-facing snail on the left, one left-facing on the right.
    void flickerTick();
    // Timer1: stops both timers and switches to the menu.
    void handOver();

    // Where the picks come from; the clock-seeded source unless a test sets one.
    void setRandomSource(RandomSource *source) { random_ = source; }

    std::int16_t pick1 = 0;
    std::int16_t pick2 = 0;
    std::int16_t imageIndex = 0;

private:
    // The element arrays Image1 (right-facing, left side) and Image2, by index.
    std::array<QWidget *, 3> image1_;
    std::array<QWidget *, 3> image2_;
    ClockRandom clockRandom_;
    RandomSource *random_ = &clockRandom_;
};
