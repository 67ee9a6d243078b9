// The title picture: the game's name in heavy slanted capitals over a drawing of corridors.
//
// The letters are drawn upright from straight-edged pieces, slanted by a shear and sampled 16 times
// per pixel. The count of covered samples, 0 to 16, gives black, one of the 15 greys 0x10..0xF0
// or white, so the edges are softened with exactly those greys. All arithmetic is on integers, so
// every build draws the same pixels.

#include "drawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int Width = 582;
constexpr int Height = 491;

// The corridors, white on the black field. The exceptions on rows 190, 191 and 302 are separate
// pieces so that the table reads as drawn.
constexpr std::array<Rect, 16> Corridors = {{
    {0, 190, 95, 190},    // left entry, its top row
    {0, 191, 96, 221},    // left entry
    {65, 222, 96, 269},   // left drop
    {65, 270, 208, 301},  // left crossing
    {103, 302, 134, 489}, // left outer leg
    {177, 302, 208, 350}, // left inner leg
    {177, 351, 388, 382}, // middle bar
    {135, 422, 239, 453}, // left stub
    {471, 190, 581, 191}, // right entry, its top two rows
    {469, 192, 581, 221}, // right entry
    {469, 222, 500, 269}, // right drop
    {357, 270, 500, 301}, // right crossing
    {470, 302, 500, 302}, // right crossing, one more row at its outer end
    {438, 302, 469, 487}, // right outer leg
    {357, 302, 388, 350}, // right inner leg
    {335, 422, 437, 453}, // right stub
}};

// --- Letters ---------------------------------------------------------------------------------

// Glyphs are designed upright in whole pixels: 38 tall, stems 8 wide, bars 7 high, square
// corners.
constexpr int LetterHeight = 38;
// The letters lean right: their top lies this many pixels right of their foot.
constexpr int Lean = 11;
// Positions are kept in 1/32 pixel; 16 samples per pixel lie at odd multiples of 1/32.
constexpr int Sub = 32;
constexpr int SamplesPerPixel = 16;
// Sample k lies in sub-row k and in sub-column SampleColumn[k]: every sub-row and every
// sub-column holds one sample, which grades near-vertical and near-horizontal edges evenly.
constexpr std::array<int, SamplesPerPixel> SampleColumn = {0, 11, 6,  1, 12, 7,  2,  13,
                                                           8, 3,  14, 9, 4,  15, 10, 5};

// Glyph coordinates lie on the lines between pixels: a stem from x 0 to 8 is 8 pixels wide.
struct Point {
    int x;
    int y;
};
using Polygon = std::vector<Point>; // convex, corners in order

struct Glyph {
    int width;
    std::vector<Polygon> pieces;
};

Polygon box(int left, int top, int right, int bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// A letter of the given width (M is 4 wider); stems stand at both sides of the width.
Glyph glyph(char letter, int w) {
    const int c = w / 2;
    switch (letter) {
    case 'A':
        return {w,
                {{{c - 8, 0}, {c, 0}, {8, 38}, {0, 38}},
                 {{c, 0}, {c + 8, 0}, {w, 38}, {w - 8, 38}},
                 box(c - 8, 0, c + 8, 7),
                 box(3, 22, w - 3, 29)}};
    case 'E':
        return {w, {box(0, 0, 8, 38), box(8, 0, w, 7), box(8, 15, w - 4, 22), box(8, 31, w, 38)}};
    case 'H':
        return {w, {box(0, 0, 8, 38), box(w - 8, 0, w, 38), box(8, 15, w - 8, 22)}};
    case 'L':
        return {w, {box(0, 0, 8, 38), box(8, 31, w, 38)}};
    case 'M': {
        const int m = (w + 4) / 2;
        return {w + 4,
                {box(0, 0, 8, 38),
                 box(w - 4, 0, w + 4, 38),
                 {{0, 0}, {8, 0}, {m + 4, 24}, {m - 4, 24}},
                 {{w - 4, 0}, {w + 4, 0}, {m + 4, 24}, {m - 4, 24}}}};
    }
    case 'N':
        return {w,
                {box(0, 0, 8, 38), box(w - 8, 0, w, 38), {{0, 0}, {8, 0}, {w, 38}, {w - 8, 38}}}};
    case 'R':
        return {w,
                {box(0, 0, 8, 38),
                 box(8, 0, w, 7),
                 box(w - 8, 7, w, 17),
                 box(8, 17, w, 24),
                 {{10, 24}, {w - 7, 24}, {w, 35}, {w, 38}, {w - 8, 38}}}};
    case 'T':
        return {w, {box(0, 0, w, 7), box(c - 4, 7, c + 4, 38)}};
    case 'V':
        return {w,
                {{{0, 0}, {8, 0}, {c + 4, 38}, {c - 4, 38}},
                 {{w - 8, 0}, {w, 0}, {c + 4, 38}, {c - 4, 38}}}};
    case 'Z':
        return {w, {box(0, 0, w, 7), box(0, 31, w, 38), {{w - 8, 7}, {w, 7}, {8, 31}, {0, 31}}}};
    default: // a blank between words
        return {12, {}};
    }
}

// A point in fine units: 1/(32 * 38) pixel, so that both the sample grid and the shear are exact.
constexpr std::int64_t FinePerPixel = std::int64_t(Sub) * LetterHeight;

// Whether the point (u, v), in fine units from the line's origin, lies in the convex polygon of a
// letter placed penFine to the right; a point on an edge lies inside.
bool inside(const Polygon &polygon, std::int64_t penFine, std::int64_t u, std::int64_t v) {
    bool anyNegative = false;
    bool anyPositive = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point &a = polygon[i];
        const Point &b = polygon[(i + 1) % polygon.size()];
        const std::int64_t ax = penFine + a.x * FinePerPixel, ay = a.y * FinePerPixel;
        const std::int64_t bx = penFine + b.x * FinePerPixel, by = b.y * FinePerPixel;
        const std::int64_t cross = (bx - ax) * (v - ay) - (by - ay) * (u - ax);
        anyNegative = anyNegative || cross < 0;
        anyPositive = anyPositive || cross > 0;
    }
    return !(anyNegative && anyPositive);
}

// One line of the title: its text, the box its ink must fill exactly, the top of its letters in
// 1/32 pixel (a half-pixel offset softens the top and foot of the first line) and the width of
// its letters, chosen so that both lines space their letters alike.
struct TitleLine {
    std::string text;
    Rect box;
    int topSub;
    int letterWidth;
};

// Coverage counts 0..16 for the pixels of a band of rows, all columns of the picture.
using Coverage = std::vector<std::vector<int>>;

// How far beyond its box a line is drawn while its gap is being fitted.
constexpr int Margin = 48;

// Draws the line with the letters gapSub/32 pixels apart and the foot of the first letter at
// column originSub/32; rows box.top..box.bottom, with the slit 10 rows below box.top left black.
Coverage renderLine(const TitleLine &line, int gapSub, int originSub) {
    std::vector<std::pair<std::int64_t, Glyph>> placed;
    std::int64_t penSub = originSub;
    for (char letter : line.text) {
        Glyph g = glyph(letter, line.letterWidth);
        const int width = g.width;
        placed.emplace_back(penSub * LetterHeight, std::move(g));
        penSub += std::int64_t(width) * Sub + gapSub;
    }

    const int rows = line.box.bottom - line.box.top + 1;
    Coverage coverage(rows, std::vector<int>(Width, 0));
    const int slitTop = line.box.top + 10;
    for (int row = 0; row < rows; ++row) {
        const int y = line.box.top + row;
        if (y == slitTop || y == slitTop + 1)
            continue;
        for (int x = std::max(line.box.left - Margin, 0);
             x <= std::min(line.box.right + Margin, Width - 1); ++x) {
            int count = 0;
            for (int k = 0; k < SamplesPerPixel; ++k) {
                const std::int64_t sx = std::int64_t(x) * Sub + 2 * SampleColumn[k] + 1;
                const std::int64_t sy = std::int64_t(y) * Sub + 2 * k + 1;
                const std::int64_t fromTop = sy - line.topSub;
                if (fromTop < 0 || fromTop >= std::int64_t(LetterHeight) * Sub)
                    continue;
                // Undo the shear: a sample fromTop below the top lies Lean * (1 - fromTop /
                // height) pixels right of where the upright letter has it.
                const std::int64_t u =
                    sx * LetterHeight - Lean * (std::int64_t(LetterHeight) * Sub - fromTop);
                const std::int64_t v = fromTop * LetterHeight;
                bool covered = false;
                for (const auto &[penFine, g] : placed) {
                    if (u < penFine || u > penFine + g.width * FinePerPixel)
                        continue; // every piece lies within the letter's width
                    for (const Polygon &piece : g.pieces)
                        covered = covered || inside(piece, penFine, u, v);
                }
                count += covered ? 1 : 0;
            }
            coverage[row][x] = count;
        }
    }
    return coverage;
}

// Rounds every grey that has no lighter 4-neighbour down to black and every grey that has no
// darker one up to white, until each grey lies between a lighter and a darker neighbour. A
// change never takes a neighbour's lighter or darker neighbour away, so this ends.
void settleGreys(Coverage &coverage) {
    const int rows = int(coverage.size());
    bool changed = true;
    while (changed) {
        changed = false;
        for (int row = 0; row < rows; ++row)
            for (int x = 0; x < Width; ++x) {
                const int level = coverage[row][x];
                if (level == 0 || level == SamplesPerPixel)
                    continue;
                bool lighter = false;
                bool darker = false;
                const std::array<std::pair<int, int>, 4> steps = {
                    {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
                for (auto [dx, dy] : steps) {
                    const int nx = x + dx, ny = row + dy;
                    // Outside the band every pixel is black.
                    const int other =
                        (nx < 0 || nx >= Width || ny < 0 || ny >= rows) ? 0 : coverage[ny][nx];
                    lighter = lighter || other > level;
                    darker = darker || other < level;
                }
                if (!lighter || !darker) {
                    coverage[row][x] = lighter ? SamplesPerPixel : 0;
                    changed = true;
                }
            }
    }
}

// The leftmost and rightmost columns holding any ink, or {Width, -1} for none.
std::pair<int, int> inkColumns(const Coverage &coverage) {
    int first = Width, last = -1;
    for (const auto &row : coverage)
        for (int x = 0; x < Width; ++x)
            if (row[x] > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

Coverage settledLine(const TitleLine &line, int gapSub, int originSub) {
    Coverage coverage = renderLine(line, gapSub, originSub);
    settleGreys(coverage);
    return coverage;
}

int inkWidth(const Coverage &coverage) {
    const auto [first, last] = inkColumns(coverage);
    return last - first + 1;
}

// Finds the narrowest letter gap that makes the line's ink as wide as its box (the width grows
// with the gap), then shifts the line by whole pixels so that the ink starts at the box's left
// column. Returns an empty band when no gap fits.
Coverage fitLine(const TitleLine &line) {
    const int wanted = line.box.right - line.box.left + 1;
    const int originSub = line.box.left * Sub;
    int low = 0, high = 32 * Sub;
    while (low < high) {
        const int gapSub = (low + high) / 2;
        if (inkWidth(settledLine(line, gapSub, originSub)) < wanted)
            low = gapSub + 1;
        else
            high = gapSub;
    }
    Coverage coverage = settledLine(line, low, originSub);
    const int shift = line.box.left - inkColumns(coverage).first;
    coverage = settledLine(line, low, originSub + shift * Sub);
    if (inkColumns(coverage) != std::pair(line.box.left, line.box.right))
        return {};
    return coverage;
}

Rgb greyOf(int count) {
    const int level = count >= SamplesPerPixel ? 255 : count * 16;
    return Rgb{std::uint8_t(level), std::uint8_t(level), std::uint8_t(level)};
}

} // namespace

Raster drawTitle() {
    Raster picture(Width, Height, colours::Black);
    for (const Rect &corridor : Corridors)
        picture.fill(corridor, colours::White);

    const std::array<TitleLine, 2> lines = {{
        {"THE TRELVANE", {90, 71, 476, 109}, 71 * Sub + Sub / 2, 28},
        {"MAZE", {216, 126, 350, 163}, 126 * Sub, 26},
    }};
    for (const TitleLine &line : lines) {
        const Coverage coverage = fitLine(line);
        for (std::size_t row = 0; row < coverage.size(); ++row)
            for (int x = 0; x < Width; ++x)
                picture.set(x, line.box.top + int(row), greyOf(coverage[row][x]));
    }
    return picture;
}
