#pragma once

#include "layout.h"
#include "legend.h"

// clang-format off
inline constexpr FormLayout Maze1Layout = {
    "frmMaze1", "Maze - Level 1", 6240, 5910, SystemWindowBackground, Picture::None,
    /*keyPreview=*/true};
// clang-format on

// Back to front; the wall squares go between the legend and the snail.
inline constexpr Element Maze1Legend[] = {
    line("Line1", 0, 4560, 6240, Silver, 3),
    label("Label1", 2520, 5520, 1335, 255, LegendUp, White, Black, Align::Centre),
    label("Label2", 2040, 4560, 1335, 495, LegendDown, White, Black, Align::Centre),
    label("Label3", 3840, 4560, 1335, 255, LegendLeft, White, Black, Align::Centre),
    label("Label4", 4920, 4800, 1335, 495, LegendRight, White, Black, Align::Centre),
};

// The snail: the left-facing picture at its own size in a 33 x 33 px box, so the
// picture's right 3 columns are cut off and 3 rows of background lie under it.
inline constexpr Element Maze1Snail =
    pictureBox("picSnail", 5760, 480, 495, 495, SystemMenuText, Picture::SnailLeft);

// A wall square is one pixel larger than the cell pitch, so runs of wall cells
// join into unbroken bars.
inline constexpr float WallSquareSize = 495;
inline constexpr ColourValue WallColour = SystemMenuText;

// The wall square on each wall cell of rows 0..8, as the number in its name
// "Picture<n>"; 0 marks an open cell, which has none.
inline constexpr int WallSquareNumbers[9][13] = {
    {43, 3, 2, 4, 1, 5, 15, 16, 17, 18, 19, 20, 8},
    {0, 0, 84, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {31, 0, 33, 0, 35, 97, 24, 0, 36, 11, 0, 37, 38},
    {0, 0, 44, 46, 0, 0, 41, 0, 42, 0, 0, 40, 39},
    {50, 0, 0, 47, 0, 57, 56, 0, 79, 69, 68, 0, 100},
    {51, 52, 0, 0, 0, 0, 0, 0, 0, 0, 72, 0, 101},
    {0, 0, 0, 54, 0, 61, 0, 66, 75, 0, 77, 0, 102},
    {0, 30, 0, 80, 0, 64, 0, 0, 0, 0, 0, 0, 103},
    {87, 86, 98, 85, 83, 82, 104, 107, 106, 108, 105, 109, 110},
};

// The first wall square in the tab order; the others follow row by row.
inline constexpr int FirstWallSquare = 2;
