/*
 * Maps each Picture value to a built-in BMP that is loaded on first request and cached for the
 * run; the returned reference stays valid because the cache is static.
 */
#include "pictures.h"

#include "failure.h"

#include <array>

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
    // The Picture value indexes both arrays, so the order of paths must follow the enum.
    const auto index = std::size_t(which);
    if (which == Picture::None || index >= paths.size())
        fail(QStringLiteral("no such picture"));
    QImage &image = cache[index];
    if (image.isNull()) {
        // The format named, so Qt reads the BMP itself and loads no image plugin.
        image.load(QString::fromLatin1(paths[index]), "BMP");
        if (image.isNull())
            fail(QStringLiteral("cannot load the built-in picture %1").arg(paths[index]));
    }
    return image;
}
