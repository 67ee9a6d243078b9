// The program icon: a small window seen at an angle, with its title bar and a shadow, in three
// images of one ICO file, and its 32 and 16 pixel drawings as RGBA images for PNG files.

#include "drawing.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Indices into the standard 16-colour palette, the one every 4-bit image of the icon carries.
enum Index : std::uint8_t { Black = 0, Silver = 7, Grey = 8, Cyan = 14, White = 15 };

constexpr std::array<Rgb, 16> StandardPalette = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// An icon image as palette indices plus a mask of the pixels the drawing covers.
struct IconImage {
    int size;
    std::vector<std::uint8_t> index;
    std::vector<bool> opaque;

    explicit IconImage(int side)
        : size(side), index(std::size_t(side * side), Black),
          opaque(std::size_t(side * side), false) {}
    void set(int x, int y, std::uint8_t value) {
        index[std::size_t(y * size + x)] = value;
        opaque[std::size_t(y * size + x)] = true;
    }
};

// The window: its pane spans columns left..right; its top edge starts at row top and its bottom
// edge paneHeight rows lower, and both fall by one row every 4 columns. Under the top edge lie
// titleRows rows of cyan title bar and one silver row; the shadow is given as rows per column
// right of the pane.
struct WindowShape {
    int size;
    int left;
    int right;
    int top;
    int paneHeight;
    int titleRows;
    std::vector<std::array<int, 2>> shadowRows;
};

IconImage drawWindow(const WindowShape &shape) {
    IconImage image(shape.size);
    auto topOf = [&](int x) { return shape.top + (x - shape.left) / 4; };
    for (int x = shape.left; x <= shape.right; ++x) {
        const int top = topOf(x);
        const int bottom = top + shape.paneHeight;
        const bool side = x == shape.left || x == shape.right;
        for (int y = top; y <= bottom; ++y) {
            std::uint8_t colour = White;
            if (side || y == top || y == bottom)
                colour = Black;
            else if (y <= top + shape.titleRows)
                colour = Cyan;
            else if (y == top + shape.titleRows + 1)
                colour = Silver;
            image.set(x, y, colour);
        }
        // A silver dot fills the corner where the bottom edge steps down.
        if (x > shape.left && topOf(x) > topOf(x - 1))
            image.set(x - 1, bottom, Silver);
    }
    for (std::size_t i = 0; i < shape.shadowRows.size(); ++i)
        for (int y = shape.shadowRows[i][0]; y <= shape.shadowRows[i][1]; ++y)
            image.set(shape.right + 1 + int(i), y, Grey);
    return image;
}

// The 2-colour drawing of the same window: cyan and silver become white, grey becomes black.
IconImage blackAndWhite(const IconImage &image) {
    IconImage result = image;
    for (std::uint8_t &value : result.index)
        value = (value == White || value == Cyan || value == Silver) ? 1 : 0;
    return result;
}

// One image of an ICO file: BITMAPINFOHEADER with twice the height (colour bitmap and mask),
// the colour table, the colour bitmap and the mask (1 = transparent), each bottom row first with
// rows padded to 4 bytes. Transparent pixels have colour index 0.
std::vector<std::uint8_t> iconImageBytes(const IconImage &image, int bitsPerPixel,
                                         const std::vector<Rgb> &palette) {
    const int side = image.size;
    const std::uint32_t colourRow = (std::uint32_t(side * bitsPerPixel) + 31) / 32 * 4;
    const std::uint32_t maskRow = (std::uint32_t(side) + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    putU32(out, 40);
    putU32(out, std::uint32_t(side));
    putU32(out, std::uint32_t(side * 2));
    putU16(out, 1);
    putU16(out, unsigned(bitsPerPixel));
    putU32(out, 0); // uncompressed
    putU32(out, (colourRow + maskRow) * std::uint32_t(side));
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0); // colours used: all 2^bitsPerPixel
    putU32(out, 0);
    for (const Rgb &colour : palette) {
        out.push_back(colour.blue);
        out.push_back(colour.green);
        out.push_back(colour.red);
        out.push_back(0);
    }
    const int perByte = 8 / bitsPerPixel;
    for (int y = side - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow, 0);
        for (int x = 0; x < side; ++x) {
            const std::size_t at = std::size_t(y * side + x);
            const int value = image.opaque[at] ? image.index[at] : 0;
            const int shift = (perByte - 1 - x % perByte) * bitsPerPixel;
            row[std::size_t(x / perByte)] |= std::uint8_t(value << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = side - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < side; ++x)
            if (!image.opaque[std::size_t(y * side + x)])
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// The two drawings of the window, shared by the ICO file and the PNG images.
IconImage drawLarge() {
    return drawWindow({32, 5, 25, 6, 15, 2, {{17, 26}, {20, 25}, {23, 24}}});
}
IconImage drawSmall() {
    return drawWindow({16, 2, 12, 3, 8, 1, {{9, 13}, {11, 12}}});
}

} // namespace

RgbaImage programIconImage(int size) {
    const IconImage image = size == 16 ? drawSmall() : drawLarge();
    RgbaImage result{image.size, image.size, {}};
    result.rgba.reserve(image.index.size() * 4);
    for (std::size_t i = 0; i < image.index.size(); ++i) {
        // Transparent pixels are transparent black, as the ICO's colour bitmap has them.
        const Rgb colour = image.opaque[i] ? StandardPalette[image.index[i]] : colours::Black;
        result.rgba.insert(result.rgba.end(), {colour.red, colour.green, colour.blue,
                                               std::uint8_t(image.opaque[i] ? 255 : 0)});
    }
    return result;
}

std::vector<std::uint8_t> programIconFile() {
    const IconImage large = drawLarge();
    const IconImage small = drawSmall();

    struct Entry {
        int size;
        int bitsPerPixel;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Rgb> twoColours = {colours::Black, colours::White};
    const std::vector<Rgb> sixteen(StandardPalette.begin(), StandardPalette.end());
    const std::array<Entry, 3> entries = {{
        {32, 1, iconImageBytes(blackAndWhite(large), 1, twoColours)},
        {32, 4, iconImageBytes(large, 4, sixteen)},
        {16, 4, iconImageBytes(small, 4, sixteen)},
    }};

    std::vector<std::uint8_t> out;
    putU16(out, 0); // reserved
    putU16(out, 1); // type: icon
    putU16(out, unsigned(entries.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(entries.size());
    for (const Entry &entry : entries) {
        out.push_back(std::uint8_t(entry.size));
        out.push_back(std::uint8_t(entry.size));
        out.push_back(std::uint8_t(1u << entry.bitsPerPixel)); // colour count
        out.push_back(0);
        putU16(out, 1); // planes
        putU16(out, unsigned(entry.bitsPerPixel));
        putU32(out, std::uint32_t(entry.bytes.size()));
        putU32(out, offset);
        offset += std::uint32_t(entry.bytes.size());
    }
    for (const Entry &entry : entries)
        out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
    return out;
}
