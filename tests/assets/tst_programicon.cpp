// The program icon as drawn by the build: its three images, their formats and palettes, and the
// drawing of the small window in each.

#include "picturefile.h"

#include <QtTest>

#include <set>

namespace {

constexpr Colour Black = 0x000000;
constexpr Colour White = 0xFFFFFF;
constexpr Colour Silver = 0xC0C0C0;
constexpr Colour Grey = 0x808080;
constexpr Colour Cyan = 0x00FFFF;

// The sixteen colours, in this order, that both 16-colour images must carry as their palette.
const std::vector<Colour> StandardPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

struct Extent {
    // The first drawn pixel replaces all four values; an image with nothing drawn keeps them, and
    // they match no expected extent.
    int left = 1000, top = 1000, right = -1, bottom = -1;
};

// Gives the inclusive bounding box of every pixel that is not transparent. For the 16 by 16 image,
// that is columns 2 to 14 and rows 3 to 13.
Extent drawnExtent(const IconImage &image) {
    Extent extent;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (!image.transparentAt(x, y)) {
                extent.left = std::min(extent.left, x);
                extent.top = std::min(extent.top, y);
                extent.right = std::max(extent.right, x);
                extent.bottom = std::max(extent.bottom, y);
            }
    return extent;
}

} // namespace

class ProgramIconTest : public QObject {
    Q_OBJECT

private:
    // Read once by initTestCase and shared by every test, indexed in the order the file stores its
    // images.
    std::vector<IconImage> images;

private slots:
    void initTestCase() {
        std::string error;
        const auto read = readIco(readBytes(PICTURES_DIR "/trelvane.ico"), error);
        QVERIFY2(read, error.c_str());
        // If reading fails, the QVERIFY2 above fails initTestCase, and QtTest then runs none of
        // the other tests, so they never index an empty vector.
        images = *read;
    }

    void holdsThreeImagesInTheStatedFormats() {
        QCOMPARE(int(images.size()), 3);
        // Each pair is size and bits per pixel, in file order: 32 px at 1 bit, 32 px at 4 bits and
        // 16 px at 4 bits.
        const int formats[3][2] = {{32, 1}, {32, 4}, {16, 4}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(images[std::size_t(i)].width, formats[i][0]);
            QCOMPARE(images[std::size_t(i)].height, formats[i][0]);
            QCOMPARE(images[std::size_t(i)].bitsPerPixel, formats[i][1]);
        }
        QCOMPARE(images[0].palette, (std::vector<Colour>{Black, White}));
        QCOMPARE(images[1].palette, StandardPalette);
        QCOMPARE(images[2].palette, StandardPalette);
    }

    void drawsTheWindowWithinItsStatedArea_data() {
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("bottom");
        // The first column is the index into images; the rest give the inclusive drawn extent,
        // which is the same for both 32 px images.
        QTest::newRow("32 x 32, 2 colours") << 0 << 5 << 6 << 28 << 26;
        QTest::newRow("32 x 32, 16 colours") << 1 << 5 << 6 << 28 << 26;
        QTest::newRow("16 x 16, 16 colours") << 2 << 2 << 3 << 14 << 13;
    }
    void drawsTheWindowWithinItsStatedArea() {
        QFETCH(int, image);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, right);
        QFETCH(int, bottom);
        const IconImage &icon = images[std::size_t(image)];
        const Extent extent = drawnExtent(icon);
        QCOMPARE(extent.left, left);
        QCOMPARE(extent.top, top);
        QCOMPARE(extent.right, right);
        QCOMPARE(extent.bottom, bottom);
        // Transparent pixels carry colour index 0, as the AND mask expects.
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x)
                if (icon.transparentAt(x, y))
                    QCOMPARE(icon.indexAt(x, y), 0);
    }

    void paintsWithWhiteBlackSilverGreyAndCyan_data() {
        QTest::addColumn<int>("image");
        QTest::newRow("32 x 32") << 1;
        QTest::newRow("16 x 16") << 2;
    }
    void paintsWithWhiteBlackSilverGreyAndCyan() {
        QFETCH(int, image);
        const IconImage &icon = images[std::size_t(image)];
        // Only opaque pixels are counted, and the set must match exactly, so an extra colour fails
        // just as a missing one does.
        std::set<Colour> used;
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x)
                if (!icon.transparentAt(x, y))
                    used.insert(icon.colourAt(x, y));
        QCOMPARE(used, (std::set<Colour>{Black, White, Silver, Grey, Cyan}));
        // The pane's top edge is black with the cyan title bar right under it, and it falls by
        // one row every 4 columns.
        std::vector<int> edge;
        // For each column, the break stops at the topmost opaque pixel, and its row is kept only
        // when that pixel is black. Columns whose top pixel has another colour add nothing.
        for (int x = 0; x < icon.width; ++x)
            for (int y = 0; y < icon.height; ++y)
                if (!icon.transparentAt(x, y)) {
                    if (icon.colourAt(x, y) == Black)
                        edge.push_back(y);
                    break;
                }
        // Nine entries give at least five comparisons, each requiring the entry four columns on to
        // be one row lower. For example, rows 6, 6, 6, 6, 7, 7, 7, 7, 8 pass.
        QVERIFY(edge.size() >= 9);
        for (std::size_t i = 0; i + 4 < edge.size(); ++i)
            QCOMPARE(edge[i + 4], edge[i] + 1);
        const Extent extent = drawnExtent(icon);
        // The pixel one step in from the top-left corner of the drawn area must be cyan.
        QCOMPARE(icon.colourAt(extent.left + 1, extent.top + 1), Cyan);
    }

    void drawsTheTwoColourImageAsTheSixteenColourOneInBlackAndWhite() {
        const IconImage &mono = images[0];
        const IconImage &colour = images[1];
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // The masks must agree pixel for pixel. On opaque pixels, white, cyan and silver
                // become white, and every other colour, which here means black or grey, becomes
                // black.
                QCOMPARE(mono.transparentAt(x, y), colour.transparentAt(x, y));
                if (colour.transparentAt(x, y))
                    continue;
                const Colour c = colour.colourAt(x, y);
                const bool light = c == White || c == Cyan || c == Silver;
                QCOMPARE(mono.colourAt(x, y), light ? White : Black);
            }
    }
};

QTEST_GUILESS_MAIN(ProgramIconTest)
#include "tst_programicon.moc"
