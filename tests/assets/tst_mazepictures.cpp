// The maze pictures of Levels 2 and 3 as drawn by the build: format and colours, openings and
// margins, corridor width and walls, one network without loops, and the dead ends and white share
// the generator aims for.

#include "picturefile.h"

#include <QtTest>

#include <cmath>
#include <set>
#include <vector>

namespace {

constexpr Colour Black = 0x000000;
constexpr Colour White = 0xFFFFFF;
constexpr int CorridorWidth = 24;

struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

// What each maze picture must hold. The network lies in rows firstRow and below; Level 3's top
// line above it joins the two openings a second time and is checked on its own.
struct MazeFacts {
    const char *file;
    int width;
    int height;
    int firstRow;
    int thinnestWall;
    int deadEnds;
    double whitePercent;
    std::vector<Box> blackMargins;
};

const MazeFacts &facts(int level) {
    static const MazeFacts level2{"maze2.bmp", 460, 393,  0,
                                  12,          11,  28.5, {{416, 0, 459, 392}, {0, 357, 459, 392}}};
    static const MazeFacts level3{
        "maze3.bmp", 498, 428,  1,
        2,           20,  42.7, {{0, 1, 7, 427}, {491, 1, 497, 427}, {0, 423, 497, 427}}};
    return level == 2 ? level2 : level3;
}

// A maze picture read as white or black, with the checks that walk over it.
class Maze {
public:
    explicit Maze(const Bitmap &bitmap, int firstRow)
        : width(bitmap.width), height(bitmap.height), first(firstRow), bitmap_(bitmap) {}

    const int width;
    const int height;
    const int first;

    bool inNetwork(int x, int y) const { return x >= 0 && x < width && y >= first && y < height; }
    bool white(int x, int y) const { return inNetwork(x, y) && bitmap_.at(x, y) == White; }
    bool black(int x, int y) const { return inNetwork(x, y) && bitmap_.at(x, y) == Black; }
    Colour at(int x, int y) const { return bitmap_.at(x, y); }

    // Whether the square of the given side with its top-left corner at (x, y) is all white
    // network; buildSums() must have run.
    bool allWhite(int x, int y, int side) const {
        if (x < 0 || y < first || x + side > width || y + side > height)
            return false;
        return sum(x + side, y + side) - sum(x, y + side) - sum(x + side, y) + sum(x, y) ==
               long(side) * side;
    }

    void buildSums() {
        sums_.assign(std::size_t((width + 1) * (height + 1)), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                sums_[index(x + 1, y + 1)] = (white(x, y) ? 1 : 0) + sums_[index(x, y + 1)] +
                                             sums_[index(x + 1, y)] - sums_[index(x, y)];
    }

    // Dead ends: a 24 x 24 white square closed by black on three sides, in all four directions.
    // A corridor that ends at the picture's edge is an opening, not a dead end.
    int deadEnds() const {
        int count = 0;
        for (int direction = 0; direction < 4; ++direction)
            for (int ay = first; ay < height; ++ay)
                for (int ax = 0; ax < width; ++ax)
                    count += capAt(direction, ax, ay) ? 1 : 0;
        return count;
    }

private:
    std::size_t index(int x, int y) const { return std::size_t(y * (width + 1) + x); }
    long sum(int x, int y) const { return sums_[index(x, y)]; }

    // (u, v) in a frame where the dead end points up: the square is u, v in 0..23, the black
    // cap is v = -1 and the black sides are u = -1 and u = 24.
    static std::pair<int, int> place(int direction, int ax, int ay, int u, int v) {
        switch (direction) {
        case 0:
            return {ax + u, ay + v};
        case 1:
            return {ax + u, ay - v};
        case 2:
            return {ax + v, ay + u};
        default:
            return {ax - v, ay + u};
        }
    }

    bool capAt(int direction, int ax, int ay) const {
        auto isWhite = [&](int u, int v) {
            const auto [x, y] = place(direction, ax, ay, u, v);
            return white(x, y);
        };
        auto isBlack = [&](int u, int v) {
            const auto [x, y] = place(direction, ax, ay, u, v);
            return black(x, y);
        };
        if (!isWhite(0, 0) || !isBlack(0, -1) || !isBlack(-1, 0))
            return false;
        for (int i = 0; i < CorridorWidth; ++i)
            if (!isBlack(i, -1) || !isBlack(-1, i) || !isBlack(CorridorWidth, i))
                return false;
        for (int v = 0; v < CorridorWidth; ++v)
            for (int u = 0; u < CorridorWidth; ++u)
                if (!isWhite(u, v))
                    return false;
        return true;
    }

    const Bitmap &bitmap_;
    std::vector<long> sums_;
};

} // namespace

Q_DECLARE_METATYPE(Box)

class MazePicturesTest : public QObject {
    Q_OBJECT

private:
    Bitmap level2;
    Bitmap level3;

    const Bitmap &picture(int level) const { return level == 2 ? level2 : level3; }

    static void addLevels() {
        QTest::addColumn<int>("level");
        QTest::newRow("level 2") << 2;
        QTest::newRow("level 3") << 3;
    }

private slots:
    void initTestCase() {
        for (int level : {2, 3}) {
            std::string error;
            const std::string path = std::string(PICTURES_DIR) + "/" + facts(level).file;
            const auto bitmap = readBmp(readBytes(path), error);
            QVERIFY2(bitmap, (path + ": " + error).c_str());
            (level == 2 ? level2 : level3) = *bitmap;
        }
    }

    void hasItsSizeAndOnlyBlackAndWhite_data() { addLevels(); }
    void hasItsSizeAndOnlyBlackAndWhite() {
        QFETCH(int, level);
        QCOMPARE(picture(level).width, facts(level).width);
        QCOMPARE(picture(level).height, facts(level).height);
        const std::set<Colour> used(picture(level).pixels.begin(), picture(level).pixels.end());
        QCOMPARE(used, (std::set<Colour>{Black, White}));
    }

    void keepsItsMarginsBlack_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<Box>("margin");
        for (int level : {2, 3})
            for (const Box &box : facts(level).blackMargins)
                QTest::addRow("level %d, x %d..%d, y %d..%d", level, box.left, box.right, box.top,
                              box.bottom)
                    << level << box;
    }
    void keepsItsMarginsBlack() {
        QFETCH(int, level);
        QFETCH(Box, margin);
        int white = 0;
        for (int y = margin.top; y <= margin.bottom; ++y)
            for (int x = margin.left; x <= margin.right; ++x)
                white += picture(level).at(x, y) == White ? 1 : 0;
        QCOMPARE(white, 0);
    }

    void level2OpensOnlyAtTheTopAndTheLeftEdge() {
        const Bitmap &maze = level2;
        for (int x = 0; x < maze.width; ++x)
            QCOMPARE(maze.at(x, 0) == White, x >= 345 && x <= 368);
        for (int y = 0; y < maze.height; ++y)
            QCOMPARE(maze.at(0, y) == White, y >= 326 && y <= 349);
        // The top opening runs straight down with no branch before row 26 ...
        for (int y = 0; y <= 25; ++y)
            for (int x = 344; x <= 369; ++x)
                QCOMPARE(maze.at(x, y) == White, x >= 345 && x <= 368);
        // ... and the left one straight in for at least one corridor width.
        for (int x = 0; x < CorridorWidth; ++x)
            for (int y = 325; y <= 350; ++y)
                QCOMPARE(maze.at(x, y) == White, y >= 326 && y <= 349);
    }

    void level3OpensUpIntoItsWhiteTopLine() {
        const Bitmap &maze = level3;
        for (int x = 0; x < maze.width; ++x)
            QCOMPARE(maze.at(x, 0), White);
        for (int y = 1; y <= 20; ++y)
            for (int x = 0; x < maze.width; ++x)
                QCOMPARE(maze.at(x, y) == White, (x >= 106 && x <= 129) || (x >= 420 && x <= 443));
    }

    void level3SnailStartsOnWhite() {
        for (int y = 8; y <= 29; ++y)
            for (int x = 424; x <= 443; ++x)
                QCOMPARE(level3.at(x, y), White);
    }

    void hasCorridorsExactly24PixelsWide_data() { addLevels(); }
    void hasCorridorsExactly24PixelsWide() {
        QFETCH(int, level);
        Maze maze(picture(level), facts(level).firstRow);
        maze.buildSums();
        // Every white pixel lies in an all-white 24 x 24 square, and no 25 x 25 square is white.
        std::vector<bool> covered(std::size_t(maze.width * maze.height), false);
        for (int y = maze.first; y < maze.height; ++y)
            for (int x = 0; x < maze.width; ++x) {
                QVERIFY2(!maze.allWhite(x, y, CorridorWidth + 1),
                         qPrintable(QString("wider at %1,%2").arg(x).arg(y)));
                if (maze.allWhite(x, y, CorridorWidth))
                    for (int dy = 0; dy < CorridorWidth; ++dy)
                        for (int dx = 0; dx < CorridorWidth; ++dx)
                            covered[std::size_t((y + dy) * maze.width + x + dx)] = true;
            }
        for (int y = maze.first; y < maze.height; ++y)
            for (int x = 0; x < maze.width; ++x)
                if (maze.white(x, y))
                    QVERIFY2(covered[std::size_t(y * maze.width + x)],
                             qPrintable(QString("narrower at %1,%2").arg(x).arg(y)));
    }

    void hasWallsAtLeastTheirThinnest_data() { addLevels(); }
    void hasWallsAtLeastTheirThinnest() {
        QFETCH(int, level);
        const Maze maze(picture(level), facts(level).firstRow);
        int thinnest = maze.width;
        // Every stretch of black between two white pixels along a row or a column.
        auto scan = [&](int count, auto whiteAt) {
            int lastWhite = -1;
            for (int i = 0; i < count; ++i)
                if (whiteAt(i)) {
                    if (lastWhite >= 0 && i - lastWhite > 1)
                        thinnest = std::min(thinnest, i - lastWhite - 1);
                    lastWhite = i;
                }
        };
        for (int y = maze.first; y < maze.height; ++y)
            scan(maze.width, [&](int x) { return maze.white(x, y); });
        for (int x = 0; x < maze.width; ++x)
            scan(maze.height, [&](int y) { return maze.white(x, y); });
        qInfo("level %d: thinnest wall %d pixels", level, thinnest);
        QVERIFY(thinnest >= facts(level).thinnestWall);
    }

    void formsOneNetworkWithoutLoops_data() { addLevels(); }
    void formsOneNetworkWithoutLoops() {
        QFETCH(int, level);
        const Maze maze(picture(level), facts(level).firstRow);
        const int w = maze.width, h = maze.height;
        // All white is reached from one white pixel through its 4 neighbours.
        std::vector<bool> reached(std::size_t(w * h), false);
        std::vector<std::pair<int, int>> todo;
        for (int x = 0; x < w && todo.empty(); ++x)
            if (maze.white(x, maze.first))
                todo.emplace_back(x, maze.first);
        QVERIFY(!todo.empty());
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            if (!maze.white(x, y) || reached[std::size_t(y * w + x)])
                continue;
            reached[std::size_t(y * w + x)] = true;
            todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        for (int y = maze.first; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (maze.white(x, y))
                    QVERIFY2(reached[std::size_t(y * w + x)],
                             qPrintable(QString("cut off at %1,%2").arg(x).arg(y)));
        // No loop: a loop would enclose black that cannot reach the outside through its 8
        // neighbours, so all black must be reached from the edges.
        std::vector<bool> outside(std::size_t(w * h), false);
        for (int y = maze.first; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (y == maze.first || y == h - 1 || x == 0 || x == w - 1)
                    todo.emplace_back(x, y);
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            if (!maze.black(x, y) || outside[std::size_t(y * w + x)])
                continue;
            outside[std::size_t(y * w + x)] = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    todo.emplace_back(x + dx, y + dy);
        }
        for (int y = maze.first; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (maze.black(x, y))
                    QVERIFY2(outside[std::size_t(y * w + x)],
                             qPrintable(QString("enclosed wall at %1,%2").arg(x).arg(y)));
    }

    void hasTheDeadEndsAndWhiteShareAimedFor_data() { addLevels(); }
    void hasTheDeadEndsAndWhiteShareAimedFor() {
        QFETCH(int, level);
        const Maze maze(picture(level), facts(level).firstRow);
        long white = 0;
        for (const Colour colour : picture(level).pixels)
            white += colour == White ? 1 : 0;
        const double percent = 100.0 * double(white) / double(maze.width * maze.height);
        const int deadEnds = maze.deadEnds();
        qInfo("level %d: %d dead ends (aim %d), %.2f %% white (aim %.1f %%)", level, deadEnds,
              facts(level).deadEnds, percent, facts(level).whitePercent);
        QCOMPARE(deadEnds, facts(level).deadEnds);
        QVERIFY(std::abs(percent - facts(level).whitePercent) < 0.5);
    }
};

QTEST_GUILESS_MAIN(MazePicturesTest)
#include "tst_mazepictures.moc"
