#pragma once

#include "png.h"
#include "raster.h"

#include <cstdint>
#include <vector>

// The built-in pictures, each drawn from scratch on every call; equal calls give equal pixels.

// 582 x 491: the title in two lines over a drawing of corridors; black, white and 15 greys.
Raster drawTitle();

// 36 x 30: the snail facing right, and its mirror image facing left.
Raster drawSnailRight();
Raster drawSnailLeft();

// A maze picture together with the figures its generator aimed for.
struct Maze {
    Raster picture;
    int deadEnds = 0;
    long whitePixels = 0;
};

// 460 x 393 and 498 x 428: white corridors 24 pixels wide on black, one tree joining two openings.
Maze drawMaze2();
Maze drawMaze3();

// The program icon: one ICO file holding 32 x 32 at 1 bit, 32 x 32 at 4 bits and 16 x 16 at
// 4 bits per pixel.
std::vector<std::uint8_t> programIconFile();

// The program icon's 4-bit image of the given side, 32 or 16, in RGBA: the same colours, and
// alpha 0 where the ICO's mask leaves the pixel transparent.
RgbaImage programIconImage(int size);
