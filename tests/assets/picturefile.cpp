/*
 * Reads little-endian BMP and ICO bytes into pixel arrays, strictly. The small readers u16, u32
 * and s32 pull header fields, and each failed check goes through failure, which writes the reason
 * into error and returns an empty optional. readBmp and readIco test every header field against
 * the one layout they accept before decoding, and flip the stored bottom-up rows so that row 0 is
 * the top.
 */
#include "picturefile.h"

#include <fstream>
#include <iterator>

namespace {

unsigned u16(const std::vector<std::uint8_t> &bytes, std::size_t at) {
    // Low byte first: bytes 0x36, 0x00 give 54.
    return unsigned(bytes[at]) | unsigned(bytes[at + 1]) << 8;
}

std::uint32_t u32(const std::vector<std::uint8_t> &bytes, std::size_t at) {
    return std::uint32_t(u16(bytes, at)) | std::uint32_t(u16(bytes, at + 2)) << 16;
}

// The same four bytes read as signed, so a top-down BMP's negative height shows as negative.
std::int32_t s32(const std::vector<std::uint8_t> &bytes, std::size_t at) {
    return std::int32_t(u32(bytes, at));
}

template <typename T> std::optional<T> failure(std::string &error, const std::string &why) {
    error = why;
    return std::nullopt;
}

} // namespace

std::vector<std::uint8_t> readBytes(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives no bytes, which both readers reject as too short.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::optional<Bitmap> readBmp(const std::vector<std::uint8_t> &bytes, std::string &error) {
    // At least 54 bytes, so every header field read below is in range.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return failure<Bitmap>(error, "no BMP file header");
    if (u32(bytes, 2) != bytes.size())
        return failure<Bitmap>(error, "the file size field differs from the file's size");
    if (u32(bytes, 6) != 0)
        return failure<Bitmap>(error, "reserved header words are not 0");
    // 54 is the 14-byte file header plus the 40-byte info header, so no colour table or gap may
    // stand before the pixels.
    if (u32(bytes, 10) != 54)
        return failure<Bitmap>(error, "pixels do not start right after the two headers");
    if (u32(bytes, 14) != 40)
        return failure<Bitmap>(error, "the info header is not a 40-byte BITMAPINFOHEADER");
    const std::int32_t width = s32(bytes, 18), height = s32(bytes, 22);
    if (width <= 0 || height <= 0)
        return failure<Bitmap>(error, "width and height must be positive (bottom row first)");
    if (u16(bytes, 26) != 1 || u16(bytes, 28) != 24)
        return failure<Bitmap>(error, "not one plane of 24 bits per pixel");
    if (u32(bytes, 30) != 0)
        return failure<Bitmap>(error, "compressed");
    if (u32(bytes, 46) != 0)
        return failure<Bitmap>(error, "a colour table is announced");
    // Each row is 3 bytes a pixel, padded up to a multiple of 4: width 460 gives 1380 bytes, and
    // width 498 gives 1494 rounded to 1496, two padding bytes.
    const std::size_t rowSize = (std::size_t(width) * 3 + 3) / 4 * 4;
    // The exact size check also keeps every pixel and padding read below inside bytes.
    if (bytes.size() != 54 + rowSize * std::size_t(height))
        return failure<Bitmap>(error, "the pixel data is not height rows of padded width");
    const std::uint32_t imageSize = u32(bytes, 34);
    // 0 is accepted, as BMP allows it for uncompressed pictures.
    if (imageSize != 0 && imageSize != rowSize * std::size_t(height))
        return failure<Bitmap>(error, "the image size field is wrong");

    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.resize(std::size_t(width) * std::size_t(height));
    for (int stored = 0; stored < height; ++stored) {
        const std::size_t row = 54 + std::size_t(stored) * rowSize;
        // Stored row 0 is the bottom one: with height 393 it becomes y 392.
        const int y = height - 1 - stored;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = row + std::size_t(x) * 3;
            // The stored order is blue, green, red.
            bitmap.pixels[std::size_t(y) * std::size_t(width) + x] =
                Colour(bytes[at + 2]) << 16 | Colour(bytes[at + 1]) << 8 | Colour(bytes[at]);
        }
        for (std::size_t pad = std::size_t(width) * 3; pad < rowSize; ++pad)
            if (bytes[row + pad] != 0)
                return failure<Bitmap>(error, "a padding byte is not 0");
    }
    return bitmap;
}

std::optional<std::vector<IconImage>> readIco(const std::vector<std::uint8_t> &bytes,
                                              std::string &error) {
    using Images = std::vector<IconImage>;
    // Reserved word 0 and type 1, which marks an icon file.
    if (bytes.size() < 6 || u16(bytes, 0) != 0 || u16(bytes, 2) != 1)
        return failure<Images>(error, "no icon directory");
    const unsigned count = u16(bytes, 4);
    if (bytes.size() < 6 + 16 * std::size_t(count))
        return failure<Images>(error, "the directory is cut off");
    Images images;
    // Images must follow the 16-byte directory entries back to back, in entry order.
    std::size_t expectedOffset = 6 + 16 * std::size_t(count);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * std::size_t(i);
        // A stored 0 means 256.
        const int width = bytes[entry] == 0 ? 256 : bytes[entry];
        const int height = bytes[entry + 1] == 0 ? 256 : bytes[entry + 1];
        const int bits = int(u16(bytes, entry + 6));
        const std::uint32_t size = u32(bytes, entry + 8);
        const std::uint32_t offset = u32(bytes, entry + 12);
        if (bits != 1 && bits != 4)
            return failure<Images>(error, "an image is neither 1 nor 4 bits per pixel");
        // The colour count must be the full palette, 2 or 16, with reserved byte 0 and one plane.
        if (bytes[entry + 2] != (1u << bits) || bytes[entry + 3] != 0 || u16(bytes, entry + 4) != 1)
            return failure<Images>(error, "colour count, reserved byte or planes wrong");
        if (offset != expectedOffset || std::size_t(offset) + size > bytes.size())
            return failure<Images>(error, "images are not stored one after the other");
        expectedOffset += size;

        const std::size_t header = offset;
        // The header height is doubled because it covers the colour bitmap and the mask stacked
        // together.
        if (u32(bytes, header) != 40 || s32(bytes, header + 4) != width ||
            s32(bytes, header + 8) != 2 * height || u16(bytes, header + 12) != 1 ||
            int(u16(bytes, header + 14)) != bits || u32(bytes, header + 16) != 0)
            return failure<Images>(error, "an image header does not match its directory entry");
        const std::uint32_t colours = u32(bytes, header + 32);
        if (colours != 0 && colours != (1u << bits))
            return failure<Images>(error, "an image announces a partial colour table");
        // Rows are padded to 32 bits: a 32-pixel 4-bit row is 16 bytes and its mask row 4; a
        // 16-pixel 1-bit row and its mask row are 4 bytes each.
        const std::size_t colourRow = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
        const std::size_t maskRow = (std::size_t(width) + 31) / 32 * 4;
        const std::size_t paletteAt = header + 40;
        const std::size_t colourAt = paletteAt + 4 * (std::size_t(1) << bits);
        const std::size_t maskAt = colourAt + colourRow * std::size_t(height);
        // The entry's size must be exactly header, palette, colour rows and mask rows, nothing
        // more.
        if (maskAt + maskRow * std::size_t(height) != std::size_t(offset) + size)
            return failure<Images>(error, "an image's size is not header, colours and bitmaps");

        IconImage image;
        image.width = width;
        image.height = height;
        image.bitsPerPixel = bits;
        for (std::size_t c = 0; c < (std::size_t(1) << bits); ++c) {
            const std::size_t at = paletteAt + 4 * c;
            if (bytes[at + 3] != 0)
                return failure<Images>(error, "a colour table entry's fourth byte is not 0");
            image.palette.push_back(Colour(bytes[at + 2]) << 16 | Colour(bytes[at + 1]) << 8 |
                                    Colour(bytes[at]));
        }
        image.index.resize(std::size_t(width * height));
        image.transparent.resize(std::size_t(width * height));
        // 8 pixels a byte at 1 bit, 2 at 4 bits; the leftmost pixel sits in the high bits.
        const int perByte = 8 / bits;
        for (int stored = 0; stored < height; ++stored) {
            const int y = height - 1 - stored;
            for (int x = 0; x < width; ++x) {
                const std::uint8_t packed =
                    bytes[colourAt + std::size_t(stored) * colourRow + std::size_t(x / perByte)];
                // At 4 bits, x 2 shifts by 4 for the high nibble and x 3 by 0 for the low one.
                const int shift = (perByte - 1 - x % perByte) * bits;
                image.index[std::size_t(y * width + x)] = (packed >> shift) & ((1 << bits) - 1);
                const std::uint8_t mask =
                    bytes[maskAt + std::size_t(stored) * maskRow + std::size_t(x / 8)];
                // Mask bits run high bit first; a set bit marks the pixel transparent.
                image.transparent[std::size_t(y * width + x)] = (mask >> (7 - x % 8)) & 1;
            }
        }
        images.push_back(std::move(image));
    }
    // The last image must end exactly at the file's end.
    if (expectedOffset != bytes.size())
        return failure<Images>(error, "bytes follow the last image");
    return images;
}
