// The snail pictures: a yellow shell with a black spiral on a light blue body, outlined in black,
// on an opaque white background. Only the right-facing snail is drawn; the left-facing one is
// its mirror image.

#include "drawing.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Width = 36;
constexpr int Height = 30;

// The shell is the disc of pixels x 3..27, y 1..22: centre (15, 11.5), half-axes 12.5 and 11.
// In doubled coordinates the test stays on integers.
bool inShell(int x, int y) {
    const int dx = 2 * x - 30;
    const int dy = 2 * y - 23;
    return dx * dx * 22 * 22 + dy * dy * 25 * 25 <= 25 * 25 * 22 * 22;
}

// The body, band by band from the head down, tail at the left, head at the top right. Its middle
// lies under the shell, so the shell's outline is all that separates the two.
// clang-format off
constexpr std::array<Rect, 9> Body = {{
    {30, 4, 33, 4},   // the blunt top of the head
    {29, 5, 34, 5},
    {28, 6, 34, 6},
    {27, 7, 34, 11},  // the head, as wide as the front of the foot
    {10, 12, 33, 20}, // the neck, rising out of the foot under the shell
    {5, 21, 34, 21},
    {1, 22, 34, 26},  // the foot, ending in the blunt tail at the left edge
    {2, 27, 34, 27},
    {4, 28, 33, 28},
}};
// clang-format on

bool inBody(int x, int y) {
    for (const Rect &band : Body)
        if (x >= band.left && x <= band.right && y >= band.top && y <= band.bottom)
            return true;
    return false;
}

// Whether a pixel next to (x, y), left, right, above or below, belongs to the shape: the outline
// is the ring of such pixels, 1 pixel wide.
bool touches(bool (*shape)(int, int), int x, int y) {
    return shape(x - 1, y) || shape(x + 1, y) || shape(x, y - 1) || shape(x, y + 1);
}

// Draws a 1-pixel line from (x0, y0) to (x1, y1), every step to one of the 8 neighbours.
void drawLine(Raster &picture, int x0, int y0, int x1, int y1, Rgb colour) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        picture.set(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            return;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// The spiral: an Archimedean spiral of one and a half turns, from the shell's centre through a
// corner at every eighth of a turn, its radius growing by 7/8 pixel per eighth; its last eighth
// runs out to the rim at the lower right. The corners go clockwise on screen (rows count down).
void drawSpiral(Raster &picture) {
    constexpr int CentreX = 15, CentreY = 11;
    constexpr int Eighths = 12;
    constexpr int RimRadius = 13;
    // Unit steps at every eighth of a turn, times 10000, starting to the right.
    constexpr int Diagonal = 7071;
    constexpr std::array<std::array<int, 2>, 8> Direction = {{{10000, 0},
                                                              {Diagonal, Diagonal},
                                                              {0, 10000},
                                                              {-Diagonal, Diagonal},
                                                              {-10000, 0},
                                                              {-Diagonal, -Diagonal},
                                                              {0, -10000},
                                                              {Diagonal, -Diagonal}}};
    auto rounded = [](int numerator, int denominator) {
        return numerator >= 0 ? (2 * numerator + denominator) / (2 * denominator)
                              : -((-2 * numerator + denominator) / (2 * denominator));
    };
    int lastX = CentreX, lastY = CentreY;
    for (int i = 1; i <= Eighths; ++i) {
        // Corner i lies i - 11 eighths of a turn from the right, so the last one points down
        // and to the right. Radii in eighths of a pixel.
        const auto &direction = Direction[((i - Eighths + 1) % 8 + 8) % 8];
        const int eighths = i < Eighths ? 7 * i : 8 * RimRadius;
        const int x = CentreX + rounded(eighths * direction[0], 8 * 10000);
        const int y = CentreY + rounded(eighths * direction[1], 8 * 10000);
        drawLine(picture, lastX, lastY, x, y, colours::Black);
        lastX = x;
        lastY = y;
    }
}

} // namespace

Raster drawSnailRight() {
    Raster picture(Width, Height, colours::White);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (inShell(x, y))
                picture.set(x, y, colours::Yellow);
            else if (touches(inShell, x, y))
                picture.set(x, y, colours::Black);
            else if (inBody(x, y))
                picture.set(x, y, colours::LightBlue);
            else if (touches(inBody, x, y))
                picture.set(x, y, colours::Black);
        }
    drawSpiral(picture);
    return picture;
}

Raster drawSnailLeft() {
    return drawSnailRight().mirrored();
}
