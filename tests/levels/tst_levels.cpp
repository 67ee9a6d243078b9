// The three level screens offscreen: Level 1's squares, snail box and key
// releases; Levels 2 and 3's free move, focus and drawing order.
#include "elements.h"
#include "maze1.h"
#include "mazegrid.h"
#include "offscreengame.h"
#include "pictures.h"

#include <QPushButton>
#include <QtTest/qtestkeyboard.h>

// Injects a key event through the platform's real route, with the auto-repeat
// flag that QTest never sets.
static void sendRepeat(Form &form, QEvent::Type type, Qt::Key key) {
    // There are no modifiers and no text, so only the key and the repeat flag matter to the
    // handlers.
    qt_handleKeyEvent(form.windowHandle(), type, key, Qt::NoModifier, QString(), true);
}

static PlacedElement *snailOf(Form &form) {
    // Level 1 names its snail picSnail, while Levels 2 and 3 name theirs Image1.
    const char *name = form.name() == "frmMaze1" ? "picSnail" : "Image1";
    return form.element<PlacedElement>(QString::fromLatin1(name));
}

class TestLevels : public QObject {
    Q_OBJECT

    std::unique_ptr<OffscreenGame> game;

    // The static cast relies on frmMaze1 being a Maze1Form; the tests then read its grid and snail
    // cell directly.
    Maze1Form &level1() { return static_cast<Maze1Form &>(game->open("frmMaze1")); }

private slots:
    void initTestCase() { configureApplication(*qApp); }
    void init() {
        game = std::make_unique<OffscreenGame>();
        // Every test starts with frmLevel open; the round-trip tests below switch back to it.
        game->open("frmLevel");
    }
    void cleanup() { game.reset(); }

    void levelOneHasAWallSquareOnEveryWallCellOfRowsZeroToEight() {
        Maze1Form &form = level1();
        QList<PictureBoxElement *> squares = form.findChildren<PictureBoxElement *>();
        // The snail is itself a PictureBoxElement and must not be counted as a square.
        squares.removeOne(form.element<PictureBoxElement>("picSnail"));
        QCOMPARE(squares.size(), 64);
        int onCell[MazeGrid::Columns][MazeGrid::Rows] = {};
        for (PictureBoxElement *square : squares) {
            QVERIFY(square->objectName().startsWith("Picture"));
            // Squares are 33 pixels on a 32-pixel pitch, so neighbours overlap by one pixel and
            // adjacent walls join without a gap.
            QCOMPARE(square->size(), QSize(33, 33));
            const int col = square->x() / 32, row = square->y() / 32;
            QCOMPARE(square->pos(), QPoint(col * 32, row * 32));
            ++onCell[col][row];
        }
        for (int col = 0; col < MazeGrid::Columns; ++col)
            for (int row = 0; row < MazeGrid::Rows; ++row) {
                // A wall cell holds 0. Only rows 0 to 8 get squares, each wall cell exactly one,
                // and row 9 gets none.
                const bool wanted = row <= 8 && form.mazeGrid.at(col, row) == 0;
                QCOMPARE(onCell[col][row], wanted ? 1 : 0);
            }
        // Square names do not follow cell order. Picture2 is column 2 row 0, Picture84 the cell
        // just below it, and Picture97 column 5 row 2.
        QCOMPARE(form.element("Picture2")->pos(), QPoint(64, 0));
        QCOMPARE(form.element("Picture84")->pos(), QPoint(64, 32));
        QCOMPARE(form.element("Picture97")->pos(), QPoint(160, 64));
    }

    void levelOneLoadsItsTableAndSnailBeforeItShows() {
        Maze1Form &form = level1();
        // The start cell (12, 1) is open, and its picture stands at 12 × 480 = 5760 and 1 × 480 =
        // 480 twips. Row 9 is wall all the way across.
        QCOMPARE(form.snailCol, 12);
        QCOMPARE(form.snailRow, 1);
        QCOMPARE(form.mazeGrid.at(12, 1), 1);
        for (int col = 0; col < MazeGrid::Columns; ++col)
            QCOMPARE(form.mazeGrid.at(col, 9), 0);
        QCOMPARE(snailOf(form)->left(), 5760.f);
        QCOMPARE(snailOf(form)->top(), 480.f);
    }

    void levelOneTabsFromPictureTwoThroughTheSquaresToTheSnail() {
        Maze1Form &form = level1();
        QCOMPARE(form.focusWidget()->objectName(), QString("Picture2"));
        QStringList seen;
        // The 65 stops are the 64 squares plus the snail. The names are all distinct, and the 65th
        // Tab wraps back to Picture2, so the order is one cycle through every square and the
        // snail.
        for (int tab = 0; tab < 65; ++tab) {
            seen << form.focusWidget()->objectName();
            press(form, Qt::Key_Tab);
        }
        QCOMPARE(seen.size(), 65);
        QCOMPARE(seen.at(64), QString("picSnail"));
        QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), 65);
        QCOMPARE(form.focusWidget()->objectName(), QString("Picture2"));
    }

    void levelOneSnailBoxShowsThePictureCutWithBackgroundBelow() {
        Maze1Form &form = level1();
        const QImage box =
            form.element("picSnail")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage snail = picture(Picture::SnailLeft).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(box.size(), QSize(33, 33));
        // The top 30 rows of the 33-pixel box are the left-facing snail picture's first 33
        // columns. The three rows below show the SystemMenuText colour.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 33; ++x)
                QCOMPARE(box.pixel(x, y), snail.pixel(x, y));
        const QRgb background = toColor(SystemMenuText).rgb();
        for (int y = 30; y < 33; ++y)
            for (int x = 0; x < 33; ++x)
                QCOMPARE(box.pixel(x, y), background);
    }

    void levelOneStepsOnReleaseWhereverTheFocusIs_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("first square") << "Picture2";
        QTest::newRow("a square in the middle") << "Picture57";
        QTest::newRow("the snail") << "picSnail";
    }
    void levelOneStepsOnReleaseWhereverTheFocusIs() {
        QFETCH(QString, focus);
        Maze1Form &form = level1();
        // Clicking gives the chosen element focus, to show that stepping does not depend on which
        // child receives the keys.
        QTest::mouseClick(form.element(focus), Qt::LeftButton);
        QCOMPARE(form.focusWidget()->objectName(), focus);
        QTest::keyPress(form.windowHandle(), Qt::Key_Left);
        QCOMPARE(form.snailCol, 12); // a press alone moves nothing
        // The step happens on release. The cell goes from column 12 to 11, and the picture's left
        // becomes 11 × 480 = 5280 twips. At 15 twips a pixel that is x 352, and top 480 twips is y
        // 32.
        QTest::keyRelease(form.windowHandle(), Qt::Key_Left);
        QCOMPARE(form.snailCol, 11);
        QCOMPARE(snailOf(form)->left(), 5280.f);
        QCOMPARE(snailOf(form)->pos(), QPoint(352, 32));
        // Modifiers held with the arrow do not stop the step. The keys that follow are not arrows
        // and move nothing.
        press(form, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(form.snailCol, 10);
        for (Qt::Key other : {Qt::Key_A, Qt::Key_1, Qt::Key_Space, Qt::Key_Return, Qt::Key_F1})
            press(form, other);
        QCOMPARE(form.snailCol, 10);
        QCOMPARE(form.snailRow, 1);
    }

    void levelOneIgnoresTheRepeatsOfAHeldKey() {
        Maze1Form &form = level1();
        QTest::keyPress(form.windowHandle(), Qt::Key_Left);
        for (int repeat = 0; repeat < 5; ++repeat) {
            // Auto-repeat arrives as release-press pairs carrying the repeat flag. These releases
            // must not step, or a held key would walk several cells.
            sendRepeat(form, QEvent::KeyRelease, Qt::Key_Left);
            sendRepeat(form, QEvent::KeyPress, Qt::Key_Left);
        }
        QCOMPARE(form.snailCol, 12);
        QTest::keyRelease(form.windowHandle(), Qt::Key_Left);
        QCOMPARE(form.snailCol, 11);
    }

    void levelOneWalksToTheNearestOpeningThroughItsWindow() {
        Maze1Form &form = level1();
        // The first 17 keys walk from (12, 1) to the left-edge opening at (0, 6).
        const Qt::Key route[] = {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
                                 Qt::Key_Left, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                 Qt::Key_Down, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
                                 Qt::Key_Left, Qt::Key_Left, Qt::Key_Down, Qt::Key_Left,
                                 Qt::Key_Left, Qt::Key_Left, Qt::Key_Up};
        for (Qt::Key key : route)
            press(form, key);
        // The last two: Left out of the table and Up into a wall change nothing.
        QCOMPARE(form.snailCol, 0);
        QCOMPARE(form.snailRow, 6);
        QCOMPARE(snailOf(form)->left(), 0.f);
        // Row 6 gives 6 × 480 = 2880 twips, which is 192 pixels, and column 0 gives left 0.
        QCOMPARE(snailOf(form)->top(), 2880.f);
        QCOMPARE(snailOf(form)->pos(), QPoint(0, 192));
    }

    void levelOneKeepsItsSnailWhileLoadedAndStartsAfreshWhenReloaded() {
        Maze1Form *form = &level1();
        press(*form, Qt::Key_Left);
        // Switching away and back keeps the same loaded form, so its state survives. Closing it
        // unloads it, and opening it again builds a new instance on the start cell.
        game->forms.switchTo(*form, "frmLevel");
        game->forms.switchTo(*game->forms.find("frmLevel"), "frmMaze1");
        QCOMPARE(game->forms.find("frmMaze1"), form);
        QCOMPARE(form->snailCol, 11); // the load handler did not run again
        form->close();
        QVERIFY(!game->forms.find("frmMaze1"));
        form = &level1();
        QCOMPARE(form->snailCol, 12);
        QCOMPARE(snailOf(*form)->left(), 5760.f);
    }

    void freeMoveLevelsStartWithTheFocusOnMenu_data() {
        QTest::addColumn<QString>("level");
        QTest::newRow("level 2") << "frmMaze2";
        QTest::newRow("level 3") << "frmMaze3";
    }
    void freeMoveLevelsStartWithTheFocusOnMenu() {
        QFETCH(QString, level);
        Form &form = game->open(level);
        // Both free-move levels give cmdMenu the initial focus.
        QCOMPARE(form.focusWidget()->objectName(), QString("cmdMenu"));
    }

    void freeMoveLevelsMoveOnEveryKeyDownWhicheverButtonHasFocus_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QPointF>("start");
        QTest::newRow("level 2") << "frmMaze2" << QPointF(5160, 120);
        QTest::newRow("level 3") << "frmMaze3" << QPointF(6360, 0);
    }
    void freeMoveLevelsMoveOnEveryKeyDownWhicheverButtonHasFocus() {
        QFETCH(QString, level);
        QFETCH(QPointF, start);
        Form &form = game->open(level);
        PlacedElement *snail = snailOf(form);
        // The comparison is done in float, the type left and top use, so start plus offset is
        // rounded the same way as the snail's stored position.
        auto at = [&](double dx, double dy) {
            return snail->left() == float(start.x() + dx) && snail->top() == float(start.y() + dy);
        };
        press(form, Qt::Key_Down);
        QVERIFY(at(0, 10));
        // A held key: the press, then auto-repeated presses, each moves.
        QTest::keyPress(form.windowHandle(), Qt::Key_Down);
        // The first keyPress moves 10 and the repeated release moves nothing. The repeated press
        // moves another 10 and the final release nothing, giving +30 in all.
        sendRepeat(form, QEvent::KeyRelease, Qt::Key_Down);
        sendRepeat(form, QEvent::KeyPress, Qt::Key_Down);
        QTest::keyRelease(form.windowHandle(), Qt::Key_Down);
        QVERIFY(at(0, 30));
        // Holding Shift does not stop the step.
        press(form, Qt::Key_Left, Qt::ShiftModifier);
        QVERIFY(at(-10, 30));
        // Moving focus to another button must not change how the arrows are handled.
        form.element("cmdExit")->setFocus();
        press(form, Qt::Key_Right);
        QVERIFY(at(0, 30));
        // The arrows steer the snail only; they do not also move the focus.
        press(form, Qt::Key_Left);
        press(form, Qt::Key_Right);
        QCOMPARE(form.focusWidget()->objectName(), QString("cmdExit"));
        press(form, Qt::Key_A);
        // Neither a letter nor Tab moves the snail.
        press(form, Qt::Key_Tab);
        QVERIFY(at(0, 30));
        // 15 presses are 150 twips, 10 pixels.
        const QPoint before = snail->pos();
        for (int i = 0; i < 15; ++i)
            press(form, Qt::Key_Right);
        QCOMPARE(snail->pos(), before + QPoint(10, 0));
    }

    void freeMoveLevelsKeepTheSnailAcrossMenuAndBack() {
        Form &form = game->open("frmMaze2");
        // Seven steps of 10 from Level 2's top of 120 give 190, which is checked after the round
        // trip through the menu.
        for (int i = 0; i < 7; ++i)
            press(form, Qt::Key_Down);
        QTest::mouseClick(form.element("cmdMenu"), Qt::LeftButton);
        // cmdMenu brings up frmLevel, and cmdLevel2 returns to the very same form object rather
        // than a new one.
        QCOMPARE(game->current()->name(), QString("frmLevel"));
        QTest::mouseClick(game->current()->element("cmdLevel2"), Qt::LeftButton);
        QCOMPARE(game->current(), &form);
        QCOMPARE(snailOf(form)->top(), 190.f);
    }

    void theSnailIsDrawnUnderTheLineAndTheLabels() {
        Form &form = game->open("frmMaze2");
        PlacedElement *snail = snailOf(form);
        // Top 5760 − 150 twips is pixel row 384 − 10, and left 600 twips is x 40. So the line at
        // pixel row 384 crosses the snail over x 40 to 59.
        snail->move(600, 5760 - 150); // its middle on the line, over Label1 below
        const QImage pixels = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int x = 40; x < 60; ++x)
            QCOMPARE(pixels.pixel(x, 384), qRgb(255, 255, 255)); // the line
        // Top 6120 twips is pixel row 408, the first of the rows checked for snail colours.
        snail->move(600, 6120);
        const QImage over = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Label1's box is opaque black where it has no text; the snail's
        // yellow shell and blue body must not show through.
        int snailColours = 0;
        for (int y = 408; y < 425; ++y)
            for (int x = 40; x < 60; ++x)
                snailColours += over.pixel(x, y) == qRgb(255, 255, 0) ||
                                over.pixel(x, y) == qRgb(128, 128, 255);
        QCOMPARE(snailColours, 0);
    }

    void levelThreeShowsItsMazeEightRowsUp() {
        Form &form = game->open("frmMaze3");
        // Level 3's maze picture is drawn eight pixel rows higher, so window row 0 shows picture
        // row 8.
        const QImage pixels = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage maze = picture(Picture::Maze3).convertToFormat(QImage::Format_RGB32);
        for (int x = 0; x < 420; ++x) // left of the snail: the picture's row 8
            QCOMPARE(pixels.pixel(x, 0), maze.pixel(x, 8));
        QCOMPARE(pixels.pixel(110, 0), qRgb(255, 255, 255));
        QCOMPARE(pixels.pixel(50, 0), qRgb(0, 0, 0));
    }
};

QTEST_MAIN(TestLevels)
#include "tst_levels.moc"
