// The real game on Xvfb: the splash screen, the timed hand-over, About and Exit.
#include "game.h"

class TestGameStart : public QObject {
    Q_OBJECT

private slots:
    void theSplashHandsOverToTheMenuAfterTwoAndAHalfSeconds() {
        if (XSession::xvfbPath().isEmpty())
            QSKIP("Xvfb is not installed");
        RunningGame run;
        QVERIFY2(run.start(), run.x.why());
        XSession &x = run.x;
        QCOMPARE(x.clientSize(run.splash), QSize(565, 491));

        // Until the first tick the three left-facing snails stand on the right
        // and none on the left, where the corridors show white.
        const QImage left = builtInPicture("snail-left.bmp");
        const QImage right = builtInPicture("snail-right.bmp");
        const QPoint leftPlaces[] = {{8, 192}, {104, 272}, {184, 352}};
        const QPoint rightPlaces[] = {{520, 192}, {440, 272}, {344, 352}};
        // One grab holds both sides at one moment: (snails on the left, on the right).
        auto look = [&] {
            const QImage window = x.grab(run.splash).convertToFormat(QImage::Format_RGB32);
            QPair<int, int> shown;
            for (QPoint at : leftPlaces)
                shown.first += window.copy(QRect(at, right.size())) == right;
            for (QPoint at : rightPlaces)
                shown.second += window.copy(QRect(at, left.size())) == left;
            return shown;
        };
        // The first painted look, if it comes before the first tick is due.
        QPair<int, int> first;
        while (first == qMakePair(0, 0) && x.elapsedMs() - run.splashMappedMs < 150)
            first = look();
        if (first != qMakePair(0, 0))
            QCOMPARE(first, qMakePair(0, 3));
        else
            qWarning("the window was painted too late to see the start; skipped");
        // After each tick exactly one snail on each side. A grab can fall between
        // the two halves of a repaint, so a look that differs is taken again.
        QTRY_VERIFY_WITH_TIMEOUT(look() == qMakePair(1, 1), 1000);
        for (int lookAt = 0; lookAt < 8; ++lookAt) {
            XSession::pause(130);
            QPair<int, int> shown = look();
            if (shown != qMakePair(1, 1))
                shown = look();
            QCOMPARE(shown, qMakePair(1, 1));
        }

        QVERIFY2(run.reachMenu(), x.why());
        const qint64 handOver = run.menuMappedMs - run.splashMappedMs;
        QVERIFY2(handOver > 2350 && handOver < 2750, qPrintable(QString::number(handOver)));
        QVERIFY(x.waitForUnmapped(run.splash, 2000) >= 0);
        QCOMPARE(x.clientSize(run.menu), QSize(581, 490));
        // The splash never comes back.
        XSession::pause(400);
        QVERIFY(!x.isViewable(run.splash));
    }

    void aboutAndBackReturnToTheSameMenuAndExitEndsTheGame() {
        RunningGame run;
        START_GAME_AT_MENU(run);
        XSession &x = run.x;
        const XSession::Window about = run.open(XK_a, QStringLiteral("Maze - About"));
        QVERIFY2(about, x.why());
        QVERIFY(x.waitForUnmapped(run.menu, 2000) >= 0);
        QVERIFY(x.keyClick(XK_m, Qt::AltModifier));
        QVERIFY(x.waitForActive(run.menu, 3000)); // the same window, shown again
        QVERIFY(x.waitForUnmapped(about, 2000) >= 0);

        QVERIFY(x.click(run.menu, 232 + 56, 384 + 20)); // "&Exit"
        const auto exit = x.waitForExit(run.game, 5000);
        QVERIFY2(exit, "the game did not end");
        QCOMPARE(exit.status, QProcess::NormalExit);
        QCOMPARE(exit.code, 0);
    }

    void closingTheMenuEndsTheGame() {
        RunningGame run;
        START_GAME_AT_MENU(run);
        run.x.closeWindow(run.menu);
        const auto exit = run.x.waitForExit(run.game, 5000);
        QVERIFY2(exit, "the game did not end");
        QCOMPARE(exit.code, 0);
    }
};

QTEST_GUILESS_MAIN(TestGameStart)
#include "tst_game_start.moc"
