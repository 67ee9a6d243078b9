#include "pictures.h"

#include "failure.h"

#include <QResource>
#include <QtEndian>

#include <array>

namespace {

// Reads a picture of the game's own making: an uncompressed 24-bit BMP,
// bottom row first, rows padded to 4 bytes. The pictures hold at most 17
// colours, so they are kept as 8-bit indexed images, a quarter of the memory
// of 32-bit pixels; Qt's painter draws them as they are, without a copy.
QImage readBmp(const QByteArray &file) {
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes + at); };
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes + at); };
    auto s32 = [&](int at) { return qFromLittleEndian<qint32>(bytes + at); };
    if (file.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || u32(14) < 40 || u16(28) != 24 ||
        u32(30) != 0)
        return {};
    const qint64 width = s32(18), height = s32(22), offset = u32(10);
    const qint64 stride = (width * 3 + 3) / 4 * 4;
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 ||
        offset + stride * height > file.size())
        return {};

    QImage image(int(width), int(height), QImage::Format_Indexed8);
    QList<QRgb> colours;
    QRgb last = 0;
    int lastIndex = -1;
    for (int y = 0; y < height; ++y) {
        const uchar *in = bytes + offset + (height - 1 - y) * stride;
        uchar *out = image.scanLine(y);
        for (int x = 0; x < width; ++x, in += 3) {
            const QRgb colour = qRgb(in[2], in[1], in[0]);
            if (colour != last || lastIndex < 0) {
                lastIndex = int(colours.indexOf(colour));
                if (lastIndex < 0) {
                    if (colours.size() == 256)
                        return {};
                    lastIndex = int(colours.size());
                    colours.append(colour);
                }
                last = colour;
            }
            out[x] = uchar(lastIndex);
        }
    }
    image.setColorTable(colours);
    return image;
}

} // namespace

const QImage &picture(Picture which) {
    static const std::array<const char *, 6> paths = {
        nullptr,
        ":/pictures/title.bmp",
        ":/pictures/snail-right.bmp",
        ":/pictures/snail-left.bmp",
        ":/pictures/maze2.bmp",
        ":/pictures/maze3.bmp",
    };
    static std::array<QImage, 6> cache;
    const auto index = std::size_t(which);
    if (which == Picture::None || index >= paths.size())
        fail(QStringLiteral("no such picture"));
    QImage &image = cache[index];
    if (image.isNull()) {
        const QString path = QString::fromLatin1(paths[index]);
        image = readBmp(QResource(path).uncompressedData());
        if (image.isNull())
            fail(QStringLiteral("cannot load the built-in picture %1").arg(path));
    }
    return image;
}
