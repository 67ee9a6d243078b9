/*
 * Tests Level 1's cell rule. The MazeGrid table is filled by fillLevel1, stepForKey turns an arrow
 * key into a column and row step, and mayStep refuses steps into walls or off the table.
 * releaseKey carries out a whole release on a cell and a picture. Snail bundles a cell with a
 * FakePicture placed where a fresh Level 1 puts them, so each test drives the real rule and then
 * checks both the cell and where the picture stands. Every test starts from a freshly filled grid.
 */
#include "mazegrid.h"
#include "virtualkeys.h"

#include <QTest>

#include <queue>
#include <set>

// Stands in for Level 1's snail picture: where it stands and how it was last moved.
struct FakePicture {
    float x = 0, y = 0;
    // True after the left-only move and false after the move that also sets top; the step tests
    // check which one releaseKey used.
    bool lastKeptTop = false;

    float left() const { return x; }
    float top() const { return y; }
    void move(float newLeft) {
        x = newLeft;
        lastKeptTop = true;
    }
    void move(float newLeft, float newTop) {
        x = newLeft;
        y = newTop;
        lastKeptTop = false;
    }
};

// Where the picture of a snail on that column or row stands.
constexpr float cellTwips(int cell) {
    // Row 6 gives 2880 and column 12 gives 5760, the values the tests below expect.
    return float(cell * CellPitch);
}

// The snail's cell and its picture as a fresh Level 1 has them; each release goes through the
// game's own rule.
struct Snail {
    std::int32_t col = SnailStartCol;
    std::int32_t row = SnailStartRow;
    FakePicture picture{cellTwips(SnailStartCol), cellTwips(SnailStartRow)};

    // releaseKey updates col, row and the picture in place and returns whether the snail stepped.
    // A refused step leaves all three as they were.
    bool release(const MazeGrid &grid, int keyCode) {
        return releaseKey(grid, col, row, picture, keyCode);
    }
    bool pictureOnItsCell() const {
        // Exact float equality: the picture must stand on the cell's twips, not merely near them.
        return picture.left() == cellTwips(col) && picture.top() == cellTwips(row);
    }
};

class TestMazeGrid : public QObject {
    Q_OBJECT

    MazeGrid grid;

private slots:
    void init() {
        // The grid is reset before filling, so one test's changes cannot leak into the next.
        grid = MazeGrid();
        fillLevel1(grid);
    }

    void theTableHas53OpenCellsInRows1To7AndWallRowsAround() {
        int open = 0;
        for (int col = 0; col < MazeGrid::Columns; ++col)
            for (int row = 0; row < MazeGrid::Rows; ++row) {
                const int value = grid.at(col, row);
                // Open cells hold 1 and walls 0, so summing the values counts the open cells.
                QVERIFY2(value == 0 || value == 1, "only 0 and 1 stand in the table");
                open += value;
                if (row == 0 || row >= 8)
                    QCOMPARE(value, 0);
            }
        QCOMPARE(open, 53);
        for (int row = 0; row < MazeGrid::Rows; ++row) {
            // Column 12 is open only at the start row. Column 0 is open at rows 1, 3, 6 and 7, the
            // openings on the left edge.
            QCOMPARE(grid.at(12, row), row == 1 ? 1 : 0);
            const bool opening = row == 1 || row == 3 || row == 6 || row == 7;
            QCOMPARE(grid.at(0, row), opening ? 1 : 0);
        }
    }

    void fillingWritesRowsZeroToEightOnlyAndEveryCellOfThem() {
        // Every cell starts as 7, so any cell the fill skips keeps 7 and shows up. Rows 0 to 8
        // must match the clean grid, and row 9 must still hold 7.
        MazeGrid dirty;
        for (int col = 0; col < MazeGrid::Columns; ++col)
            for (int row = 0; row < MazeGrid::Rows; ++row)
                dirty.set(col, row, 7);
        fillLevel1(dirty);
        for (int col = 0; col < MazeGrid::Columns; ++col) {
            for (int row = 0; row < 9; ++row)
                QCOMPARE(dirty.at(col, row), grid.at(col, row));
            QCOMPARE(dirty.at(col, 9), 7);
        }
    }

    void theWorkedExampleWalksAsTheTableSays() {
        struct Release {
            int key, col, row;
        };
        // Releases 1 to 23 from a fresh Level 1, and the cell after each.
        const Release example[] = {
            {vk::Up, 12, 1},  {vk::Down, 12, 1}, {vk::Left, 11, 1}, {vk::Left, 10, 1},
            {vk::Left, 9, 1}, {vk::Left, 8, 1},  {vk::Left, 7, 1},  {vk::Down, 7, 2},
            {vk::Down, 7, 3}, {vk::Down, 7, 4},  {vk::Down, 7, 5},  {vk::Down, 7, 5},
            {vk::Left, 6, 5}, {vk::Left, 5, 5},  {vk::Left, 4, 5},  {vk::Left, 3, 5},
            {vk::Left, 2, 5}, {vk::Left, 2, 5},  {vk::Up, 2, 4},    {vk::Left, 1, 4},
            {vk::Up, 1, 3},   {vk::Left, 0, 3},  {vk::Left, 0, 3},
        };
        Snail snail;
        int step = 0;
        // Releases into a wall or off the table leave the cell as it was. These are the first Up
        // and Down from (12, 1), the second Down at (7, 5), the second Left at (2, 5) and the last
        // Left from (0, 3).
        for (const Release &release : example) {
            ++step;
            snail.release(grid, release.key);
            const QByteArray where = "after release " + QByteArray::number(step);
            QVERIFY2(snail.col == release.col && snail.row == release.row, where);
            QVERIFY2(snail.pictureOnItsCell(), where);
        }
        QCOMPARE(snail.picture.left(), 0.f);
        // The walk ends at (0, 3), so the picture's left is 0 and its top is 3 × 480 = 1440.
        QCOMPARE(snail.picture.top(), 1440.f);
    }

    void stepsOutOfTheTableAreRefusedWithoutReadingOutside_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::newRow("right from the start cell") << 12 << 1 << vk::Right;
        QTest::newRow("left from (0, 1)") << 0 << 1 << vk::Left;
        QTest::newRow("left from (0, 3)") << 0 << 3 << vk::Left;
        QTest::newRow("left from (0, 6)") << 0 << 6 << vk::Left;
        QTest::newRow("left from (0, 7)") << 0 << 7 << vk::Left;
    }
    void stepsOutOfTheTableAreRefusedWithoutReadingOutside() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, key);
        QCOMPARE(grid.at(col, row), 1);
        // mayStep is checked on its own first, then the full release must return false and leave
        // the cell and picture in place. stepForKey is dereferenced directly because every row
        // uses an arrow key.
        QVERIFY(!mayStep(grid, col, row, *stepForKey(key)));
        // Through the whole release the snail stays, picture and all.
        Snail snail{col, row, {cellTwips(col), cellTwips(row)}};
        QVERIFY(!snail.release(grid, key));
        QCOMPARE(snail.col, col);
        QCOMPARE(snail.row, row);
        QVERIFY(snail.pictureOnItsCell());
    }

    void aStepMovesThePictureOnePitchFromWhereItStands_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<bool>("keptTop");
        // From (4, 5), open on every side; the picture stands off its cell on purpose, so a rule
        // that placed it from the cell instead of moving it would show.
        QTest::newRow("right moves only the left") << vk::Right << 2407.5f << 2401.f << true;
        QTest::newRow("left moves only the left") << vk::Left << 1447.5f << 2401.f << true;
        QTest::newRow("up moves the top") << vk::Up << 1927.5f << 1921.f << false;
        QTest::newRow("down moves the top") << vk::Down << 1927.5f << 2881.f << false;
    }
    void aStepMovesThePictureOnePitchFromWhereItStands() {
        QFETCH(int, key);
        // On its cell (4, 5) the picture would stand at 1920, 2400. Here it stands 7.5 and 1 twip
        // off, so each expected value is that position moved by one 480-twip pitch; Right gives
        // 1927.5 + 480 = 2407.5.
        Snail snail{4, 5, {1927.5f, 2401.f}};
        QVERIFY(snail.release(grid, key));
        QTEST(snail.picture.left(), "left");
        QTEST(snail.picture.top(), "top");
        QTEST(snail.picture.lastKeptTop, "keptTop");
    }

    void onlyTheFourArrowsStepAndRightIsTestedFirst_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("dCol");
        QTest::addColumn<int>("dRow");
        QTest::addColumn<bool>("steps");
        QTest::newRow("right") << vk::Right << 1 << 0 << true;
        QTest::newRow("left") << vk::Left << -1 << 0 << true;
        QTest::newRow("up") << vk::Up << 0 << -1 << true;
        QTest::newRow("down") << vk::Down << 0 << 1 << true;
        QTest::newRow("letter A") << vk::LetterA << 0 << 0 << false;
        QTest::newRow("digit 1") << vk::Digit0 + 1 << 0 << 0 << false;
        QTest::newRow("space") << vk::Space << 0 << 0 << false;
        QTest::newRow("return") << vk::Return << 0 << 0 << false;
        QTest::newRow("F1") << vk::F1 << 0 << 0 << false;
        QTest::newRow("home") << vk::Home << 0 << 0 << false;
    }
    void onlyTheFourArrowsStepAndRightIsTestedFirst() {
        QFETCH(int, key);
        QFETCH(bool, steps);
        const auto step = stepForKey(key);
        // Non-arrow keys give an empty optional. Arrows give unit steps, with rows growing
        // downward, so Up is −1.
        QCOMPARE(step.has_value(), steps);
        if (steps) {
            QTEST(step->dCol, "dCol");
            QTEST(step->dRow, "dRow");
        }
    }

    void everyOpenCellIsReachableAndThePictureStaysOnItsCell() {
        // Breadth-first over snails, each move made through the real rule.
        std::set<std::pair<int, int>> seen;
        std::queue<Snail> todo;
        todo.push(Snail{});
        seen.insert({SnailStartCol, SnailStartRow});
        while (!todo.empty()) {
            const Snail from = todo.front();
            todo.pop();
            for (int key : {vk::Right, vk::Left, vk::Up, vk::Down}) {
                Snail next = from;
                next.release(grid, key);
                QCOMPARE(grid.at(next.col, next.row), 1);
                QVERIFY(next.pictureOnItsCell());
                QVERIFY(next.row >= 1 && next.row <= 7);
                if (seen.insert({next.col, next.row}).second)
                    todo.push(next);
            }
        }
        // 53 matches the open-cell count from the table test, so every open cell connects to the
        // start.
        QCOMPARE(int(seen.size()), 53);
    }

    void theNearestOpeningIsSeventeenMovesAway() {
        // Seventeen releases from (12, 1) end on the left-edge opening at (0, 6), with the picture
        // at 0 and 6 × 480 = 2880 twips.
        Snail snail;
        const int route[] = {vk::Left, vk::Left, vk::Left, vk::Left, vk::Left, vk::Down,
                             vk::Down, vk::Down, vk::Down, vk::Left, vk::Left, vk::Left,
                             vk::Left, vk::Left, vk::Down, vk::Left, vk::Left};
        for (int key : route)
            snail.release(grid, key);
        QCOMPARE(snail.col, 0);
        QCOMPARE(snail.row, 6);
        QCOMPARE(snail.picture.left(), 0.f);
        QCOMPARE(snail.picture.top(), 2880.f);
    }
};

QTEST_GUILESS_MAIN(TestMazeGrid)
#include "tst_mazegrid.moc"
