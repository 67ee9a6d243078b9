#include "png.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// CRC-32 as PNG chunks carry it: the reflected polynomial 0xEDB88320, start and final xor
// 0xFFFFFFFF.
std::uint32_t crc32(const std::uint8_t *data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Adler-32 of the uncompressed data, as the end of a zlib stream carries it.
std::uint32_t adler32(const std::vector<std::uint8_t> &data) {
    constexpr std::uint32_t Modulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % Modulus;
        b = (b + a) % Modulus;
    }
    return (b << 16) | a;
}

void putU32BigEndian(std::vector<std::uint8_t> &out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

// A chunk: length, type, data, and the CRC-32 of type and data.
void putChunk(std::vector<std::uint8_t> &out, const char (&type)[5],
              const std::vector<std::uint8_t> &data) {
    putU32BigEndian(out, std::uint32_t(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putU32BigEndian(out, crc32(out.data() + typeStart, out.size() - typeStart));
}

// A zlib stream holding data in stored deflate blocks of at most 65535 bytes each.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t> &data) {
    constexpr std::size_t MaxBlock = 65535;
    // CMF 0x78: deflate with a 32 KiB window; FLG 0x01 makes CMF * 256 + FLG a multiple of 31.
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t size = std::min(MaxBlock, data.size() - at);
        const bool last = at + size == data.size();
        out.push_back(last ? 1 : 0); // BFINAL, BTYPE 00 = stored; the rest of the byte is padding
        out.push_back(std::uint8_t(size));
        out.push_back(std::uint8_t(size >> 8));
        out.push_back(std::uint8_t(~size));
        out.push_back(std::uint8_t(~size >> 8));
        out.insert(out.end(), data.begin() + std::ptrdiff_t(at),
                   data.begin() + std::ptrdiff_t(at + size));
        at += size;
    } while (at < data.size());
    putU32BigEndian(out, adler32(data));
    return out;
}

} // namespace

std::vector<std::uint8_t> pngFile(const RgbaImage &image) {
    std::vector<std::uint8_t> header;
    putU32BigEndian(header, std::uint32_t(image.width));
    putU32BigEndian(header, std::uint32_t(image.height));
    // bit depth 8, colour type 6 (RGBA), compression 0, filter method 0, no interlace
    header.insert(header.end(), {8, 6, 0, 0, 0});

    // Every row starts with its filter type, 0 (None).
    const std::size_t rowBytes = std::size_t(image.width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const auto row = image.rgba.begin() + std::ptrdiff_t(rowBytes * std::size_t(y));
        raw.insert(raw.end(), row, row + std::ptrdiff_t(rowBytes));
    }

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlibStored(raw));
    putChunk(out, "IEND", {});
    return out;
}
