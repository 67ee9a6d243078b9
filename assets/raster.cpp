/*
 * Keeps an RGB picture as one row-major vector of pixels, turns it into the bytes of an
 * uncompressed 24-bit BMP file, and writes bytes to disk. at and set expect coordinates inside the
 * picture, so fill clips its rectangle first. bmpFile writes both headers through the
 * little-endian putU16 and putU32, then the rows bottom to top.
 */
#include "raster.h"

#include <algorithm>
#include <fstream>

Raster::Raster(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), fill) {}

void Raster::fill(const Rect &rect, Rgb colour) {
    // Clamping both ends to the picture skips outside pixels: left -2, right 3 on a width of 10
    // covers columns 0..3, and bottom below top fills nothing.
    for (int y = std::max(rect.top, 0); y <= std::min(rect.bottom, height_ - 1); ++y)
        for (int x = std::max(rect.left, 0); x <= std::min(rect.right, width_ - 1); ++x)
            set(x, y, colour);
}

Raster Raster::mirrored() const {
    Raster result(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            result.set(width_ - 1 - x, y, at(x, y));
    return result;
}

void putU16(std::vector<std::uint8_t> &out, unsigned value) {
    out.push_back(std::uint8_t(value & 0xFF));
    out.push_back(std::uint8_t((value >> 8) & 0xFF));
}

void putU32(std::vector<std::uint8_t> &out, std::uint32_t value) {
    // Low half first, so all four bytes come out little-endian.
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

std::vector<std::uint8_t> bmpFile(const Raster &raster) {
    constexpr std::uint32_t HeadersSize = 14 + 40;
    constexpr std::uint32_t PixelsPerMetre = 3780; // 96 pixels per inch
    // Rows round up to whole 4-byte words: width 5 gives 15 bytes, (15 + 3) / 4 * 4 = 16.
    const std::uint32_t rowSize = (std::uint32_t(raster.width()) * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = rowSize * std::uint32_t(raster.height());

    std::vector<std::uint8_t> out;
    out.reserve(HeadersSize + imageSize);
    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    putU32(out, HeadersSize + imageSize);
    putU32(out, 0); // two reserved words
    putU32(out, HeadersSize);
    // BITMAPINFOHEADER; a positive height means bottom row first
    putU32(out, 40);
    putU32(out, std::uint32_t(raster.width()));
    putU32(out, std::uint32_t(raster.height()));
    putU16(out, 1);  // planes
    putU16(out, 24); // bits per pixel
    putU32(out, 0);  // BI_RGB: uncompressed
    putU32(out, imageSize);
    putU32(out, PixelsPerMetre);
    putU32(out, PixelsPerMetre);
    putU32(out, 0); // colours used: none, there is no colour table
    putU32(out, 0); // important colours: all

    // Starts at the last row, since the positive height written above means bottom row first.
    for (int y = raster.height() - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < raster.width(); ++x) {
            const Rgb pixel = raster.at(x, y);
            out.push_back(pixel.blue);
            out.push_back(pixel.green);
            out.push_back(pixel.red);
        }
        // Appends the zero padding, one byte for the width-5 example.
        out.resize(rowStart + rowSize, 0);
    }
    return out;
}

bool writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    // False when opening, writing or closing failed, as each sets the stream's fail state.
    return bool(file);
}
