// The PNG writer and the icon images it writes for the desktop's icon theme. Each file is read
// twice: by a strict reader below that checks what the writer promises (chunk order, CRC-32,
// stored deflate blocks, Adler-32, unfiltered rows), and by Qt's own PNG reader.

#include "drawing.h"
#include "picturefile.h"

#include <QImage>
#include <QtTest>

#include <optional>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads four bytes at `at` as one unsigned big-endian number, the byte order of PNG lengths, CRCs
// and IHDR fields and of the zlib Adler-32. For example, bytes 00 00 01 2C give 300. The caller
// must keep at + 4 within the vector.
std::uint32_t bigEndian(const Bytes &bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
}

// Bit by bit, so that it shares no table with the writer.
std::uint32_t crc32(const std::uint8_t *data, std::size_t size) {
    // The register starts as all ones and takes one input bit per step. The expression 0u - (crc &
    // 1) is all ones when the bit shifted out is 1 and zero otherwise, so it selects whether the
    // constant is XORed in. The result is inverted at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// a sums the bytes starting from 1, and b sums each new a, both modulo 65521, with b packed into
// the high half. For example, the single byte 5 gives a = 6, b = 6 and 0x00060006.
std::uint32_t adler32(const Bytes &data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// The pixels of an 8-bit RGBA PNG of IHDR, one IDAT and IEND whose zlib stream holds only
// stored blocks and whose rows all use filter 0; on any deviation, nothing and the reason why.
std::optional<RgbaImage> readStrictPng(const Bytes &bytes, QString &why) {
    // Records the reason and returns an empty optional, so each check below can give up in one
    // line.
    const auto fail = [&why](const char *reason) {
        why = QString::fromLatin1(reason);
        return std::optional<RgbaImage>();
    };
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(signature.begin(), signature.end(), bytes.begin()))
        return fail("no PNG signature");
    std::vector<std::pair<QByteArray, Bytes>> chunks;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so it takes 12 +
    // length bytes. The CRC covers the type and data, which is why it is computed from at + 4 over
    // length + 4 bytes.
    for (std::size_t at = 8; at < bytes.size();) {
        // The first check keeps the length field inside the file, and the second keeps the data
        // and the CRC inside it.
        if (at + 12 > bytes.size())
            return fail("a chunk runs past the end");
        const std::size_t length = bigEndian(bytes, at);
        if (at + 12 + length > bytes.size())
            return fail("a chunk runs past the end");
        if (crc32(&bytes[at + 4], length + 4) != bigEndian(bytes, at + 8 + length))
            return fail("a chunk's CRC-32 is wrong");
        chunks.emplace_back(QByteArray(reinterpret_cast<const char *>(&bytes[at + 4]), 4),
                            Bytes(bytes.begin() + std::ptrdiff_t(at + 8),
                                  bytes.begin() + std::ptrdiff_t(at + 8 + length)));
        at += 12 + length;
    }
    // Exactly these three chunks in this order, so the writer must put all pixel data in one IDAT
    // and add no other chunk. IEND must have no data.
    if (chunks.size() != 3 || chunks[0].first != "IHDR" || chunks[1].first != "IDAT" ||
        chunks[2].first != "IEND" || !chunks[2].second.empty())
        return fail("the chunks are not IHDR, IDAT, IEND");
    const Bytes &header = chunks[0].second;
    const Bytes rgba8NotInterlaced = {8, 6, 0, 0, 0};
    // IHDR must be 13 bytes: width, height, then the five bytes compared here for bit depth,
    // colour type, compression, filter and interlace.
    if (header.size() != 13 ||
        !std::equal(rgba8NotInterlaced.begin(), rgba8NotInterlaced.end(), header.begin() + 8))
        return fail("not 8-bit RGBA, deflate, not interlaced");
    RgbaImage image{int(bigEndian(header, 0)), int(bigEndian(header, 4)), {}};

    const Bytes &stream = chunks[1].second;
    // At least the 2-byte header and one 5-byte block header are needed. The header pair read as a
    // 16-bit number must be a multiple of 31. For example, 0x78 0x01 gives 30721 = 31 × 991.
    if (stream.size() < 6 || stream[0] != 0x78 || (stream[0] * 256 + stream[1]) % 31 != 0)
        return fail("no zlib header for deflate with a 32 KiB window");
    Bytes raw;
    std::size_t at = 2;
    // Each block header must sit in a whole byte, with bit 0 marking the last block and bits 1 and
    // 2 both zero. The loop ends after the block marked last, so trailing blocks are left for the
    // Adler-32 check to reject.
    for (bool last = false; !last;) {
        if (at + 5 > stream.size() || (stream[at] & 0x06) != 0)
            return fail("a deflate block is missing or not stored");
        last = stream[at] & 1;
        // Unlike the PNG fields, these lengths are little-endian, and the second must be the
        // 16-bit ones' complement of the first. For example, a length of 0x0005 needs 0xFFFA.
        const unsigned length = stream[at + 1] | unsigned(stream[at + 2]) << 8;
        const unsigned complement = stream[at + 3] | unsigned(stream[at + 4]) << 8;
        if ((length ^ 0xFFFFu) != complement || at + 5 + length > stream.size())
            return fail("a stored block's length is wrong");
        raw.insert(raw.end(), stream.begin() + std::ptrdiff_t(at + 5),
                   stream.begin() + std::ptrdiff_t(at + 5 + length));
        at += 5 + length;
    }
    // The checksum must take exactly the last four bytes, right after the final block, and must
    // match the Adler-32 of the concatenated block contents.
    if (at + 4 != stream.size() || bigEndian(stream, at) != adler32(raw))
        return fail("the zlib stream's Adler-32 is wrong or misplaced");

    const std::size_t rowBytes = std::size_t(image.width) * 4;
    // Each row is one filter byte followed by width × 4 bytes. For example, 300 by 100 needs 1201
    // × 100 = 120100 bytes.
    if (raw.size() != (rowBytes + 1) * std::size_t(image.height))
        return fail("the image data is not height rows of width pixels");
    // Each row is copied without its filter byte, so rgba ends up as tightly packed top-to-bottom
    // rows.
    for (std::size_t row = 0; row < raw.size(); row += rowBytes + 1) {
        if (raw[row] != 0)
            return fail("a row is filtered");
        image.rgba.insert(image.rgba.end(), raw.begin() + std::ptrdiff_t(row + 1),
                          raw.begin() + std::ptrdiff_t(row + 1 + rowBytes));
    }
    return image;
}

// An image whose every byte differs from its neighbours, alpha included.
RgbaImage pattern(int width, int height) {
    RgbaImage image{width, height, {}};
    // The values come from i * 37 + i / 7 truncated to a byte. For example, i = 0, 1, 2 give 0,
    // 37, 74, and i = 7 gives 260, which truncates to 4.
    for (int i = 0; i < width * height * 4; ++i)
        image.rgba.push_back(std::uint8_t(i * 37 + i / 7));
    return image;
}

QByteArray asQByteArray(const Bytes &bytes) {
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

} // namespace

class PngFileTest : public QObject {
    Q_OBJECT

private slots:
    void writtenFileReadsBackPixelForPixel_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("one pixel") << 1 << 1;
        QTest::newRow("icon size") << 32 << 32;
        // At 300 by 100 the raw data is 120100 bytes, more than the 65535 that a stored block's
        // 16-bit length allows, so the writer has to split it across blocks.
        QTest::newRow("more than one stored block") << 300 << 100;
    }
    void writtenFileReadsBackPixelForPixel() {
        QFETCH(int, width);
        QFETCH(int, height);
        const RgbaImage written = pattern(width, height);
        const Bytes file = pngFile(written);

        QString why;
        // The file is checked twice: once by the strict reader for the exact layout, and once by
        // Qt's decoder for ordinary readability.
        const std::optional<RgbaImage> strict = readStrictPng(file, why);
        QVERIFY2(strict, qPrintable(why));
        QCOMPARE(strict->width, width);
        QCOMPARE(strict->height, height);
        QVERIFY(strict->rgba == written.rgba);

        const QImage byQt = QImage::fromData(asQByteArray(file), "PNG");
        QCOMPARE(byQt.size(), QSize(width, height));
        // Format_RGBA8888 lays each pixel out as R, G, B, A bytes, so each scanline compares
        // directly with the written buffer. Comparing row by row lets the message name the first
        // row that differs.
        const QImage rgba = byQt.convertToFormat(QImage::Format_RGBA8888);
        for (int y = 0; y < height; ++y)
            QVERIFY2(std::equal(written.rgba.begin() + std::ptrdiff_t(y) * width * 4,
                                written.rgba.begin() + std::ptrdiff_t(y + 1) * width * 4,
                                rgba.constScanLine(y)),
                     qPrintable(QStringLiteral("row %1 differs").arg(y)));
    }

    void iconFileShowsTheIconImageWithTransparency_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("16 px") << 16;
        QTest::newRow("32 px") << 32;
    }
    void iconFileShowsTheIconImageWithTransparency() {
        QFETCH(int, size);
        const std::string folder = PICTURES_DIR "/";
        std::string error;
        const auto icons = readIco(readBytes(folder + "trelvane.ico"), error);
        QVERIFY2(icons, error.c_str());
        // Requiring 4 bits per pixel picks the 16-colour image of that width rather than any other
        // image of the same size in the file.
        const auto icon = std::find_if(icons->begin(), icons->end(), [&](const IconImage &i) {
            return i.width == size && i.bitsPerPixel == 4;
        });
        QVERIFY(icon != icons->end());

        QString why;
        const auto png =
            readStrictPng(readBytes(folder + "trelvane-" + std::to_string(size) + ".png"), why);
        QVERIFY2(png, qPrintable(why));
        QCOMPARE(png->width, size);
        QCOMPARE(png->height, size);
        int transparent = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const std::uint8_t *pixel = &png->rgba[std::size_t((y * size + x) * 4)];
                // Packs red, green and blue as 0xRRGGBB so the result compares with colourAt.
                const Colour colour = Colour(pixel[0]) << 16 | Colour(pixel[1]) << 8 | pixel[2];
                const bool clear = icon->transparentAt(x, y);
                transparent += clear;
                // A clear pixel needs only alpha 0, and its colour bytes go unchecked; an opaque
                // pixel needs alpha 255 and exactly the icon's colour.
                QVERIFY2(pixel[3] == (clear ? 0 : 255) && (clear || colour == icon->colourAt(x, y)),
                         qPrintable(QStringLiteral("pixel %1, %2 differs").arg(x).arg(y)));
            }
        // The drawing leaves the corners clear, so the theme shows the desktop behind them.
        QVERIFY(transparent > 0 && transparent < size * size);
    }
};

QTEST_GUILESS_MAIN(PngFileTest)
#include "tst_pngfile.moc"
