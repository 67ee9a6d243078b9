#pragma once

#include "credits.h"
#include "layout.h"

// clang-format off
inline constexpr FormLayout AboutLayout = {
    "frmAbout", "Maze - About", 4680, 3090, Black, Picture::None, /*keyPreview=*/false};
// clang-format on

// The buttons lie inside the label's box, above it; "&Menu" is the first
// element that takes the focus.
inline constexpr Element AboutElements[] = {
    label("Label1", 480, 360, 3735, 2415, AboutText, White, Black, Align::Left),
    button("cmdMain", 600, 1920, 1455, 495, "&Menu"),
    button("cmdExit", 2520, 1920, 1455, 495, "&Exit"),
};
