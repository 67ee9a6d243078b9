#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A colour as the pictures store it: 8 bits each of red, green and blue.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(Rgb a, Rgb b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    friend bool operator!=(Rgb a, Rgb b) { return !(a == b); }
};

namespace colours {
constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb LightBlue{128, 128, 255};
constexpr Rgb Silver{192, 192, 192};
constexpr Rgb Grey{128, 128, 128};
constexpr Rgb Cyan{0, 255, 255};
} // namespace colours

// An inclusive rectangle of pixels: columns left..right, rows top..bottom.
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

// A picture of width x height pixels, row 0 at the top, every pixel black to begin with.
class Raster {
public:
    Raster(int width, int height, Rgb fill = colours::Black);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Rgb colour) { pixels_[index(x, y)] = colour; }
    // Sets the pixels of rect that lie inside the picture.
    void fill(const Rect &rect, Rgb colour);

    // The picture with its columns in reverse order: column x becomes column width - 1 - x.
    Raster mirrored() const;

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + x; }

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// The bytes of an uncompressed 24-bit BMP file: BITMAPFILEHEADER, BITMAPINFOHEADER, no colour
// table, bottom row first, every row padded with zero bytes to a multiple of 4 bytes.
std::vector<std::uint8_t> bmpFile(const Raster &raster);

// Little-endian field writers shared by the BMP and ICO writers.
void putU16(std::vector<std::uint8_t> &out, unsigned value);
void putU32(std::vector<std::uint8_t> &out, std::uint32_t value);

// Writes bytes to path; returns false when the file cannot be written completely.
bool writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes);
