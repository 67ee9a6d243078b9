// The harness's own test: drives the small fixture window (fixture/main.cpp) the way the game's
// end-to-end tests drive the game.
#include "xsession.h"

#include <QtTest>

#include <cerrno>
#include <csignal>

namespace {

const QString FixtureTitle = QStringLiteral("Harness Fixture");
const QRect ButtonRect(20, 20, 100, 30);
const QRect BlockRect(140, 60, 80, 40);
const QRgb BlockColour = qRgb(0x20, 0x80, 0xc0);
constexpr int HiddenMs = 300; // how long the fixture hides on H
constexpr int WaitMs = 5000;

struct Fixture {
    QProcess *program = nullptr;
    XSession::Window window = 0;
    qint64 launchedAtMs = -1;
    qint64 mappedAtMs = -1;
    explicit operator bool() const { return window != 0; }
};

// Launches the fixture and waits until its window is viewable and active; x.why() tells why not.
Fixture showFixture(XSession &x, const QString &title = FixtureTitle) {
    Fixture fixture;
    fixture.launchedAtMs = x.elapsedMs();
    fixture.program = x.isUp() ? x.launch(QStringLiteral(FIXTURE_PROGRAM), {title}) : nullptr;
    if (!fixture.program)
        return fixture;
    const XSession::Mapped mapped = x.waitForMapped(title, WaitMs);
    if (mapped && x.waitForActive(mapped.window, WaitMs)) {
        fixture.window = mapped.window;
        fixture.mappedAtMs = mapped.atMs;
    }
    return fixture;
}

bool processGone(qint64 pid) {
    return kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

} // namespace

class HarnessTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aLaunchedWindowIsFoundByTitleAndBecomesActive();
    void twoSessionsLiveSideBySideWithoutSeeingEachOther();
    void keysReachTheActiveWindow_data();
    void keysReachTheActiveWindow();
    void aHeldKeyRepeatsAtTheSetRate_data();
    void aHeldKeyRepeatsAtTheSetRate();
    void aClickOnTheButtonIsReceived();
    void pixelsShowTheBlockExactlyWhereItWasPlaced();
    void aHiddenWindowIsSeenGoneAndBackInOrder_data();
    void aHiddenWindowIsSeenGoneAndBackInOrder();
    void closeWindowMakesTheProgramExit();
    void failedWaitsGiveUpInTimeWithAReason();
    void destroyingTheSessionLeavesNothingBehind();
};

void HarnessTest::initTestCase() {
    if (XSession::xvfbPath().isEmpty())
        QSKIP("Xvfb is not installed (Debian package xvfb): end-to-end tests cannot run");
}

void HarnessTest::aLaunchedWindowIsFoundByTitleAndBecomesActive() {
    XSession x;
    const Fixture fixture = showFixture(x);
    QVERIFY2(fixture, x.why());

    QCOMPARE(x.findWindow(FixtureTitle), fixture.window);
    QCOMPARE(x.clients(FixtureTitle), QList<XSession::Window>{fixture.window});
    QCOMPARE(x.title(fixture.window), FixtureTitle);
    QCOMPARE(x.clientSize(fixture.window), QSize(320, 200));
    QVERIFY(fixture.mappedAtMs > fixture.launchedAtMs);
    qInfo("fixture mapped %lld ms after launch", fixture.mappedAtMs - fixture.launchedAtMs);
}

void HarnessTest::twoSessionsLiveSideBySideWithoutSeeingEachOther() {
    XSession first;
    XSession second;
    QVERIFY2(first.isUp(), first.why());
    QVERIFY2(second.isUp(), second.why());
    QVERIFY(first.displayName() != second.displayName());

    const Fixture inFirst = showFixture(first);
    QVERIFY2(inFirst, first.why());
    QCOMPARE(second.clients(FixtureTitle).size(), 0);
    const Fixture inSecond = showFixture(second);
    QVERIFY2(inSecond, second.why());
    QCOMPARE(first.clients(FixtureTitle).size(), 1);

    QVERIFY2(first.keyClick(XK_a), first.why());
    QVERIFY2(first.waitForOutput(inFirst.program, "press A\n", WaitMs), first.why());
    first.closeWindow(inFirst.window);
    QVERIFY2(first.waitForExit(inFirst.program, WaitMs), first.why());
    QVERIFY(!second.output(inSecond.program).contains("press A"));
    QCOMPARE(inSecond.program->state(), QProcess::Running);
    QVERIFY(second.isViewable(inSecond.window));
}

void HarnessTest::keysReachTheActiveWindow_data() {
    QTest::addColumn<unsigned long>("keysym");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QByteArray>("printed");

    QTest::newRow("a letter arrives pressed and released")
        << (unsigned long)XK_a << Qt::KeyboardModifiers() << QByteArray("press A\nrelease A\n");
    QTest::newRow("an arrow key arrives as itself")
        << (unsigned long)XK_Left << Qt::KeyboardModifiers() << QByteArray("press Left\n");
    QTest::newRow("Shift is held around the key")
        << (unsigned long)XK_a << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << QByteArray("press Shift+A\nrelease Shift+A\n");
    QTest::newRow("Alt and the mnemonic click the button")
        << (unsigned long)XK_p << Qt::KeyboardModifiers(Qt::AltModifier) << QByteArray("clicked\n");
}

void HarnessTest::keysReachTheActiveWindow() {
    QFETCH(unsigned long, keysym);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QByteArray, printed);
    XSession x;
    const Fixture fixture = showFixture(x);
    QVERIFY2(fixture, x.why());

    QVERIFY2(x.keyClick(keysym, modifiers), x.why());
    QVERIFY2(x.waitForOutput(fixture.program, printed, WaitMs), x.why());
}

void HarnessTest::aHeldKeyRepeatsAtTheSetRate_data() {
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<bool>("underLoad");
    QTest::addColumn<bool>("repeats");

    // A key that repeats is held until the fixture has seen three repeats; one that must not is
    // held 600 ms, far short of its delay.
    QTest::newRow("repeats every 40 ms after 200 ms") << 200 << 40 << false << true;
    QTest::newRow("repeats with every core busy") << 200 << 40 << true << true;
    QTest::newRow("no repeat before a 5000 ms delay") << 5000 << 40 << false << false;
}

// Load can only delay the server's repeats, never bring them forward or add any: the first repeat
// comes at least the delay after the press, and no more presses come than the longest time the
// key can have been down allows. Both bounds hold on any machine, however busy.
void HarnessTest::aHeldKeyRepeatsAtTheSetRate() {
    QFETCH(int, delayMs);
    QFETCH(int, intervalMs);
    QFETCH(bool, underLoad);
    QFETCH(bool, repeats);
    XSession x;
    const Fixture fixture = showFixture(x);
    QVERIFY2(fixture, x.why());
    QVERIFY2(x.setAutoRepeat(delayMs, intervalMs), x.why());

    std::optional<CpuBurners> load;
    if (underLoad)
        load.emplace();
    const qint64 downAtMs = x.elapsedMs(); // no later than the server saw the press
    QVERIFY2(x.keyDown(XK_a), x.why());
    qint64 firstRepeatSeenMs = -1;
    if (repeats) {
        QVERIFY2(x.waitForOutput(fixture.program, "press A repeat\n", WaitMs), x.why());
        firstRepeatSeenMs = x.elapsedMs();
        QVERIFY2(x.waitForOutput(fixture.program, "press A repeat\n", WaitMs, 3), x.why());
    } else {
        XSession::pause(600);
    }
    QVERIFY2(x.keyUp(XK_a), x.why());
    // The server saw the release by now; a millisecond more for the clock's whole milliseconds.
    const qint64 longestHoldMs = x.elapsedMs() - downAtMs + 1;
    load.reset();
    // Z comes after every event of the held key, so once it is printed all of them are.
    QVERIFY2(x.keyClick(XK_z), x.why());
    QVERIFY2(x.waitForOutput(fixture.program, "press Z\n", WaitMs), x.why());

    const QByteArray printed = x.output(fixture.program);
    const QByteArray held = printed.left(printed.indexOf("press Z\n"));
    const int presses = held.count("press A");
    // The server counts in whole milliseconds too: each of its waits may end up to 1 ms early.
    const qint64 mostPresses =
        longestHoldMs < delayMs - 1 ? 1 : 2 + (longestHoldMs - delayMs + 1) / (intervalMs - 1);
    qInfo("%d presses in %lld ms at most (no more than %lld)", presses, longestHoldMs, mostPresses);
    QVERIFY2(presses >= (repeats ? 4 : 1) && presses <= mostPresses,
             qPrintable(QStringLiteral("%1 presses:\n%2").arg(presses).arg(held)));
    if (repeats)
        QVERIFY2(firstRepeatSeenMs - downAtMs >= delayMs - 2,
                 qPrintable(QStringLiteral("first repeat seen %1 ms after the press")
                                .arg(firstRepeatSeenMs - downAtMs)));
    QVERIFY(held.startsWith("press A\n"));
    QVERIFY(held.endsWith("release A\n"));
    QCOMPARE(held.contains("press A repeat\n"), repeats);
}

void HarnessTest::aClickOnTheButtonIsReceived() {
    XSession x;
    const Fixture fixture = showFixture(x);
    QVERIFY2(fixture, x.why());

    // Two clicks back to back: openbox used to swallow the second press.
    QVERIFY2(x.click(fixture.window, BlockRect.center().x(), BlockRect.center().y()), x.why());
    QVERIFY2(x.click(fixture.window, ButtonRect.center().x(), ButtonRect.center().y()), x.why());
    QVERIFY2(x.waitForOutput(fixture.program, "clicked\n", WaitMs), x.why());
    QCOMPARE(x.output(fixture.program).count("clicked"), 1);
    QVERIFY(!x.click(fixture.window, 320, 10));
}

void HarnessTest::pixelsShowTheBlockExactlyWhereItWasPlaced() {
    XSession x;
    const Fixture fixture = showFixture(x);
    QVERIFY2(fixture, x.why());

    const QPoint centre = BlockRect.center();
    QTRY_COMPARE_WITH_TIMEOUT(x.pixel(fixture.window, centre.x(), centre.y()), BlockColour, WaitMs);
    // One pixel of margin all round: exactly the block's own pixels have its colour.
    const QRect around = BlockRect.adjusted(-1, -1, 1, 1);
    const QImage image = x.grab(fixture.window, around);
    QCOMPARE(image.size(), around.size());
    int blockPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            blockPixels += image.pixel(x, y) == BlockColour;
    }
    QCOMPARE(blockPixels, BlockRect.width() * BlockRect.height());
    QCOMPARE(image.pixel(1, 1), BlockColour);
    QCOMPARE(image.pixel(around.width() - 2, around.height() - 2), BlockColour);
    QCOMPARE(x.grab(fixture.window).size(), QSize(320, 200));
}

void HarnessTest::aHiddenWindowIsSeenGoneAndBackInOrder_data() {
    QTest::addColumn<bool>("underLoad");
    QTest::newRow("idle machine") << false;
    QTest::newRow("every core busy") << true;
}

// The fixture hides on H and shows itself again 300 ms later (a precise timer started when it
// takes the key). The waits must see that in order, with times that load can only make later:
// gone after the key was sent, and back no sooner than 300 ms after it.
void HarnessTest::aHiddenWindowIsSeenGoneAndBackInOrder() {
    QFETCH(bool, underLoad);
    XSession x;
    const Fixture fixture = showFixture(x);
    QVERIFY2(fixture, x.why());

    std::optional<CpuBurners> load;
    if (underLoad)
        load.emplace();
    const qint64 keySentAtMs = x.elapsedMs();
    QVERIFY2(x.keyClick(XK_h), x.why());
    const qint64 hiddenAtMs = x.waitForUnmapped(fixture.window, WaitMs);
    QVERIFY2(hiddenAtMs >= 0, x.why());
    const XSession::Mapped shown = x.waitForMapped(FixtureTitle, WaitMs);
    QVERIFY2(shown, x.why());
    QCOMPARE(shown.window, fixture.window);
    qInfo("gone %lld ms and back %lld ms after the key", hiddenAtMs - keySentAtMs,
          shown.atMs - keySentAtMs);
    QVERIFY(hiddenAtMs >= keySentAtMs);
    QVERIFY(shown.atMs >= hiddenAtMs);
    // Whole milliseconds on both ends: one may be lost to rounding.
    QVERIFY2(shown.atMs - keySentAtMs >= HiddenMs - 1,
             qPrintable(QString::number(shown.atMs - keySentAtMs)));
}

void HarnessTest::closeWindowMakesTheProgramExit() {
    XSession x;
    const Fixture fixture = showFixture(x);
    QVERIFY2(fixture, x.why());

    x.closeWindow(fixture.window);
    const XSession::Exit exit = x.waitForExit(fixture.program, WaitMs);
    QVERIFY2(exit, x.why());
    QCOMPARE(exit.status, QProcess::NormalExit);
    QCOMPARE(exit.code, 0);
    QVERIFY(x.output(fixture.program).endsWith("close\n"));
    QVERIFY(!x.isViewable(fixture.window));
}

void HarnessTest::failedWaitsGiveUpInTimeWithAReason() {
    XSession x;
    const Fixture fixture = showFixture(x);
    QVERIFY2(fixture, x.why());

    // A 100 ms wait that gave up only at some longer limit of its own would take seconds.
    const qint64 start = x.elapsedMs();
    QVERIFY(!x.waitForMapped(QStringLiteral("Nobody"), 100));
    QVERIFY(x.elapsedMs() - start < 3000);
    QVERIFY2(QByteArray(x.why()).contains("Harness Fixture"), x.why());
    QCOMPARE(x.waitForUnmapped(fixture.window, 50), -1);
    QVERIFY(!x.waitForMapped(FixtureTitle, 50, {fixture.window}));
    QVERIFY(!x.waitForOutput(fixture.program, "never printed", 50));
    QVERIFY(!x.waitForExit(fixture.program, 50));
    QVERIFY(!x.launch(QStringLiteral("no-such-program-here")));
    QVERIFY2(QByteArray(x.why()).contains("no-such-program-here"), x.why());
}

void HarnessTest::destroyingTheSessionLeavesNothingBehind() {
    QList<qint64> pids;
    QString lockFile;
    {
        XSession x;
        const Fixture fixture = showFixture(x);
        QVERIFY2(fixture, x.why());
        CpuBurners load(2);
        QCOMPARE(load.running(), 2);
        pids = x.processIds() + load.processIds();
        lockFile = QStringLiteral("/tmp/.X%1-lock").arg(x.displayName().mid(1));
    }
    QCOMPARE(pids.size(), 5); // Xvfb, openbox, fixture, two burners
    for (qint64 pid : pids)
        QVERIFY2(processGone(pid), qPrintable(QString::number(pid)));
    // The server removes its lock file when it exits cleanly; a parallel session may already have
    // taken the display number, so a lock file naming another server is fine.
    QFile lock(lockFile);
    if (lock.open(QIODevice::ReadOnly))
        QVERIFY(lock.readAll().trimmed().toLongLong() != pids.first());
}

QTEST_GUILESS_MAIN(HarnessTest)
#include "tst_harness.moc"
