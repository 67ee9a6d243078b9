// The real game on Xvfb: the splash screen, the timed hand-over, About and Exit. Each test starts
// a game of its own.
#include "runninggame.h"

#include <optional>

class TestGameStart : public QObject {
    Q_OBJECT

private slots:
    // The splash's ticks and hand-over on real timers. What the splash shows before its first
    // tick, and the exact order of each tick's steps, are checked offscreen (tst_screens); how
    // close to 2500 ms the hand-over comes is the benchmark's to measure.
    void theSplashFlickersThenHandsOverToTheMenuNoSoonerThanTwoAndAHalfSeconds() {
        if (XSession::xvfbPath().isEmpty())
            QSKIP("Xvfb is not installed");
        RunningGame run;
        XSession &x = run.x;
        const qint64 launchedAtMs = x.elapsedMs(); // before the game's timers can start
        QVERIFY2(run.start(), x.why());
        QCOMPARE(x.clientSize(run.splash), QSize(565, 491));

        const QImage left = builtInPicture("snail-left.bmp");
        const QImage right = builtInPicture("snail-right.bmp");
        const QPoint leftPlaces[] = {{8, 192}, {104, 272}, {184, 352}};
        const QPoint rightPlaces[] = {{520, 192}, {440, 272}, {344, 352}};
        // One grab holds both sides at one moment: (snails on the left, on the right), or
        // nothing once the splash has gone or the menu has come (it may cover the splash).
        auto look = [&]() -> std::optional<QPair<int, int>> {
            const QImage window = x.grab(run.splash).convertToFormat(QImage::Format_RGB32);
            if (window.isNull() || !x.isViewable(run.splash) ||
                x.clients(QStringLiteral("Maze")).size() > 1)
                return std::nullopt;
            QPair<int, int> shown;
            for (QPoint at : leftPlaces)
                shown.first += window.copy(QRect(at, right.size())) == right;
            for (QPoint at : rightPlaces)
                shown.second += window.copy(QRect(at, left.size())) == left;
            return shown;
        };
        // From the first look with one snail on each side until the hand-over, every look shows
        // one on each side. (Before it the window may not be painted yet.) A grab can fall
        // between the parts of one repaint, which the server has all in hand a moment later: a
        // look that differs must differ again 50 ms on to count as wrong.
        int ticked = 0;
        for (auto shown = look(); shown; shown = look()) {
            if (*shown == qMakePair(1, 1)) {
                ++ticked;
            } else if (ticked > 0) {
                XSession::pause(50);
                const auto again = look();
                if (again && *again != qMakePair(1, 1))
                    QFAIL(qPrintable(QStringLiteral("%1 snails on the left, %2 on the right")
                                         .arg(again->first)
                                         .arg(again->second)));
            }
            XSession::pause(20);
        }
        QVERIFY2(ticked > 0, "no tick showed one snail on each side before the splash went");

        QVERIFY2(run.reachMenu(), x.why());
        QVERIFY2(run.menuMappedMs - launchedAtMs >= 2500,
                 qPrintable(QStringLiteral("the menu came %1 ms after the launch")
                                .arg(run.menuMappedMs - launchedAtMs)));
        QVERIFY(x.waitForUnmapped(run.splash, GameWaitMs) >= 0);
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
        QVERIFY(x.waitForUnmapped(run.menu, GameWaitMs) >= 0);
        QVERIFY(x.keyClick(XK_m, Qt::AltModifier));
        QVERIFY(x.waitForActive(run.menu, GameWaitMs)); // the same window, shown again
        QVERIFY(x.waitForUnmapped(about, GameWaitMs) >= 0);

        QVERIFY(x.click(run.menu, 232 + 56, 384 + 20)); // "&Exit"
        const auto exit = x.waitForExit(run.game, GameWaitMs);
        QVERIFY2(exit, "the game did not end");
        QCOMPARE(exit.status, QProcess::NormalExit);
        QCOMPARE(exit.code, 0);
    }

    void closingTheMenuEndsTheGame() {
        RunningGame run;
        START_GAME_AT_MENU(run);
        run.x.closeWindow(run.menu);
        const auto exit = run.x.waitForExit(run.game, GameWaitMs);
        QVERIFY2(exit, "the game did not end");
        QCOMPARE(exit.code, 0);
    }
};

QTEST_GUILESS_MAIN(TestGameStart)
#include "tst_game_start.moc"
