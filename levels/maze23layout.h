#pragma once

#include "layout.h"
#include "legend.h"

// Levels 2 and 3: the maze picture, the snail over it (stretched to its
// element), then the legend and the buttons, back to front.

// clang-format off
inline constexpr FormLayout Maze2Layout = {
    "frmMaze2", "Maze - Level 2", 6870, 7140, Black, Picture::None, /*keyPreview=*/true};
// clang-format on

inline constexpr Element Maze2Elements[] = {
    image("Image", 0, 0, 6900, 5895, Picture::Maze2, Fit::OwnSize),
    image("Image1", 5160, 120, 300, 315, Picture::SnailRight, Fit::Stretch),
    line("Line1", 0, 5760, 6960, White, 3),
    label("Label1", 600, 6120, 1335, 255, LegendUp, White, Black, Align::Centre),
    label("Label2", 2040, 6000, 1335, 495, LegendDown, White, Black, Align::Centre),
    label("Label3", 3480, 6120, 1335, 255, LegendLeft, White, Black, Align::Centre),
    label("Label4", 4920, 6000, 1335, 495, LegendRight, White, Black, Align::Centre),
    button("cmdMenu", 360, 6480, 1695, 615, "Menu"),
    button("cmdExit", 4200, 6480, 1695, 615, "Exit"),
};

// The maze picture stands 8 pixel rows above the client area, so its top line
// is never seen.
// clang-format off
inline constexpr FormLayout Maze3Layout = {
    "frmMaze3", "Maze - Level 3", 7470, 7845, Black, Picture::None, /*keyPreview=*/true};
// clang-format on

inline constexpr Element Maze3Elements[] = {
    image("Image", 0, -120, 7470, 6420, Picture::Maze3, Fit::OwnSize),
    image("Image1", 6360, 0, 300, 330, Picture::SnailRight, Fit::Stretch),
    line("Line1", 0, 6360, 7440, White, 3),
    label("Label1", 960, 6720, 1335, 255, LegendUp, White, Black, Align::Centre),
    label("Label2", 2400, 6600, 1335, 495, LegendDown, White, Black, Align::Centre),
    label("Label3", 3840, 6720, 1335, 255, LegendLeft, White, Black, Align::Centre),
    label("Label4", 5280, 6600, 1335, 495, LegendRight, White, Black, Align::Centre),
    button("cmdMenu", 960, 7080, 1695, 615, "Menu"),
    button("cmdExit", 4800, 7080, 1695, 615, "Exit"),
};
