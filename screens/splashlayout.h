#pragma once

#include "credits.h"
#include "layout.h"

inline constexpr FormLayout SplashLayout = {
    "frmSplash", "Maze", 8475, 7365, Black, Picture::Title, /*keyPreview=*/false};

// Three right-facing snails on the left and three left-facing ones on the
// right, each place on a white corridor of the title picture.
inline constexpr Element SplashElements[] = {
    timer("Timer2", 200),  // the flicker tick
    timer("Timer1", 2500), // the hand-over
    label("Label1", 3120, 7080, 2415, 255, CreditLine, White, Black, Align::Left),
    image("Image1(0)", 120, 2880, 540, 450, Picture::SnailRight, Fit::OwnSize, Start::Hidden),
    image("Image1(1)", 1560, 4080, 540, 450, Picture::SnailRight, Fit::OwnSize, Start::Hidden),
    image("Image1(2)", 2760, 5280, 540, 450, Picture::SnailRight, Fit::OwnSize, Start::Hidden),
    image("Image2(0)", 7800, 2880, 540, 450, Picture::SnailLeft, Fit::OwnSize),
    image("Image2(1)", 6600, 4080, 540, 450, Picture::SnailLeft, Fit::OwnSize),
    image("Image2(2)", 5160, 5280, 540, 450, Picture::SnailLeft, Fit::OwnSize),
};
