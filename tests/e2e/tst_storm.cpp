// A seeded random storm on the real game: key presses, releases and holds, clicks and window
// closes on every screen, for STORM_SECONDS (30 by default) and, on a slow machine, on until it
// has reached every screen. STORM_SEED replays a storm's choices (the game's own timing still
// varies from run to run); STORM_LOG=1 prints every step.
//
// After every step the game must answer a ping from its top window (so it has not hung, and has
// taken every event sent so far before the next step comes), be on view or have ended with exit
// code 0 through a step that ends it (and is then started again), and on Level 1 show its snail
// on an open cell.
#include "mazegrid.h"
#include "pinger.h"
#include "runninggame.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

enum Screen { Splash, Menu, About, Level1, Level2, Level3, ScreenCount };

struct ScreenLook {
    const char *name;
    QString title;
    QSize size;
    QList<QRect> buttons; // client pixels
    int exitButton;       // index in buttons of the one that ends the game, -1 if none
};

const ScreenLook &look(Screen screen) {
    static const ScreenLook looks[ScreenCount] = {
        {"splash", "Maze", {565, 491}, {}, -1},
        {"menu",
         "Maze",
         {581, 490},
         {{128, 192, 113, 41},
          {328, 192, 113, 41},
          {232, 248, 113, 41},
          {232, 304, 113, 41},
          {232, 384, 113, 41}},
         4},
        {"About", "Maze - About", {312, 206}, {{40, 128, 97, 33}, {168, 128, 97, 33}}, 1},
        {"Level 1", "Maze - Level 1", {416, 394}, {}, -1},
        {"Level 2", "Maze - Level 2", {458, 476}, {{24, 432, 113, 41}, {280, 432, 113, 41}}, 1},
        {"Level 3", "Maze - Level 3", {498, 523}, {{64, 472, 113, 41}, {320, 472, 113, 41}}, 1},
    };
    return looks[screen];
}

// Every wait for the game is bounded by this: far above what a sanitizer build on a loaded
// two-core machine needs, far below anything a player would wait for.
constexpr int AnswerMs = 8000;
constexpr int SplashMs = 2500;
// How long a storm may run past its time to finish its tour of the screens.
constexpr int TourGraceMs = 60000;
// An access key clicks its button through a short animation; this is a little longer.
constexpr int AccessKeyClickMs = 150;
// The server's key repeat during the storm, as a player's desktop might have it.
constexpr int RepeatDelayMs = 250;
constexpr int RepeatIntervalMs = 30;

// The keys that press the focused button.
bool pressesButton(unsigned long keysym) {
    return keysym == XK_space || keysym == XK_Return || keysym == XK_KP_Enter;
}

QString keyName(unsigned long keysym) {
    switch (keysym) {
    case XK_Left:
        return QStringLiteral("Left");
    case XK_Right:
        return QStringLiteral("Right");
    case XK_Up:
        return QStringLiteral("Up");
    case XK_Down:
        return QStringLiteral("Down");
    case XK_Tab:
        return QStringLiteral("Tab");
    case XK_space:
        return QStringLiteral("Space");
    case XK_Return:
        return QStringLiteral("Return");
    case XK_KP_Enter:
        return QStringLiteral("keypad Enter");
    case XK_Escape:
        return QStringLiteral("Escape");
    case XK_Shift_L:
        return QStringLiteral("Shift");
    case XK_Control_L:
        return QStringLiteral("Ctrl");
    case XK_Alt_L:
        return QStringLiteral("Alt");
    }
    return QString(QChar(char16_t(keysym))); // letters and digits: their keysym is their Latin-1
}

class Storm {
public:
    Storm(quint32 seed, int seconds) : m_seed(seed), m_seconds(seconds), m_random(seed) {
        m_snail = builtInPicture("snail-left.bmp").copy(0, 0, 32, 30);
        for (int row = 0; row < int(Level1Rows.size()); ++row)
            for (int col = 0; col < MazeGrid::Columns; ++col)
                if (Level1Rows[row][col] == '.')
                    m_openCells.append({col, row});
    }

    bool run();
    const char *failure() const { return m_failure.constData(); }
    QString seedText() const;
    int stepsOn(Screen screen) const { return m_steps[screen]; }
    int level1Checks() const { return m_level1Checks; }
    void report() const;

private:
    using Window = XSession::Window;

    bool fail(const QString &what);
    bool startGame();
    bool ended();
    bool takeEnd();
    Window topWindow();
    std::optional<Screen> screenOf(Window window);
    bool observe();
    bool checkLevel1();
    bool step();
    bool finish();

    unsigned long anyKey();
    unsigned long letterOrDigit();
    // Until every screen has been reached the storm tours: it makes no step that ends the game
    // (a short storm would otherwise spend its time on splash screens), and on the menu it now
    // and then opens a screen not reached yet.
    bool touring() const;
    unsigned long tourSafe(unsigned long keysym, bool alt) const;
    void note(const QString &what);
    void releaseHeldKeys();
    bool keyClick(unsigned long keysym, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool keyDown(unsigned long keysym);
    bool keyUp(unsigned long keysym);
    bool holdKey(unsigned long keysym, int holdMs);
    void releaseAll();
    bool click();
    bool closeTop();
    // The game may end at once after this step (a click on Exit, a release of Space, Return or
    // Enter on a focused Exit) or a little later (Alt+E, a close of the splash or the menu, which
    // goes through the window manager): until it has answered two pings. It never answers once
    // it has ended, and it answers a ping as it reads it from the server, before it handles the
    // input it read in the same batch; a second ping, sent once the first is answered, comes in
    // a later batch.
    void mayEndNow() { m_endingStep = m_step; }
    void mayEndSoon() { m_answersSinceEndingSoon = 0; }

    const quint32 m_seed;
    const int m_seconds;
    const bool m_log = qEnvironmentVariableIntValue("STORM_LOG") != 0;
    QRandomGenerator m_random;
    std::optional<XSession> m_x;
    std::optional<Pinger> m_pinger;
    QProcess *m_game = nullptr;
    QByteArray m_failure;

    QImage m_snail;
    QList<QPoint> m_openCells;

    Window m_window = 0; // the game's top window, as the last look found it
    Screen m_screen = Splash;
    Window m_splash = 0;
    qint64 m_splashSinceMs = -1;

    QList<unsigned long> m_heldKeys; // at most two, never with Alt held
    unsigned long m_heldModifier = 0;

    int m_step = 0;
    int m_endingStep = -10;
    int m_answersSinceEndingSoon = 2;
    QStringList m_lastSteps;

    int m_steps[ScreenCount] = {};
    int m_level1Checks = 0;
    QSet<QPoint> m_level1Cells;
    int m_starts = 0;
    int m_keyEvents = 0;
    int m_clicks = 0;
    int m_closes = 0;
};

void Storm::note(const QString &what) {
    m_lastSteps.append(QStringLiteral("%1 %2: ").arg(m_step).arg(look(m_screen).name) + what);
    if (m_log)
        qInfo("%6lld ms  %s", m_x->elapsedMs(), qPrintable(m_lastSteps.last()));
    if (m_lastSteps.size() > 20)
        m_lastSteps.removeFirst();
}

QString Storm::seedText() const {
    return QStringLiteral("storm seed %1 (replay with STORM_SEED=%1)").arg(m_seed);
}

bool Storm::fail(const QString &what) {
    QString text = QStringLiteral("%1, step %2 on %3: %4")
                       .arg(seedText())
                       .arg(m_step)
                       .arg(QLatin1String(look(m_screen).name), what);
    text += QStringLiteral("\nlast steps:\n  ") + m_lastSteps.join(QStringLiteral("\n  "));
    if (m_game) {
        // Its beginning: a sanitizer report's first lines say what went wrong.
        const QByteArray errors = m_x->errorOutput(m_game).left(4000);
        if (!errors.isEmpty())
            text += QStringLiteral("\nthe game's stderr:\n") + QString::fromLocal8Bit(errors);
    }
    m_failure = text.toLocal8Bit();
    return false;
}

bool Storm::run() {
    qInfo("storm seed %u (replay with STORM_SEED=%u), %d s", m_seed, m_seed, m_seconds);
    m_x.emplace();
    if (!m_x->isUp())
        return fail(QString::fromLocal8Bit(m_x->why()));
    m_pinger.emplace(m_x->displayName());
    if (!m_pinger->isOpen())
        return fail(QStringLiteral("cannot open a second connection to the display"));
    if (!m_x->setAutoRepeat(RepeatDelayMs, RepeatIntervalMs))
        return fail(QString::fromLocal8Bit(m_x->why()));
    if (!startGame())
        return false;
    // A short storm on a slow machine goes on past its time until it has reached every screen,
    // within a bound.
    const qint64 endMs = m_x->elapsedMs() + 1000LL * m_seconds;
    while (m_x->elapsedMs() < endMs || (touring() && m_x->elapsedMs() < endMs + TourGraceMs)) {
        if (!observe())
            return false;
        ++m_steps[m_screen];
        ++m_step;
        if (!step())
            return false;
        if (m_random.bounded(4) == 0)
            XSession::pause(int(m_random.bounded(25)));
    }
    return finish();
}

// Ends the last game as a player does, closing its windows one by one: it must end with exit
// code 0 (a sanitizer build checks it for leaks on the way out) rather than be killed.
bool Storm::finish() {
    releaseAll();
    if (!observe())
        return false;
    note(QStringLiteral("close every window"));
    for (int close = 0; close < 2 * ScreenCount && !ended(); ++close) {
        if (const Window top = topWindow()) {
            m_x->closeWindow(top);
            m_x->waitForUnmapped(top, AnswerMs);
        }
        XSession::pause(20);
    }
    const XSession::Exit exit = m_x->waitForExit(m_game, AnswerMs);
    if (!exit)
        return fail(QStringLiteral("closing every window of the game did not end it"));
    if (exit.status != QProcess::NormalExit || exit.code != 0)
        return fail(QStringLiteral("the game ended with exit code %1%2")
                        .arg(exit.code)
                        .arg(exit.status == QProcess::CrashExit ? " (crashed)" : ""));
    return true;
}

bool Storm::startGame() {
    releaseAll();
    m_game = m_x->launch(QStringLiteral(TRELVANE_PROGRAM));
    if (!m_game)
        return fail(QString::fromLocal8Bit(m_x->why()));
    const auto splash = m_x->waitForMapped(QStringLiteral("Maze"), AnswerMs);
    if (!splash)
        return fail(QStringLiteral("the game shows no splash screen: ") +
                    QString::fromLocal8Bit(m_x->why()));
    ++m_starts;
    m_splash = splash.window;
    m_splashSinceMs = splash.atMs;
    note(QStringLiteral("start"));
    return true;
}

bool Storm::ended() {
    QCoreApplication::processEvents();
    return m_game->state() == QProcess::NotRunning || m_game->waitForFinished(0);
}

// The game has ended: with exit code 0, and only after a step that may end it.
bool Storm::takeEnd() {
    const XSession::Exit exit = m_x->waitForExit(m_game, AnswerMs);
    if (exit.status != QProcess::NormalExit || exit.code != 0)
        return fail(QStringLiteral("the game ended with exit code %1%2")
                        .arg(exit.code)
                        .arg(exit.status == QProcess::CrashExit ? " (crashed)" : ""));
    if (m_step - m_endingStep > 1 && m_answersSinceEndingSoon >= 2)
        return fail(QStringLiteral("the game ended although no step just before could end it"));
    note(QStringLiteral("ended with exit code 0"));
    return startGame();
}

XSession::Window Storm::topWindow() {
    const QList<Window> windows = m_x->clients();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (m_x->isViewable(*it))
            return *it;
    return 0;
}

std::optional<Screen> Storm::screenOf(Window window) {
    const QString title = m_x->title(window);
    const QSize size = m_x->clientSize(window);
    for (int screen = 0; screen < ScreenCount; ++screen)
        if (look(Screen(screen)).title == title && look(Screen(screen)).size == size)
            return Screen(screen);
    return std::nullopt;
}

// Waits until the game answers from its top window or has ended (then starts it again), and
// checks what that window shows.
bool Storm::observe() {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (ended())
            return takeEnd() && observe();
        m_window = topWindow();
        if (m_window && m_pinger->ping(m_window, 100)) {
            ++m_answersSinceEndingSoon;
            break;
        }
        if (waited.elapsed() > AnswerMs)
            return fail(m_window
                            ? QStringLiteral("the game stopped answering for %1 ms").arg(AnswerMs)
                            : QStringLiteral("the game runs with no window on view for %1 ms")
                                  .arg(AnswerMs));
    }
    const std::optional<Screen> screen = screenOf(m_window);
    if (!screen) {
        // It may have gone since it answered.
        if (!m_x->isViewable(m_window))
            return observe();
        return fail(QStringLiteral("a window of the game is none of its screens: \"%1\" %2x%3")
                        .arg(m_x->title(m_window))
                        .arg(m_x->clientSize(m_window).width())
                        .arg(m_x->clientSize(m_window).height()));
    }
    m_screen = *screen;
    // Exactly one screen is on view between two events. Seen from outside, a switch can be
    // half carried out (the window manager maps the new window a moment after the game asks):
    // two screens must not stay on view for long.
    auto screensOnView = [this] {
        QStringList onView;
        for (const Window window : m_x->clients())
            if (m_x->isViewable(window))
                onView.append(QStringLiteral("\"%1\"").arg(m_x->title(window)));
        return onView;
    };
    QElapsedTimer crowded;
    crowded.start();
    for (QStringList onView = screensOnView(); onView.size() > 1; onView = screensOnView()) {
        if (crowded.elapsed() > AnswerMs)
            return fail(QStringLiteral("%1 screens on view at once: %2")
                            .arg(onView.size())
                            .arg(onView.join(QStringLiteral(", "))));
        XSession::pause(20);
    }
    if (m_screen == Splash && m_window == m_splash &&
        m_x->elapsedMs() - m_splashSinceMs > SplashMs + AnswerMs)
        return fail(QStringLiteral("the splash screen has not handed over to the menu"));
    return m_screen != Level1 || checkLevel1();
}

// The snail shows on exactly one open cell, at (32 col, 32 row) pixels: whole steps of 480 twips.
bool Storm::checkLevel1() {
    const QRect rows(0, 32, 416, 7 * 32); // rows 1 to 7 hold every open cell
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const QImage seen = m_x->grab(m_window, rows);
        QList<QPoint> shown;
        for (const QPoint cell : std::as_const(m_openCells))
            if (!seen.isNull() &&
                seen.copy(QRect(32 * cell.x(), 32 * cell.y() - rows.top(), 32, 30)) == m_snail)
                shown.append(cell);
        if (shown.size() == 1) {
            ++m_level1Checks;
            m_level1Cells.insert(shown.first());
            return true;
        }
        if (topWindow() != m_window)
            return true; // covered or gone: nothing to check on this step
        if (waited.elapsed() > AnswerMs) {
            QString cells;
            for (const QPoint cell : std::as_const(shown))
                cells += QStringLiteral(" (%1, %2)").arg(cell.x()).arg(cell.y());
            return fail(QStringLiteral("for %1 ms Level 1 showed the snail on %2 open cells%3")
                            .arg(AnswerMs)
                            .arg(shown.size())
                            .arg(cells));
        }
        XSession::pause(5);
    }
}

bool Storm::touring() const {
    return std::count(std::begin(m_steps), std::end(m_steps), 0) > 0;
}

// Space, Return and Enter may press a focused Exit, Alt+E presses Exit.
unsigned long Storm::tourSafe(unsigned long keysym, bool alt) const {
    if (!touring())
        return keysym;
    return pressesButton(keysym) ? XK_Escape : alt && keysym == XK_e ? XK_f : keysym;
}

unsigned long Storm::letterOrDigit() {
    const int pick = int(m_random.bounded(36));
    return pick < 26 ? XK_a + pick : XK_0 + (pick - 26);
}

// Space, Return and Enter press the focused button, which the arrows and Tab move to Exit now and
// then: they come rarely, as Exit does below, so the storm spends its time on the screens rather
// than on the splash screens of games started again.
unsigned long Storm::anyKey() {
    static const unsigned long arrows[] = {XK_Left, XK_Right, XK_Up, XK_Down};
    const int pick = int(m_random.bounded(100));
    if (pick < 45)
        return arrows[m_random.bounded(4)];
    if (pick < 75)
        return letterOrDigit();
    return pick < 84   ? XK_Tab
           : pick < 90 ? XK_Escape
           : pick < 94 ? XK_space
           : pick < 97 ? XK_Return
                       : XK_KP_Enter;
}

bool Storm::keyClick(unsigned long keysym, Qt::KeyboardModifiers modifiers) {
    const bool alt = modifiers & Qt::AltModifier || m_heldModifier == XK_Alt_L;
    keysym = tourSafe(keysym, alt);
    note(QStringLiteral("key %1%2%3")
             .arg(modifiers & Qt::AltModifier       ? "Alt+"
                  : modifiers & Qt::ControlModifier ? "Ctrl+"
                  : modifiers & Qt::ShiftModifier   ? "Shift+"
                                                    : "",
                  keyName(keysym),
                  m_heldModifier ? " with " + keyName(m_heldModifier) + " held" : QString()));
    m_keyEvents += modifiers == Qt::NoModifier ? 2 : 4;
    const bool done = m_x->keyClick(keysym, modifiers);
    if (pressesButton(keysym))
        mayEndNow();
    if (alt && keysym == XK_e)
        mayEndSoon();
    return done || fail(QString::fromLocal8Bit(m_x->why()));
}

bool Storm::keyDown(unsigned long keysym) {
    note(QStringLiteral("press %1").arg(keyName(keysym)));
    ++m_keyEvents;
    return m_x->keyDown(keysym) || fail(QString::fromLocal8Bit(m_x->why()));
}

bool Storm::keyUp(unsigned long keysym) {
    note(QStringLiteral("release %1").arg(keyName(keysym)));
    ++m_keyEvents;
    const bool done = m_x->keyUp(keysym);
    if (pressesButton(keysym))
        mayEndNow();
    return done || fail(QString::fromLocal8Bit(m_x->why()));
}

bool Storm::holdKey(unsigned long keysym, int holdMs) {
    keysym = tourSafe(keysym, m_heldModifier == XK_Alt_L);
    note(QStringLiteral("hold %1 for %2 ms").arg(keyName(keysym)).arg(holdMs));
    m_keyEvents += 2;
    const bool done = m_x->holdKey(keysym, holdMs);
    if (pressesButton(keysym))
        mayEndNow();
    if (m_heldModifier == XK_Alt_L && keysym == XK_e)
        mayEndSoon();
    return done || fail(QString::fromLocal8Bit(m_x->why()));
}

// Alt goes down only with no other key held: a held key would repeat as Alt+key.
void Storm::releaseHeldKeys() {
    while (!m_heldKeys.isEmpty())
        keyUp(m_heldKeys.takeLast());
}

void Storm::releaseAll() {
    releaseHeldKeys();
    if (m_heldModifier)
        keyUp(std::exchange(m_heldModifier, 0));
}

// Anywhere in the client area, or (every other click) on one of the screen's buttons; Exit, as
// Space above, far less often than each other button.
bool Storm::click() {
    const ScreenLook &screen = look(m_screen);
    auto onExit = [&](QPoint at) {
        return screen.exitButton >= 0 && screen.buttons[screen.exitButton].contains(at);
    };
    auto anywhere = [&](const QRect &area) {
        return QPoint(area.left() + int(m_random.bounded(area.width())),
                      area.top() + int(m_random.bounded(area.height())));
    };
    QPoint at = anywhere(QRect(QPoint(), screen.size));
    if (onExit(at) && m_random.bounded(32) != 0)
        at = anywhere(QRect(QPoint(), screen.size));
    while (touring() && onExit(at))
        at = anywhere(QRect(QPoint(), screen.size));
    if (!screen.buttons.isEmpty() && m_random.bounded(2) == 0) {
        auto weight = [&](int button) { return button == screen.exitButton ? 1 : 32; };
        int total = 0;
        for (int button = 0; button < screen.buttons.size(); ++button)
            total += weight(button);
        int pick = int(m_random.bounded(total));
        int button = 0;
        while (pick >= weight(button))
            pick -= weight(button++);
        if (!touring() || button != screen.exitButton)
            at = anywhere(screen.buttons[button]);
    }
    note(QStringLiteral("click %1,%2").arg(at.x()).arg(at.y()));
    ++m_clicks;
    if (onExit(at))
        mayEndNow();
    // The window may have gone since the last look; then the click is simply not made.
    m_x->click(m_window, at.x(), at.y());
    return true;
}

// Closes the top window as its close box does: it must go at once, and the game then ends (the
// splash screen and the menu) or shows the menu again.
bool Storm::closeTop() {
    note(QStringLiteral("close the window"));
    ++m_closes;
    if (m_screen == Splash || m_screen == Menu)
        mayEndSoon();
    m_x->closeWindow(m_window);
    if (m_x->waitForUnmapped(m_window, AnswerMs) < 0 && !ended())
        return fail(QStringLiteral("closing the window left it on view for %1 ms").arg(AnswerMs));
    return true;
}

// One step of the storm, chosen at random among what a player (or a cat) can do. Combinations
// the window manager takes for itself (Alt+Tab, Alt+Space, Alt+Escape, Alt+drag, Ctrl+Alt+arrows,
// Shift+Alt+arrows) are never made: Alt goes only with letters and digits, at most one modifier
// is held, no click is made while Alt is held.
bool Storm::step() {
    // On the tour the menu now and then opens a screen not reached yet with its access key, and
    // gives the click its moment.
    if (m_screen == Menu && !m_heldModifier && m_random.bounded(4) == 0) {
        for (const auto &[screen, key] : {std::pair{Level1, XK_1}, std::pair{Level2, XK_2},
                                          std::pair{Level3, XK_3}, std::pair{About, XK_a}}) {
            if (m_steps[screen] == 0) {
                releaseHeldKeys();
                const bool done = keyClick(key, Qt::AltModifier);
                XSession::pause(AccessKeyClickMs);
                return done;
            }
        }
    }
    const bool altHeld = m_heldModifier == XK_Alt_L;
    // Closing the splash screen or the menu ends the game: rarely, so the storm gets past them,
    // and never on the tour, where a screen already reached is soon closed again instead.
    int closeWeight = touring() ? 200 : 40;
    if (m_screen == Splash || m_screen == Menu)
        closeWeight = touring() ? 0 : 1;
    const std::pair<int, std::function<bool()>> choices[] = {
        // A key.
        {680, [&] { return keyClick(altHeld ? letterOrDigit() : anyKey()); }},
        // A key with one modifier.
        {160,
         [&] {
             if (m_heldModifier)
                 return keyClick(letterOrDigit());
             const Qt::KeyboardModifier modifier[] = {Qt::ShiftModifier, Qt::ControlModifier,
                                                      Qt::AltModifier};
             const Qt::KeyboardModifier chosen = modifier[m_random.bounded(3)];
             if (chosen == Qt::AltModifier)
                 releaseHeldKeys();
             return keyClick(chosen == Qt::AltModifier ? letterOrDigit() : anyKey(), chosen);
         }},
        // An access key: Alt+1, 2, 3, A, M and, rarely, E.
        {160,
         [&] {
             static const unsigned long accessKeys[] = {XK_1, XK_2, XK_3, XK_a, XK_m};
             const unsigned long key =
                 m_random.bounded(40) == 0 ? XK_e : accessKeys[m_random.bounded(5)];
             if (m_heldModifier && !altHeld)
                 return keyClick(key);
             releaseHeldKeys();
             return keyClick(key, altHeld ? Qt::NoModifier : Qt::AltModifier);
         }},
        // A key held while it repeats.
        {60,
         [&] {
             return holdKey(altHeld ? letterOrDigit() : anyKey(), 50 + int(m_random.bounded(450)));
         }},
        // A key pressed and left down for later steps.
        {120,
         [&] {
             const unsigned long key = tourSafe(anyKey(), false);
             if (altHeld || m_heldKeys.size() >= 2 || m_heldKeys.contains(key))
                 return keyClick(altHeld ? letterOrDigit() : key);
             m_heldKeys.append(key);
             return keyDown(key);
         }},
        // A key left down let go.
        {160,
         [&] {
             if (!m_heldKeys.isEmpty())
                 return keyUp(m_heldKeys.takeAt(m_random.bounded(int(m_heldKeys.size()))));
             if (m_heldModifier)
                 return keyUp(std::exchange(m_heldModifier, 0));
             return keyClick(altHeld ? letterOrDigit() : anyKey());
         }},
        // A modifier pressed and left down for later steps.
        {80,
         [&] {
             static const unsigned long modifiers[] = {XK_Shift_L, XK_Control_L, XK_Alt_L};
             const unsigned long modifier = modifiers[m_random.bounded(3)];
             // A key held before Alt would repeat as Alt+key, choices this storm never makes.
             if (m_heldModifier || (modifier == XK_Alt_L && !m_heldKeys.isEmpty()))
                 return keyClick(altHeld ? letterOrDigit() : anyKey());
             m_heldModifier = modifier;
             return keyDown(modifier);
         }},
        // A click, a close, a pause.
        {320, [&] { return altHeld ? keyClick(letterOrDigit()) : click(); }},
        {closeWeight, [&] { return closeTop(); }},
        {30,
         [&] {
             const int ms = 20 + int(m_random.bounded(200));
             note(QStringLiteral("wait %1 ms").arg(ms));
             XSession::pause(ms);
             return true;
         }},
    };
    int total = 0;
    for (const auto &choice : choices)
        total += choice.first;
    int pick = int(m_random.bounded(total));
    for (const auto &choice : choices) {
        if (pick < choice.first)
            return choice.second();
        pick -= choice.first;
    }
    return true;
}

void Storm::report() const {
    for (int screen = 0; screen < ScreenCount; ++screen)
        qInfo("%-8s %5d steps", look(Screen(screen)).name, m_steps[screen]);
    qInfo("%d steps, %d key events, %d clicks, %d closes, %d starts of the game", m_step,
          m_keyEvents, m_clicks, m_closes, m_starts);
    qInfo("%d checks of the Level 1 snail, on %d different cells", m_level1Checks,
          int(m_level1Cells.size()));
}

quint32 chosenSeed() {
    bool given = false;
    const quint32 seed = qEnvironmentVariable("STORM_SEED").toUInt(&given, 0);
    return given ? seed : QRandomGenerator::system()->generate();
}

int chosenSeconds() {
    bool given = false;
    const int seconds = qEnvironmentVariableIntValue("STORM_SECONDS", &given);
    return given && seconds > 0 ? seconds : 30;
}

} // namespace

class TestStorm : public QObject {
    Q_OBJECT

private slots:
    void theGameOutlastsARandomStormOnEveryScreen() {
        if (XSession::xvfbPath().isEmpty())
            QSKIP("Xvfb is not installed");
        Storm storm(chosenSeed(), chosenSeconds());
        const bool passed = storm.run();
        storm.report();
        QVERIFY2(passed, storm.failure());
        // A storm that missed a screen has proved nothing about it.
        for (int screen = 0; screen < ScreenCount; ++screen)
            QVERIFY2(
                storm.stepsOn(Screen(screen)) > 0,
                qPrintable(QStringLiteral("%1 never reached; %2")
                               .arg(QLatin1String(look(Screen(screen)).name), storm.seedText())));
        QVERIFY2(storm.level1Checks() > 0, qPrintable(storm.seedText()));
    }
};

QTEST_GUILESS_MAIN(TestStorm)
#include "tst_storm.moc"
