// The real game on Xvfb: Level 1's snail steps one cell per real key release. The tests share one
// running game, each starting where the one before left the snail: run them together, in order.
#include "runninggame.h"

class TestGameLevel1 : public QObject {
    Q_OBJECT

    RunningGame run;
    XSession::Window level = 0;
    // What the snail's box shows of the picture: its left 33 columns, of which
    // the window's right edge cuts one more on column 12.
    QImage snail;

    // The cell on which the window shows the snail, or (-1, -1).
    QPoint snailCell() {
        const QImage window = run.x.grab(level).convertToFormat(QImage::Format_RGB32);
        for (int row = 1; row <= 7; ++row)
            for (int col = 0; col <= 12; ++col)
                if (window.copy(QRect(QPoint(32 * col, 32 * row), snail.size())) == snail)
                    return {col, row};
        return {-1, -1};
    }

    bool openLevel1() {
        level = run.open(XK_1, QStringLiteral("Maze - Level 1"));
        return level != 0;
    }

    // A move made after the key was let go: the game handles it after everything the held key
    // brought, so once it shows, a second move of the held key would have shown too.
    void moveThereAndBack(unsigned long there, QPoint via, unsigned long back, QPoint home) {
        QVERIFY(run.x.keyClick(there));
        QTRY_COMPARE(snailCell(), via);
        QVERIFY(run.x.keyClick(back));
        QTRY_COMPARE(snailCell(), home);
    }

private slots:
    void initTestCase() {
        snail = builtInPicture("snail-left.bmp").copy(0, 0, 32, 30);
        START_GAME_AT_MENU(run);
        QVERIFY2(run.x.setAutoRepeat(250, 30), run.x.why());
        QVERIFY2(openLevel1(), run.x.why());
        QCOMPARE(run.x.clientSize(level), QSize(416, 394));
        QTRY_COMPARE(snailCell(), QPoint(12, 1)); // once the window is painted
    }

    void aPressAndReleaseMovesOneCell() {
        QVERIFY(run.x.keyClick(XK_Left));
        QTRY_COMPARE(snailCell(), QPoint(11, 1));
    }

    void aHeldKeyMovesOnceWhenLetGo() {
        QVERIFY(run.x.keyDown(XK_Left));
        XSession::pause(700); // well past the repeat delay: about 15 repeats
        QCOMPARE(snailCell(), QPoint(11, 1));
        QVERIFY(run.x.keyUp(XK_Left));
        QTRY_COMPARE(snailCell(), QPoint(10, 1));
        // From (10, 1) Down is open; from (9, 1), where a second Left would have left the
        // snail, it is a wall.
        moveThereAndBack(XK_Down, {10, 2}, XK_Up, {10, 1});
    }

    void aHeldKeyMovesOnceAlsoOnABusyMachine() {
        CpuBurners burners;
        QVERIFY(burners.running() > 0);
        QVERIFY(run.x.holdKey(XK_Right, 900));
        QTRY_COMPARE(snailCell(), QPoint(11, 1));
        // From (11, 1) Left goes back to (10, 1); from (12, 1), after a second Right, it would
        // come to (11, 1).
        moveThereAndBack(XK_Left, {10, 1}, XK_Right, {11, 1});
    }

    void twoKeysLetGoOneAfterTheOtherAreTwoMovesInReleaseOrder() {
        // From (11, 1) Down meets a wall; after Left, from (10, 1), it is open.
        QVERIFY(run.x.keyDown(XK_Left));
        QVERIFY(run.x.keyDown(XK_Down));
        QVERIFY(run.x.keyUp(XK_Left));
        QVERIFY(run.x.keyUp(XK_Down));
        QTRY_COMPARE(snailCell(), QPoint(10, 2));
    }

    void arrowsStillMoveAfterTabbingAround() {
        for (int tab = 0; tab < 5; ++tab)
            QVERIFY(run.x.keyClick(XK_Tab));
        QVERIFY(run.x.keyClick(XK_Up));
        QTRY_COMPARE(snailCell(), QPoint(10, 1));
    }

    void closingLevelOneBringsTheMenuBackAndLevelOneStartsAfresh() {
        run.x.closeWindow(level);
        QVERIFY(run.x.waitForUnmapped(level, GameWaitMs) >= 0);
        QVERIFY(run.x.waitForActive(run.menu, GameWaitMs));
        QVERIFY2(openLevel1(), run.x.why());
        QTRY_COMPARE(snailCell(), QPoint(12, 1));
        QVERIFY(run.x.keyClick(XK_Left));
        QTRY_COMPARE(snailCell(), QPoint(11, 1));
    }
};

QTEST_GUILESS_MAIN(TestGameLevel1)
#include "tst_game_level1.moc"
