// The real game on Xvfb: Levels 2 and 3 move their snail on every key-down. The tests share one
// running game, each starting where the one before left it (the last one ends it): run them
// together, in order.
#include "runninggame.h"

class TestGameLevels23 : public QObject {
    Q_OBJECT

    RunningGame run;

    // Where the window shows `snail` within `reach` columns and `reachY` rows of `from`.
    QPoint find(XSession::Window window, const QImage &snail, QPoint from, int reach = 40,
                int reachY = -1) {
        if (reachY < 0)
            reachY = reach;
        const QImage seen = run.x.grab(window).convertToFormat(QImage::Format_RGB32);
        for (int dy = -reachY; dy <= reachY; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const QPoint at = from + QPoint(dx, dy);
                if (seen.copy(QRect(at, snail.size())) == snail)
                    return at;
            }
        return {-1, -1};
    }

private slots:
    void initTestCase() {
        START_GAME_AT_MENU(run);
        QVERIFY2(run.x.setAutoRepeat(250, 30), run.x.why());
    }

    void levelSnailsMoveOnKeyDownsAndKeepTheirPlaceAcrossMenu_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("accessKey");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("snail");
        QTest::addColumn<QPoint>("menuButton");
        QTest::newRow("level 2") << "Maze - Level 2" << int(XK_2) << QSize(458, 476)
                                 << QRect(344, 8, 20, 21) << QPoint(80, 452);
        QTest::newRow("level 3") << "Maze - Level 3" << int(XK_3) << QSize(498, 523)
                                 << QRect(424, 0, 20, 22) << QPoint(120, 492);
    }
    void levelSnailsMoveOnKeyDownsAndKeepTheirPlaceAcrossMenu() {
        QFETCH(QString, title);
        QFETCH(int, accessKey);
        QFETCH(QRect, snail);
        QFETCH(QPoint, menuButton);
        XSession &x = run.x;
        const XSession::Window level = run.open(accessKey, title);
        QVERIFY2(level, x.why());
        QTEST(x.clientSize(level), "client");
        // The snail as the window draws it, once painted: its yellow shell shows.
        QImage look;
        auto snailDrawn = [&] {
            look = x.grab(level, snail).convertToFormat(QImage::Format_RGB32);
            for (int row = 0; row < look.height(); ++row)
                for (int col = 0; col < look.width(); ++col)
                    if (look.pixel(col, row) == qRgb(255, 255, 0))
                        return true;
            return false;
        };
        QTRY_VERIFY(snailDrawn());

        // 15 key-downs are 150 twips: 10 pixels.
        for (int press = 0; press < 15; ++press)
            QVERIFY(x.keyClick(XK_Down));
        QTRY_COMPARE(find(level, look, snail.topLeft()), snail.topLeft() + QPoint(0, 10));
        for (int press = 0; press < 15; ++press)
            QVERIFY(x.keyClick(XK_Left));
        QTRY_COMPARE(find(level, look, snail.topLeft()), snail.topLeft() + QPoint(-10, 10));

        // A held key repeats: one press, and the snail glides on while the key is down (6
        // key-downs are 4 px).
        const QPoint before = find(level, look, snail.topLeft());
        QVERIFY(x.keyDown(XK_Right));
        QTRY_VERIFY_WITH_TIMEOUT(find(level, look, before, 60, 0).x() - before.x() >= 4,
                                 GameWaitMs);
        QVERIFY(x.keyUp(XK_Right));
        // The key-downs after the release come after every repeat: once they show, the snail
        // stands where the held key left it.
        for (int press = 0; press < 15; ++press)
            QVERIFY(x.keyClick(XK_Down));
        QTRY_COMPARE(find(level, look, before, 120, 12).y(), before.y() + 10);
        const QPoint after = find(level, look, before, 120, 12);
        QVERIFY2(after.x() - before.x() >= 4, qPrintable(QString::number(after.x() - before.x())));

        // Menu and back: the same window, the snail where it was.
        QVERIFY(x.click(level, menuButton.x(), menuButton.y()));
        QVERIFY(x.waitForActive(run.menu, GameWaitMs));
        QVERIFY(x.waitForUnmapped(level, GameWaitMs) >= 0);
        QVERIFY(x.keyClick(accessKey, Qt::AltModifier));
        QVERIFY(x.waitForActive(level, GameWaitMs));
        QTRY_COMPARE(find(level, look, after, 0), after);
        QVERIFY(x.click(level, menuButton.x(), menuButton.y()));
        QVERIFY(x.waitForActive(run.menu, GameWaitMs));
    }

    void exitOnALevelEndsTheGame() {
        XSession &x = run.x;
        const XSession::Window level = run.open(XK_2, QStringLiteral("Maze - Level 2"));
        QVERIFY2(level, x.why());
        QVERIFY(x.click(level, 280 + 56, 432 + 20));
        const auto exit = x.waitForExit(run.game, GameWaitMs);
        QVERIFY2(exit, "the game did not end");
        QCOMPARE(exit.status, QProcess::NormalExit);
        QCOMPARE(exit.code, 0);
    }
};

QTEST_GUILESS_MAIN(TestGameLevels23)
#include "tst_game_levels23.moc"
