#pragma once

// End-to-end test harness: a private X server with a window manager, real XTest input and pixel
// read-back, for driving the real game program the way a player does.
//
// Usage in a Qt Test (QTEST_GUILESS_MAIN is enough; the harness needs no QGuiApplication):
//
//     XSession x;
//     QVERIFY2(x.isUp(), x.why());
//     QProcess *game = x.launch(programPath);
//     QVERIFY2(game, x.why());
//     const auto splash = x.waitForMapped("Splash", 5000);
//     QVERIFY2(splash, x.why());
//     x.keyClick(XK_1, Qt::AltModifier);
//
// Every call that can fail returns something false-like and leaves a readable reason in why().
// Every wait is bounded by its timeout. Times are milliseconds on the session's own clock
// (elapsedMs(), started when the session was built), so times from different calls compare.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <X11/keysym.h> // XK_ key names for the key calls; defines nothing else

#include <vector>

// Xlib's own headers stay out of here: their macros (None, Bool, KeyPress...) break Qt code.
typedef struct _XDisplay Display;

class XSession {
public:
    using Window = unsigned long; // an X window id, the same type as Xlib's Window

    // Starts Xvfb (1280x1024x24, a free display chosen by the server itself), then openbox, and
    // waits until openbox manages windows. Check isUp() before anything else: the other calls
    // need a running session.
    XSession();
    // Kills every program launched here, then openbox and the X server. Safe on a failed start.
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // The X server's path on PATH, or empty: lets a test QSKIP with a clear message.
    static QString xvfbPath();

    bool isUp() const { return m_display != nullptr && m_wmRunning; }
    // The reason the last failing call failed (or why the session is not up); valid until the next
    // failing call.
    const char *why() const { return m_why.constData(); }
    QString displayName() const { return m_displayName; }
    Display *display() const { return m_display; }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    // Process ids of the X server (first), the window manager and the launched programs, of those
    // still running.
    QList<qint64> processIds() const;

    // ---- Programs ---------------------------------------------------------------------------
    // Starts a program on this display (xcb platform, D-Bus off) with stdout and stderr captured.
    // extraEnv holds "NAME=value" entries. The session owns the process; null if it did not start.
    QProcess *launch(const QString &program, const QStringList &args = {},
                     const QStringList &extraEnv = {});
    struct Exit {
        bool exited = false; // false: still running at the timeout
        int code = -1;
        QProcess::ExitStatus status = QProcess::CrashExit;
        explicit operator bool() const { return exited; }
    };
    Exit waitForExit(QProcess *program, int timeoutMs);
    // Everything the program wrote to stdout so far. Read output through here, not through
    // QProcess::readAllStandardOutput(), which would take it away from the session.
    QByteArray output(QProcess *program);
    QByteArray errorOutput(QProcess *program);
    // Waits until stdout has contained text at least `times` times.
    bool waitForOutput(QProcess *program, const QByteArray &text, int timeoutMs, int times = 1);

    // ---- Windows ----------------------------------------------------------------------------
    // Top-level client windows managed by the window manager (those mapped now), bottom of the
    // stacking order first; only those with exactly this title when one is given.
    QList<Window> clients(const QString &title = {});
    // The one viewable client with exactly this title; 0 if there is none or more than one.
    Window findWindow(const QString &title);
    struct Mapped {
        Window window = 0;
        qint64 atMs = -1; // session time of the first poll that saw the window viewable
        explicit operator bool() const { return window != 0; }
    };
    // Waits for a viewable client with exactly this title that is not in `ignore` (several
    // screens may share a title: pass the windows already known to wait for a new one).
    Mapped waitForMapped(const QString &title, int timeoutMs, const QList<Window> &ignore = {});
    // Session time of the first poll that saw the window no longer viewable (or destroyed); -1 on
    // timeout.
    qint64 waitForUnmapped(Window window, int timeoutMs);
    bool isViewable(Window window);
    QString title(Window window);
    QSize clientSize(Window window);
    // The window openbox calls active (_NET_ACTIVE_WINDOW), 0 if none.
    Window activeWindow();
    bool waitForActive(Window window, int timeoutMs);
    // Asks the window manager to close the window as its close box does; the client receives
    // WM_DELETE_WINDOW.
    void closeWindow(Window window);

    // ---- Input (XTest; every call waits until the server has processed the event) -------------
    // Keys go to the window that has the input focus. False (see why()) if no key produces sym.
    bool keyDown(unsigned long keysym);
    bool keyUp(unsigned long keysym);
    bool keyClick(unsigned long keysym, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses, keeps the key down for holdMs while the server auto-repeats it, releases.
    bool holdKey(unsigned long keysym, int holdMs);
    // The server's auto-repeat: delay before the first repeat and the time between repeats. The
    // session turns auto-repeat on; Xvfb's defaults are 660 ms and 40 ms.
    bool setAutoRepeat(int delayMs, int intervalMs);
    // Moves the pointer to client-area coordinates of the window and clicks button 1 there, and
    // waits until the click has gone through every grab (the window manager's) to the client.
    bool click(Window window, int x, int y);

    // ---- Pixels -----------------------------------------------------------------------------
    // What the server holds for the client area; parts covered by other windows read as whatever
    // covers them (Xvfb keeps no backing store). Null image / 0 on failure.
    QImage grab(Window window, const QRect &area = {});
    QRgb pixel(Window window, int x, int y);

    // Lets Qt events (process output) run for ms milliseconds.
    static void pause(int ms);

private:
    bool fail(const QString &reason);
    bool startServer();
    bool startWindowManager();
    unsigned long atom(const char *name);
    QList<Window> windowProperty(Window window, const char *name);
    bool sendKey(unsigned long keysym, bool down);
    bool waitForPointerFree();
    void spaceFromLastRelease();
    QString describeClients();

    QElapsedTimer m_clock;
    // Logs of the server and the window manager (read back only when they fail) and openbox's
    // configuration and cache folders, so nothing lands in the user's home.
    QTemporaryDir m_files;
    QByteArray m_why;
    QString m_displayName;
    Display *m_display = nullptr;
    bool m_wmRunning = false;
    QProcess *m_server = nullptr;
    QProcess *m_windowManager = nullptr;
    std::vector<QProcess *> m_programs;
    QHash<QProcess *, QByteArray> m_stdout;
    QHash<QProcess *, QByteArray> m_stderr;
    qint64 m_lastReleaseMs = -1000;
};

// Busy-looping child processes that load the machine while they exist.
class CpuBurners {
public:
    // count <= 0: one per logical CPU.
    explicit CpuBurners(int count = 0);
    ~CpuBurners();
    CpuBurners(const CpuBurners &) = delete;
    CpuBurners &operator=(const CpuBurners &) = delete;
    int running() const;
    QList<qint64> processIds() const;

private:
    std::vector<QProcess *> m_burners;
};
