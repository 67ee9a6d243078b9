#pragma once

#include <cmath>

// Where Level 2 puts its snail, and so where the floor puts its moving square: the bench reads
// both back from the screen with the same code. The snail starts at 5160 twips from the left
// and moves 10 twips per arrow key-down; twips become pixels at the nearest pixel, 15 to one,
// so three key-downs move it two pixels.
namespace sprite {

inline constexpr int StartTwips = 5160;
inline constexpr int StepTwips = 10;
inline constexpr int TwipsPerPixel = 15;
inline constexpr int Top = 8;
inline constexpr int Width = 20;
inline constexpr int Height = 21;

// The left pixel after `net` key-downs to the right (negative: to the left).
inline int leftAfter(int net) {
    return int(std::lround(double(StartTwips + StepTwips * net) / TwipsPerPixel));
}

} // namespace sprite
