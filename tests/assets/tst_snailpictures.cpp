// The two snail pictures as drawn by the build: format, colours, the drawing's parts and places,
// and the left-facing picture as the exact mirror of the right-facing one.

#include "picturefile.h"

#include <QtTest>

#include <set>
#include <vector>

namespace {

constexpr Colour Yellow = 0xFFFF00;
constexpr Colour LightBlue = 0x8080FF;
constexpr Colour White = 0xFFFFFF;
constexpr Colour Black = 0x000000;

struct Extent {
    int left = 1000, top = 1000, right = -1, bottom = -1;
};

// Gives the inclusive bounding box of the pixels that have exactly this colour. If the colour does
// not occur, the starting values remain.
Extent extentOf(const Bitmap &picture, Colour colour) {
    Extent extent;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y) == colour) {
                extent.left = std::min(extent.left, x);
                extent.top = std::min(extent.top, y);
                extent.right = std::max(extent.right, x);
                extent.bottom = std::max(extent.bottom, y);
            }
    return extent;
}

// The pixels reached from the seeds through 4-neighbours of the seeds' colour.
std::vector<bool> flood(const Bitmap &picture, std::vector<std::pair<int, int>> seeds) {
    // Works as a depth-first fill with seeds as the stack. Each pixel is marked once, so pushing a
    // pixel again does no harm. The result is indexed y * width + x.
    std::vector<bool> reached(picture.pixels.size(), false);
    if (seeds.empty())
        return reached;
    // Every seed is compared against the first seed's colour, so a seed of a different colour
    // reaches nothing.
    const Colour colour = picture.at(seeds[0].first, seeds[0].second);
    while (!seeds.empty()) {
        const auto [x, y] = seeds.back();
        seeds.pop_back();
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
            continue;
        const std::size_t at = std::size_t(y * picture.width + x);
        if (reached[at] || picture.at(x, y) != colour)
            continue;
        reached[at] = true;
        // Neighbours are pushed without a bounds check; the check at the top of the loop drops the
        // ones that fall off the picture.
        seeds.insert(seeds.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return reached;
}

} // namespace

class SnailPicturesTest : public QObject {
    Q_OBJECT

private:
    // Both are read once by initTestCase. Most checks use only right, and the mirror test ties
    // left to it.
    Bitmap right;
    Bitmap left;

    // QVERIFY works only in functions that return void, so this helper, which returns the bitmap,
    // stops the whole run with qFatal when reading fails.
    static Bitmap load(const char *path) {
        std::string error;
        const auto bitmap = readBmp(readBytes(path), error);
        if (!bitmap)
            qFatal("%s: %s", path, error.c_str());
        return *bitmap;
    }

private slots:
    void initTestCase() {
        right = load(PICTURES_DIR "/snail-right.bmp");
        left = load(PICTURES_DIR "/snail-left.bmp");
    }

    void bothAreStoredAt36By30WithTheSameFourColours() {
        const std::set<Colour> expected = {Yellow, LightBlue, White, Black};
        for (const Bitmap *picture : {&right, &left}) {
            QCOMPARE(picture->width, 36);
            QCOMPARE(picture->height, 30);
            // The set of all pixel colours must be exactly these four, with nothing extra and
            // nothing missing.
            QCOMPARE(std::set<Colour>(picture->pixels.begin(), picture->pixels.end()), expected);
        }
    }

    void facingLeftIsTheMirrorImageOfFacingRight() {
        int differing = 0;
        // Column x of left must equal column 35 - x of right. For example, x = 0 pairs with 35 and
        // x = 17 with 18. All mismatches are counted, so a single comparison reports them.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 36; ++x)
                differing += left.at(x, y) != right.at(35 - x, y) ? 1 : 0;
        QCOMPARE(differing, 0);
    }

    void shellAndBodyFillTheirStatedPlaces() {
        // All extents are inclusive pixel positions in the right-facing picture.
        const Extent shell = extentOf(right, Yellow);
        QCOMPARE(shell.left, 3);
        QCOMPARE(shell.right, 27);
        QCOMPARE(shell.top, 1);
        QCOMPARE(shell.bottom, 22);
        const Extent body = extentOf(right, LightBlue);
        QCOMPARE(body.left, 1);
        QCOMPARE(body.right, 34);
        QCOMPARE(body.top, 4);
        QCOMPARE(body.bottom, 28);
    }

    void tailEndsAtTheLeftEdgeOnRows22To26() {
        for (int y = 0; y < 30; ++y)
            QCOMPARE(right.at(1, y) == LightBlue, y >= 22 && y <= 26);
    }

    void headRisesToRow3AtColumns30To33() {
        // In each of columns 30 to 33, rows 2, 3 and 4 must be white background, black outline and
        // light blue body, in that order.
        for (int x = 30; x <= 33; ++x) {
            QCOMPARE(right.at(x, 2), White);
            QCOMPARE(right.at(x, 3), Black);
            QCOMPARE(right.at(x, 4), LightBlue);
        }
    }

    void outlineTouchesAllFourEdges() {
        // Black must appear somewhere in row 0, row 29, column 0 and column 35, so the outline
        // spans the whole 36 by 30 picture.
        bool top = false, bottom = false, leftEdge = false, rightEdge = false;
        for (int x = 0; x < 36; ++x) {
            top = top || right.at(x, 0) == Black;
            bottom = bottom || right.at(x, 29) == Black;
        }
        for (int y = 0; y < 30; ++y) {
            leftEdge = leftEdge || right.at(0, y) == Black;
            rightEdge = rightEdge || right.at(35, y) == Black;
        }
        QVERIFY(top && bottom && leftEdge && rightEdge);
    }

    void whiteIsOnlyBackgroundJoinedToTheEdges() {
        // The seeds are every white pixel on the four borders. Corners can be added twice, which
        // flood ignores.
        std::vector<std::pair<int, int>> border;
        for (int x = 0; x < 36; ++x)
            for (int y : {0, 29})
                if (right.at(x, y) == White)
                    border.emplace_back(x, y);
        for (int y = 0; y < 30; ++y)
            for (int x : {0, 35})
                if (right.at(x, y) == White)
                    border.emplace_back(x, y);
        // A white pixel that the fill does not reach is enclosed by other colours, and the message
        // gives its position.
        const std::vector<bool> reached = flood(right, border);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 36; ++x)
                if (right.at(x, y) == White)
                    QVERIFY2(reached[std::size_t(y * 36 + x)],
                             qPrintable(QString("enclosed white at %1,%2").arg(x).arg(y)));
    }

    void outlineSeparatesShellAndBodyFromTheBackground() {
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 36; ++x) {
                const Colour colour = right.at(x, y);
                if (colour != Yellow && colour != LightBlue)
                    continue;
                // For each shell or body pixel, all four neighbours must lie inside the picture,
                // so none touches an edge. No neighbour may be white, and each must be the same
                // colour or black.
                const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto &step : steps) {
                    const int nx = x + step[0], ny = y + step[1];
                    QVERIFY(nx >= 0 && ny >= 0 && nx < 36 && ny < 30);
                    QVERIFY(right.at(nx, ny) != White);
                    // Shell and body never meet without the outline between them.
                    QVERIFY(right.at(nx, ny) == colour || right.at(nx, ny) == Black);
                }
            }
    }

    // A black pixel of the spiral has yellow first beyond the black in all four directions;
    // the outline has the background or the body beyond it on its outer side.
    bool onSpiral(int x, int y) const {
        // A position off the picture is never on the spiral, so callers can probe the neighbours
        // of edge pixels.
        if (x < 0 || y < 0 || x >= 36 || y >= 30 || right.at(x, y) != Black)
            return false;
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto &step : steps) {
            // Steps past the whole run of black in each direction, so a spiral drawn two or more
            // pixels thick still counts. Reaching the edge or any colour but yellow first makes
            // the pixel part of the outline.
            int nx = x, ny = y;
            do {
                nx += step[0];
                ny += step[1];
            } while (nx >= 0 && ny >= 0 && nx < 36 && ny < 30 && right.at(nx, ny) == Black);
            if (nx < 0 || ny < 0 || nx >= 36 || ny >= 30 || right.at(nx, ny) != Yellow)
                return false;
        }
        return true;
    }

    void spiralRunsFromTheShellsCentreToItsLowerRightRim() {
        // The search for the spiral grows from (15, 11), which must itself be a spiral pixel.
        QVERIFY(onSpiral(15, 11));
        std::vector<std::pair<int, int>> todo = {{15, 11}};
        std::set<std::pair<int, int>> spiral;
        std::set<std::pair<int, int>> joins; // outline pixels the spiral touches
        // Grows the connected set through all eight neighbours, so diagonal steps keep the line
        // joined. Black neighbours that fail onSpiral are the outline pixels the spiral touches.
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            if (!spiral.insert({x, y}).second)
                continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (onSpiral(nx, ny))
                        todo.emplace_back(nx, ny);
                    else if (right.at(nx, ny) == Black)
                        joins.insert({nx, ny});
                }
        }
        // Counts the spiral pixels in the whole picture. If this equals the grown set, every
        // spiral pixel lies on the one connected line.
        int allSpiral = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 36; ++x)
                allSpiral += onSpiral(x, y) ? 1 : 0;
        // One line of about one and a half turns, from the centre to the rim.
        QCOMPARE(int(spiral.size()), allSpiral);
        QVERIFY2(allSpiral >= 30, qPrintable(QString::number(allSpiral)));
        QVERIFY(!joins.empty());
        // Every outline pixel the spiral touches lies right of column 18 and below row 14, so the
        // spiral meets the outline only at the shell's lower right.
        for (const auto &[x, y] : joins)
            QVERIFY2(x > 18 && y > 14, qPrintable(QString("joins the rim at %1,%2").arg(x).arg(y)));
    }
};

QTEST_GUILESS_MAIN(SnailPicturesTest)
#include "tst_snailpictures.moc"
