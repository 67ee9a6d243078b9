// The title picture as drawn by the build: its format, colours, corridor drawing, title lines and
// the places the splash screen and the level menu rely on.

#include "picturefile.h"

#include <QtTest>

#include <set>

namespace {

// Every edge is inclusive, because inCorridor and countOther test with <= on right and bottom. For
// example, {0, 190, 95, 190} is one row, 96 pixels wide.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

// The corridor drawing, piece by piece, each with the stretches its first or last rows differ by.
struct Piece {
    const char *name;
    // The union of these boxes is the piece. A piece needs two boxes when its first or last rows
    // differ: the left entry's row 190 ends at x 95, while rows 191..221 reach x 96.
    std::vector<Box> white;
};

// The function-local static is built on first use and lives for the whole run. The data function
// and inCorridor read the same vector, so row index i always names the same piece.
const std::vector<Piece> &corridorPieces() {
    static const std::vector<Piece> pieces = {
        {"left entry", {{0, 190, 95, 190}, {0, 191, 96, 221}}},
        {"left drop", {{65, 222, 96, 269}}},
        {"left crossing", {{65, 270, 208, 301}}},
        {"left outer leg", {{103, 302, 134, 489}}},
        {"left inner leg", {{177, 302, 208, 350}}},
        {"middle bar", {{177, 351, 388, 382}}},
        {"left stub", {{135, 422, 239, 453}}},
        {"right entry", {{471, 190, 581, 191}, {469, 192, 581, 221}}},
        {"right drop", {{469, 222, 500, 269}}},
        {"right crossing", {{357, 270, 500, 301}, {470, 302, 500, 302}}},
        {"right outer leg", {{438, 302, 469, 487}}},
        {"right inner leg", {{357, 302, 388, 350}}},
        {"right stub", {{335, 422, 437, 453}}},
    };
    return pieces;
}

// A linear search over every box of every piece, so overlapping boxes do no harm. It is called
// once per pixel below row 163.
bool inCorridor(int x, int y) {
    for (const Piece &piece : corridorPieces())
        for (const Box &box : piece.white)
            if (x >= box.left && x <= box.right && y >= box.top && y <= box.bottom)
                return true;
    return false;
}

// Greys are written by copying one byte into all three channels, as
// holdsBlackWhiteAndTheFifteenGreysOnly builds them.
constexpr Colour Black = 0x000000;
constexpr Colour White = 0xFFFFFF;

// Once the palette test passes, these are exactly the fifteen greys.
bool isGrey(Colour colour) {
    return colour != Black && colour != White;
}

// The low byte serves as brightness because a grey's three bytes are equal: 0x808080 gives 128,
// Black 0 and White 255.
int level(Colour colour) {
    return int(colour & 0xFF);
}

// 540 x 450 twips at 15 twips per pixel.
constexpr int SnailWidth = 36, SnailHeight = 30;
// 1695 x 615 and 2415 x 255 twips.
constexpr int ButtonWidth = 113, ButtonHeight = 41;
// 2415 / 15 = 161 and 255 / 15 = 17, just as 1695 / 15 = 113 and 615 / 15 = 41.
constexpr int CreditWidth = 161, CreditHeight = 17;

} // namespace

// This lets QTest data columns and QFETCH carry a Box. Qt requires it at global scope, outside the
// anonymous namespace.
Q_DECLARE_METATYPE(Box)

class TitlePictureTest : public QObject {
    Q_OBJECT

private:
    // Loaded once by initTestCase and only read by the tests. If loading fails, QtTest runs none
    // of them.
    Bitmap picture;

    // How many pixels of box are not of the given colour.
    int countOther(const Box &box, Colour colour) const {
        // The result is 0 exactly when the whole inclusive box has that colour. For example, {0,
        // 490, 581, 490} covers 582 pixels.
        int count = 0;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x)
                count += picture.at(x, y) != colour ? 1 : 0;
        return count;
    }

private slots:
    void initTestCase() {
        std::string error;
        // On failure, readBmp leaves its reason in error, which QVERIFY2 reports.
        const auto bitmap = readBmp(readBytes(PICTURES_DIR "/title.bmp"), error);
        QVERIFY2(bitmap, error.c_str());
        picture = *bitmap;
    }

    void isStoredAt582By491() {
        // So the last column is 581 and the last row 490, the edges the full-width boxes below
        // use.
        QCOMPARE(picture.width, 582);
        QCOMPARE(picture.height, 491);
    }

    void holdsBlackWhiteAndTheFifteenGreysOnly() {
        // The sets compare equal only if no expected colour is missing and none is extra.
        const std::set<Colour> used(picture.pixels.begin(), picture.pixels.end());
        std::set<Colour> expected = {Black, White};
        // 0x10 to 0xF0 in steps of 0x10 gives 15 greys. Multiplying by 0x010101 repeats the byte,
        // so 0x30 becomes 0x303030.
        for (int grey = 0x10; grey <= 0xF0; grey += 0x10)
            expected.insert(Colour(grey) * 0x010101);
        QCOMPARE(used, expected);
    }

    void drawsEveryCorridorPieceWhite_data() {
        QTest::addColumn<int>("piece");
        for (std::size_t i = 0; i < corridorPieces().size(); ++i)
            QTest::newRow(corridorPieces()[i].name) << int(i);
    }

    void drawsEveryCorridorPieceWhite() {
        QFETCH(int, piece);
        for (const Box &box : corridorPieces()[std::size_t(piece)].white)
            QCOMPARE(countOther(box, White), 0);
    }

    void leavesEverythingBelowTheTitleButThePiecesBlack() {
        int wrong = 0;
        // Row 164 is the first row below the second title line (126..163). A grey pixel here
        // counts as wrong too.
        for (int y = 164; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                wrong += picture.at(x, y) != (inCorridor(x, y) ? White : Black) ? 1 : 0;
        QCOMPARE(wrong, 0);
        // No piece reaches row 490: the outer legs end at rows 489 and 487.
        QCOMPARE(countOther({0, 490, 581, 490}, Black), 0);
    }

    void keepsTheTitleWithinItsTwoLineBoxes_data() {
        QTest::addColumn<Box>("box");
        // Both lines centre on column 283: 90 + 476 = 216 + 350 = 566.
        QTest::newRow("first line") << Box{90, 71, 476, 109};
        QTest::newRow("second line") << Box{216, 126, 350, 163};
    }

    void keepsTheTitleWithinItsTwoLineBoxes() {
        QFETCH(Box, box);
        // The ink of the band of rows around the line spans exactly the box.
        Box ink{picture.width, picture.height, -1, -1};
        int white = 0;
        // Five extra rows above and below, across the full width: ink spilling just outside the
        // box moves an edge and fails the test.
        for (int y = box.top - 5; y <= box.bottom + 5; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.at(x, y) != Black) {
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                           std::max(ink.bottom, y)};
                    // Greys widen the ink's edges but do not add to its weight.
                    white += picture.at(x, y) == White ? 1 : 0;
                }
        QCOMPARE(ink.left, box.left);
        QCOMPARE(ink.right, box.right);
        QCOMPARE(ink.top, box.top);
        QCOMPARE(ink.bottom, box.bottom);
        QCOMPARE((box.left + box.right) / 2, 283);
        QCOMPARE((box.left + box.right) % 2, 0);
        // Heavy letters: white fills well over a third of the line's box.
        const int area = (box.right - box.left + 1) * (box.bottom - box.top + 1);
        QVERIFY2(white * 3 > area, qPrintable(QString("%1 of %2 white").arg(white).arg(area)));
        // The slit: two black rows across the whole line, 10 rows below its top.
        QCOMPARE(countOther({0, box.top + 10, 581, box.top + 11}, Black), 0);
        // Ink on the rows just above and below shows the slit cuts through letters rather than
        // lying in an empty gap.
        QVERIFY(countOther({box.left, box.top + 9, box.right, box.top + 9}, Black) > 0);
        QVERIFY(countOther({box.left, box.top + 12, box.right, box.top + 12}, Black) > 0);
    }

    void keepsTheBandsAboveAndBelowTheTitleBlack() {
        // These are the rows above the first line (0..70), between the two lines (110..125), and
        // between the title and the corridor's top at 190.
        QCOMPARE(countOther({0, 0, 581, 70}, Black), 0);
        QCOMPARE(countOther({0, 110, 581, 125}, Black), 0);
        QCOMPARE(countOther({0, 164, 581, 189}, Black), 0);
    }

    void softensLetterEdgesOnlyWithGreysBetweenLighterAndDarker() {
        int greys = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const Colour colour = picture.at(x, y);
                if (!isGrey(colour))
                    continue;
                ++greys;
                // Only rows are restricted. A grey may lie at any column of the title's rows.
                const bool inTitle = (y >= 71 && y <= 109) || (y >= 126 && y <= 163);
                QVERIFY2(inTitle, qPrintable(QString("grey at %1,%2").arg(x).arg(y)));
                bool lighter = false, darker = false;
                const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto &step : steps) {
                    const int nx = x + step[0], ny = y + step[1];
                    const bool inside =
                        nx >= 0 && ny >= 0 && nx < picture.width && ny < picture.height;
                    // A neighbour outside the picture counts as level 0, like black. A 0x80 pixel
                    // between white and black passes; one surrounded only by white fails.
                    const int other = inside ? level(picture.at(nx, ny)) : 0;
                    lighter = lighter || other > level(colour);
                    darker = darker || other < level(colour);
                }
                QVERIFY2(lighter && darker, qPrintable(QString("grey at %1,%2").arg(x).arg(y)));
            }
        // Without greys, the loop would pass without checking anything.
        QVERIFY(greys > 0);
    }

    void placesEverySplashSnailOnWhite_data() {
        QTest::addColumn<Box>("place");
        // Image1(0..2) and Image2(0..2) of the splash screen, in pixels.
        const int places[6][2] = {{8, 192},   {104, 272}, {184, 352},
                                  {520, 192}, {440, 272}, {344, 352}};
        const char *names[6] = {"right-facing 0", "right-facing 1", "right-facing 2",
                                "left-facing 0",  "left-facing 1",  "left-facing 2"};
        for (int i = 0; i < 6; ++i)
            QTest::newRow(names[i])
                << Box{places[i][0], places[i][1], places[i][0] + SnailWidth - 1,
                       places[i][1] + SnailHeight - 1};
    }

    void placesEverySplashSnailOnWhite() {
        QFETCH(Box, place);
        QCOMPARE(countOther(place, White), 0);
    }

    void keepsTheMenuButtonsAndCreditLinesOverBlack_data() {
        QTest::addColumn<Box>("place");
        auto button = [](int left, int top) {
            return Box{left, top, left + ButtonWidth - 1, top + ButtonHeight - 1};
        };
        auto credit = [](int left, int top) {
            return Box{left, top, left + CreditWidth - 1, top + CreditHeight - 1};
        };
        QTest::newRow("Level 1") << button(128, 192);
        QTest::newRow("Level 2") << button(328, 192);
        QTest::newRow("Level 3") << button(232, 248);
        QTest::newRow("About") << button(232, 304);
        // The Exit button's bottom 3 rows cross the inner ends of the stubs.
        Box exitAboveStubs = button(232, 384);
        // Exit spans rows 384..424, so removing 3 ends it at 421, just above the stubs' first row,
        // 422.
        exitAboveStubs.bottom -= 3;
        QTest::newRow("Exit above its bottom 3 rows") << exitAboveStubs;
        // Rows 472..488 run between the outer legs, which end at columns 134 and start at 438.
        QTest::newRow("splash credit line") << credit(208, 472);
        QTest::newRow("menu credit line") << credit(200, 472);
    }

    void keepsTheMenuButtonsAndCreditLinesOverBlack() {
        QFETCH(Box, place);
        QCOMPARE(countOther(place, Black), 0);
    }

    void letsOnlyTheExitButtonsBottomRowsCrossTheStubs() {
        // Exit's last three rows, 422..424, across columns 232..344.
        const Box bottomRows{232, 422, 232 + ButtonWidth - 1, 424};
        QVERIFY(countOther(bottomRows, Black) > 0);
        for (int x = bottomRows.left; x <= bottomRows.right; ++x)
            QCOMPARE(picture.at(x, 422) == White, x <= 239 || x >= 335);
    }
};

// Main runs without a GUI application. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TitlePictureTest)
#include "tst_titlepicture.moc"
