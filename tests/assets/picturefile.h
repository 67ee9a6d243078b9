#pragma once

// The tests' own reader of the stored picture formats. It checks every header field the game's
// pictures must carry, so that a wrong header, row padding or row order fails a test instead of
// being smoothed over by a lenient image loader.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A colour as 0xRRGGBB.
using Colour = std::uint32_t;

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels; // row 0 at the top

    Colour at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + x]; }
};

// One image of an ICO file: palette indices, row 0 at the top, and the mask of transparent
// pixels.
struct IconImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<Colour> palette;
    std::vector<int> index;
    std::vector<bool> transparent;

    int indexAt(int x, int y) const { return index[std::size_t(y * width + x)]; }
    bool transparentAt(int x, int y) const { return transparent[std::size_t(y * width + x)]; }
    Colour colourAt(int x, int y) const { return palette[std::size_t(indexAt(x, y))]; }
};

std::vector<std::uint8_t> readBytes(const std::string &path);

// An uncompressed 24-bit BMP: 14-byte file header, 40-byte BITMAPINFOHEADER, no colour table,
// bottom row first, rows padded with zero bytes to 4 bytes, file size exact. On any deviation
// returns nothing and says why in error.
std::optional<Bitmap> readBmp(const std::vector<std::uint8_t> &bytes, std::string &error);

// An ICO file of 1- and 4-bit images with BITMAPINFOHEADER, colour table, colour bitmap and AND
// mask, each bottom row first with rows padded to 4 bytes. On any deviation returns nothing and
// says why in error.
std::optional<std::vector<IconImage>> readIco(const std::vector<std::uint8_t> &bytes,
                                              std::string &error);
