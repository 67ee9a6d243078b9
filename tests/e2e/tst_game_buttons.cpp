// The real game on Xvfb: Return, the keypad's Enter and Space press the focused button, and a
// held one presses it once. The tests share one running game, each starting where the one before
// left it: run them together, in order.
#include "runninggame.h"

class TestGameButtons : public QObject {
    Q_OBJECT

    RunningGame run;

    // Waits until the window of that title, other than the menu, has the keyboard.
    XSession::Window screen(const QString &title) {
        const auto mapped = run.x.waitForMapped(title, GameWaitMs);
        return mapped && run.x.waitForActive(mapped.window, GameWaitMs) ? mapped.window : 0;
    }

    bool backAtTheMenu(XSession::Window from) {
        return run.x.waitForActive(run.menu, GameWaitMs) &&
               run.x.waitForUnmapped(from, GameWaitMs) >= 0;
    }

private slots:
    void initTestCase() {
        START_GAME_AT_MENU(run);
        QVERIFY2(run.x.setAutoRepeat(250, 30), run.x.why());
    }

    void returnOnTheFreshMenuOpensLevelOne() {
        QVERIFY(run.x.keyClick(XK_Return));
        const XSession::Window level = screen(QStringLiteral("Maze - Level 1"));
        QVERIFY2(level, run.x.why());
        run.x.closeWindow(level); // Level 1's only way back; the menu keeps its focus
        QVERIFY2(backAtTheMenu(level), run.x.why());
    }

    void twoTabsThenReturnOpenLevelThreeAndReturnThereGoesBack() {
        QVERIFY(run.x.keyClick(XK_Tab));
        QVERIFY(run.x.keyClick(XK_Tab));
        QVERIFY(run.x.keyClick(XK_Return));
        const XSession::Window level = screen(QStringLiteral("Maze - Level 3"));
        QVERIFY2(level, run.x.why());
        QVERIFY(run.x.keyClick(XK_Return)); // the focus is on "Menu"
        QVERIFY2(backAtTheMenu(level), run.x.why());
    }

    void returnOnLevelTwosMenuButtonGoesBack() {
        const XSession::Window level = run.open(XK_2, QStringLiteral("Maze - Level 2"));
        QVERIFY2(level, run.x.why());
        QVERIFY(run.x.keyClick(XK_Return));
        QVERIFY2(backAtTheMenu(level), run.x.why());
    }

    void keypadEnterOnAboutGoesBack() {
        const XSession::Window about = run.open(XK_a, QStringLiteral("Maze - About"));
        QVERIFY2(about, run.x.why());
        QVERIFY(run.x.keyClick(XK_KP_Enter));
        QVERIFY2(backAtTheMenu(about), run.x.why());
    }

    // Held on About well past the repeat delay, the key brings the menu back once, when let go,
    // and runs on into nothing: the next access key still finds the menu.
    void aHeldKeyOnAboutStopsAtTheMenu_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(XK_Return);
        QTest::newRow("keypad Enter") << int(XK_KP_Enter);
        QTest::newRow("Space") << int(XK_space);
    }
    void aHeldKeyOnAboutStopsAtTheMenu() {
        QFETCH(int, key);
        const XSession::Window about = run.open(XK_a, QStringLiteral("Maze - About"));
        QVERIFY2(about, run.x.why());
        QVERIFY(run.x.keyDown(key));
        XSession::pause(700); // about 15 repeats
        QVERIFY(run.x.isViewable(about));
        QVERIFY(run.x.keyUp(key));
        QVERIFY2(backAtTheMenu(about), run.x.why());
        // Alt+A comes after every event of the held key: if any had opened a level, the key
        // would find that level and About would not open.
        QVERIFY2(run.open(XK_a, QStringLiteral("Maze - About")) == about, run.x.why());
        QVERIFY(run.x.keyClick(XK_m, Qt::AltModifier));
        QVERIFY2(backAtTheMenu(about), run.x.why());
        for (const char *level : {"Maze - Level 1", "Maze - Level 2", "Maze - Level 3"})
            QVERIFY2(run.x.findWindow(QString::fromLatin1(level)) == 0, level);
    }
};

QTEST_GUILESS_MAIN(TestGameButtons)
#include "tst_game_buttons.moc"
