#pragma once

#include <cstdint>
#include <vector>

// A picture with 8 bits each of red, green, blue and alpha per pixel (alpha 0 = transparent),
// row 0 at the top, four bytes per pixel in that order.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The bytes of a PNG file of the image: 8-bit RGBA, not interlaced, every row unfiltered. The
// image data is a zlib stream of stored (uncompressed) deflate blocks, so the writer needs no
// compression library; the files are small icons, where size does not matter.
std::vector<std::uint8_t> pngFile(const RgbaImage &image);
