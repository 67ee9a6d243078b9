/*
 * Builds a private X display for end-to-end tests and drives programs on it. The constructor
 * starts Xvfb, connects to it, then starts openbox and waits until openbox really maps a window;
 * isUp() gates every later call. Launched programs, the server and the window manager are QProcess
 * children that die with the test process. The destructor kills the programs, closes the display,
 * then stops openbox and the server. Window queries read root-window properties through the one
 * Xlib connection, input goes in as XTest events each followed by XSync, and pixels come back
 * through XGetImage. Every failure goes through fail(), and every wait polls on the session clock
 * m_clock.
 */
#include "xsession.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace {

// Polling period of every wait: small enough to time a window change to a few milliseconds.
constexpr int PollMs = 2;
// Applies twice in startServer: once to waitForStarted and again, with its own timer, to the wait
// for the display number, so a slow start can take up to twice this.
constexpr int ServerStartMs = 10000;
// The probe loop measures this against elapsedMs(), the clock started in the constructor, so it is
// a deadline counted from session creation rather than a fresh 10 s after openbox starts.
constexpr int WindowManagerStartMs = 10000;
// How long a click may take to go through the window manager's grab to the client.
constexpr int PointerFreeMs = 10000;

// Xlib reports protocol errors through one process-wide handler. Windows of the program under test
// vanish whenever it likes, so an error only means "that window is gone" here (the call that met
// it reports failure), never a reason to exit as Xlib's default handler would.
int ignoreXError(Display *, XErrorEvent *) {
    // Xlib ignores the handler's return value; what matters is that the handler returns rather
    // than exiting.
    return 0;
}

void sleepMs(int ms) {
    // Blocks the calling thread without running Qt events; pause() is the variant that also lets
    // process output be handled.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Children die with the test process even when it is killed, so no X server outlives a crashed
// test; the X server gets SIGTERM to remove its lock file and socket on the way out. inheritFd is
// kept open across exec (for -displayfd) in this child only, not in every program started later.
QProcess *newChild(int deathSignal, int inheritFd = -1) {
    auto *process = new QProcess;
    // The modifier runs in the child between fork and exec, so prctl sets the death signal on the
    // child itself.
    process->setChildProcessModifier([deathSignal, inheritFd] {
        prctl(PR_SET_PDEATHSIG, deathSignal);
        if (inheritFd >= 0)
            fcntl(inheritFd, F_SETFD, 0);
    });
    return process;
}

// With gently, the child first gets SIGTERM and up to 3 s to exit; otherwise, or if it outlasts
// that, it gets SIGKILL and another 3 s wait. A child that is not running is left alone.
void stop(QProcess *process, bool gently) {
    if (process->state() != QProcess::NotRunning) {
        if (gently) {
            process->terminate();
            if (process->waitForFinished(3000))
                return;
        }
        process->kill();
        process->waitForFinished(3000);
    }
}

// Gives the last 600 bytes of the trimmed log for failure messages, or an empty string if the file
// cannot be opened.
QString tail(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll().trimmed();
    return QString::fromLocal8Bit(text.right(600));
}

} // namespace

// The clock starts first so every elapsedMs() value counts from construction, and the error
// handler is installed before the first X call.
XSession::XSession() {
    m_clock.start();
    XSetErrorHandler(ignoreXError);
    if (!m_files.isValid()) {
        fail(QStringLiteral("cannot create a temporary folder"));
        return;
    }
    // openbox is only started once the display is open; after an earlier failure m_wmRunning stays
    // false and isUp() reports false.
    if (startServer())
        startWindowManager();
}

// Launched programs are killed outright, while openbox and the server get SIGTERM first. The null
// checks let a session that failed partway through be destroyed.
XSession::~XSession() {
    for (QProcess *program : m_programs) {
        stop(program, false);
        delete program;
    }
    if (m_display)
        XCloseDisplay(m_display);
    if (m_windowManager) {
        stop(m_windowManager, true);
        delete m_windowManager;
    }
    if (m_server) {
        stop(m_server, true);
        delete m_server;
    }
}

QString XSession::xvfbPath() {
    return QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
}

// Returns false so callers can write return fail(...). It overwrites m_why, so only the latest
// reason is kept.
bool XSession::fail(const QString &reason) {
    m_why = reason.toLocal8Bit();
    return false;
}

bool XSession::startServer() {
    const QString xvfb = xvfbPath();
    if (xvfb.isEmpty())
        return fail(QStringLiteral("Xvfb is not on PATH (Debian package xvfb)"));

    // -displayfd: the server picks a free display itself and writes its number to the pipe once
    // it accepts connections, so parallel sessions never race for a display number.
    int pipeFds[2];
    // O_CLOEXEC keeps both ends out of every other child; newChild re-enables only the write end,
    // and only inside Xvfb.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return fail(QStringLiteral("pipe2 failed"));
    const QString log = m_files.filePath(QStringLiteral("xvfb.log"));
    m_server = newChild(SIGTERM, pipeFds[1]);
    m_server->setStandardOutputFile(log);
    m_server->setStandardErrorFile(log, QIODevice::Append);
    m_server->start(xvfb, {QStringLiteral("-displayfd"), QString::number(pipeFds[1]),
                           QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-noreset")});
    // The parent drops its copy of the write end right after start. Once Xvfb exits, nothing holds
    // the pipe open, so read returns 0 instead of blocking until the timeout.
    close(pipeFds[1]);
    const bool started = m_server->waitForStarted(ServerStartMs);

    QByteArray number;
    QElapsedTimer waited;
    waited.start();
    // The number can arrive in several reads, so bytes accumulate until the newline. Each poll
    // waits only for the time left: after 300 ms of waiting, poll gets 9700 ms.
    while (started && !number.endsWith('\n') && waited.elapsed() < ServerStartMs) {
        pollfd readable{pipeFds[0], POLLIN, 0};
        // poll returns 0 on timeout and -1 on error; both end the wait.
        if (poll(&readable, 1, int(ServerStartMs - waited.elapsed())) <= 0)
            break;
        char buffer[16];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break; // the server exited before it was ready
        number.append(buffer, n);
    }
    close(pipeFds[0]);
    // No newline means Xvfb failed to start, timed out, or closed the pipe early. Its log tail
    // goes into the reason.
    if (!number.endsWith('\n'))
        return fail(QStringLiteral("Xvfb did not come up: %1").arg(tail(log)));

    // If the server wrote "1\n", the display name becomes ":1".
    m_displayName = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    m_display = XOpenDisplay(m_displayName.toLatin1().constData());
    if (!m_display)
        return fail(QStringLiteral("cannot open display %1").arg(m_displayName));
    int eventBase, errorBase, major, minor;
    // Every input call depends on XTEST, so its absence fails the whole session here rather than
    // at the first key.
    if (!XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor))
        return fail(QStringLiteral("the X server has no XTEST extension"));
    // Turned on here so holdKey sees server auto-repeat from the start.
    XAutoRepeatOn(m_display);
    // XSync flushes the queued requests and waits until the server has processed them.
    XSync(m_display, False);
    return true;
}

bool XSession::startWindowManager() {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        return fail(QStringLiteral("openbox is not on PATH (Debian package openbox)"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_displayName);
    const QString home = m_files.path();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    const QString log = m_files.filePath(QStringLiteral("openbox.log"));
    // Unlike the server, which gets SIGTERM, openbox is sent SIGKILL when the test process dies.
    m_windowManager = newChild(SIGKILL);
    m_windowManager->setProcessEnvironment(env);
    m_windowManager->setStandardOutputFile(log);
    m_windowManager->setStandardErrorFile(log, QIODevice::Append);
    m_windowManager->start(openbox, {QStringLiteral("--sm-disable")});
    // waitForStarted only shows that the exec happened; whether openbox is managing windows is
    // checked by the probe loop below.
    if (!m_windowManager->waitForStarted(WindowManagerStartMs))
        return fail(
            QStringLiteral("openbox did not start: %1").arg(m_windowManager->errorString()));

    // openbox names its check window on the root before it serves requests: a window mapped in
    // the next ~20 ms stays unmapped for good (a program started right away lost its window in 2
    // of 30 starts). Only a probe window that openbox has really mapped shows it is serving; the
    // probe's map request is repeated until one is not lost.
    const Window root = DefaultRootWindow(m_display);
    const Window probe = XCreateSimpleWindow(m_display, root, 0, 0, 16, 16, 0, 0, 0);
    // Starting at -1000 ms makes the first map request go out on the first pass, since elapsedMs()
    // - (-1000) is already >= 5.
    qint64 mappedAtMs = -1000;
    while (elapsedMs() < WindowManagerStartMs && m_windowManager->state() == QProcess::Running) {
        const QList<Window> check = windowProperty(root, "_NET_SUPPORTING_WM_CHECK");
        // The root's _NET_SUPPORTING_WM_CHECK names a window whose own property of that name must
        // name itself; only then does the loop try to map the probe.
        if (!check.isEmpty() &&
            windowProperty(check.first(), "_NET_SUPPORTING_WM_CHECK") == check) {
            if (isViewable(probe)) {
                m_wmRunning = true;
                break;
            }
            // The map request is resent at most every 5 ms, each time synced, until one pass finds
            // the probe viewable.
            if (elapsedMs() - mappedAtMs >= 5) {
                XMapWindow(m_display, probe);
                XSync(m_display, False);
                mappedAtMs = elapsedMs();
            }
        }
        sleepMs(PollMs);
    }
    // The probe is destroyed whether or not openbox came up.
    XDestroyWindow(m_display, probe);
    XSync(m_display, False);
    // fail is only evaluated when m_wmRunning is false; it returns false, so the result is still
    // false.
    return m_wmRunning ||
           fail(QStringLiteral("openbox did not take over the screen: %1").arg(tail(log)));
}

QList<qint64> XSession::processIds() const {
    QList<qint64> ids;
    // Either pointer is null if the session failed before that child was created.
    for (const QProcess *process : {m_server, m_windowManager}) {
        if (process && process->state() != QProcess::NotRunning)
            ids.append(process->processId());
    }
    for (const QProcess *program : m_programs) {
        if (program->state() != QProcess::NotRunning)
            ids.append(program->processId());
    }
    return ids;
}

// processEvents is given the remaining time as its limit and returns once nothing is pending; the
// short sleep then keeps the loop from spinning. A non-positive ms runs no iteration.
void XSession::pause(int ms) {
    QElapsedTimer timer;
    timer.start();
    for (qint64 left = ms; left > 0; left = ms - timer.elapsed()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(left));
        sleepMs(int(qMin<qint64>(PollMs, ms - timer.elapsed())));
    }
}

// ---- Programs -------------------------------------------------------------------------------

QProcess *XSession::launch(const QString &program, const QStringList &args,
                           const QStringList &extraEnv) {
    // Refused up front, with nothing started, when the session is not up.
    if (!isUp()) {
        fail(QStringLiteral("launch of %1 in a session that is not up").arg(program));
        return nullptr;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_displayName);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // D-Bus autolaunch and session-manager handshakes only cost time and leave daemons behind.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    // These variables describe the environment the test runs in, not this display, so they are
    // dropped from the child's copy.
    for (const char *name : {"WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER"})
        env.remove(QString::fromLatin1(name));
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_files.path()); // Qt warns without one
    for (const QString &entry : extraEnv) {
        // Entries with no '=' or with '=' first are skipped. Only the first '=' splits the entry:
        // "A=b=c" gives name A and value "b=c".
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals > 0)
            env.insert(entry.left(equals), entry.mid(equals + 1));
    }
    // Stdout and stderr stay in QProcess's separate channels, to be collected through output() and
    // errorOutput().
    QProcess *process = newChild(SIGKILL);
    process->setProcessEnvironment(env);
    process->start(program, args);
    if (!process->waitForStarted(10000)) {
        fail(QStringLiteral("%1 did not start: %2").arg(program, process->errorString()));
        // A process that did not start is deleted at once and never recorded.
        delete process;
        return nullptr;
    }
    // Recorded here so the destructor kills and deletes it.
    m_programs.push_back(process);
    return process;
}

// An already finished process yields its code at once. On timeout, exited stays false and code and
// status keep their defaults.
XSession::Exit XSession::waitForExit(QProcess *program, int timeoutMs) {
    Exit result;
    if (program->state() != QProcess::NotRunning && !program->waitForFinished(timeoutMs)) {
        fail(QStringLiteral("%1 still running after %2 ms").arg(program->program()).arg(timeoutMs));
        return result;
    }
    result.exited = true;
    result.code = program->exitCode();
    result.status = program->exitStatus();
    return result;
}

QByteArray XSession::output(QProcess *program) {
    QCoreApplication::processEvents();
    // processEvents first lets QProcess pull pending pipe data into its buffer. Reading drains
    // that buffer, so each read is appended to this program's saved copy, and the whole history is
    // returned.
    return m_stdout[program] += program->readAllStandardOutput();
}

QByteArray XSession::errorOutput(QProcess *program) {
    QCoreApplication::processEvents();
    return m_stderr[program] += program->readAllStandardError();
}

// The count covers all stdout collected so far, including text from before this call: with times =
// 2 and one earlier occurrence, one more print is enough.
bool XSession::waitForOutput(QProcess *program, const QByteArray &text, int timeoutMs, int times) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const QByteArray seen = output(program);
        if (seen.count(text) >= times)
            return true;
        // Output is read before this check, so the last data of a program that has just exited
        // still counts before the wait gives up.
        if (timer.elapsed() >= timeoutMs || program->state() == QProcess::NotRunning) {
            return fail(QStringLiteral("%1 printed \"%2\" %3 of %4 times within %5 ms; stdout:\n%6")
                            .arg(program->program(), QString::fromLocal8Bit(text))
                            .arg(seen.count(text))
                            .arg(times)
                            .arg(timeoutMs)
                            .arg(QString::fromLocal8Bit(seen.right(1500))));
        }
        // Each wait lasts at most 20 ms, so the timeout and exit checks run again soon; elapsed is
        // below timeoutMs here, so the value is positive.
        program->waitForReadyRead(int(qMin<qint64>(20, timeoutMs - timer.elapsed())));
    }
}

// ---- Windows --------------------------------------------------------------------------------

unsigned long XSession::atom(const char *name) {
    // only_if_exists is False, so a missing atom is created; every call costs a round trip.
    return XInternAtom(m_display, name, False);
}

QList<XSession::Window> XSession::windowProperty(Window window, const char *name) {
    QList<Window> windows;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    // Reads up to 4096 32-bit items. Xlib returns format-32 data as an array of long, hence
    // unsigned long below. A missing property or one of another type leaves the list empty.
    if (XGetWindowProperty(m_display, window, atom(name), 0, 4096, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32) {
        const auto *ids = reinterpret_cast<const unsigned long *>(data);
        windows = QList<Window>(ids, ids + count);
    }
    if (data)
        XFree(data);
    return windows;
}

QList<XSession::Window> XSession::clients(const QString &title) {
    // _NET_CLIENT_LIST_STACKING lists bottom to top.
    QList<Window> all = windowProperty(DefaultRootWindow(m_display), "_NET_CLIENT_LIST_STACKING");
    // A default-constructed title is null and selects every client, while a non-null empty title
    // keeps only windows whose title is empty.
    if (!title.isNull())
        all.removeIf([&](Window window) { return this->title(window) != title; });
    return all;
}

QString XSession::title(Window window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    QString text;
    // _NET_WM_NAME in UTF-8 is preferred, up to 1024 32-bit units. Otherwise WM_NAME is read as
    // Latin-1. With neither, the title is empty.
    if (XGetWindowProperty(m_display, window, atom("_NET_WM_NAME"), 0, 1024, False,
                           atom("UTF8_STRING"), &type, &format, &count, &after, &data) == Success &&
        data && format == 8) {
        text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
    } else if (XTextProperty name; XGetWMName(m_display, window, &name)) {
        text = QString::fromLatin1(reinterpret_cast<const char *>(name.value), int(name.nitems));
        XFree(name.value);
    }
    if (data)
        XFree(data);
    return text;
}

// A destroyed window reads as not viewable, because XGetWindowAttributes fails and the error
// handler swallows the error. IsViewable also requires every ancestor to be mapped.
bool XSession::isViewable(Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

// The window's own size, without any frame openbox draws around it; an empty QSize when the window
// is gone.
QSize XSession::clientSize(Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes)) {
        fail(QStringLiteral("window 0x%1 does not exist").arg(window, 0, 16));
        return {};
    }
    return {attributes.width, attributes.height};
}

// Only used to build failure messages, listing every client in stacking order.
QString XSession::describeClients() {
    QStringList lines;
    for (Window window : clients())
        lines.append(QStringLiteral("0x%1 \"%2\"%3")
                         .arg(window, 0, 16)
                         .arg(title(window), isViewable(window) ? QString() : " (not viewable)"));
    return lines.isEmpty() ? QStringLiteral("no client windows")
                           : QStringLiteral("clients: ") + lines.join(QStringLiteral(", "));
}

// Candidates are filtered by title, then by viewability; exactly one must remain.
XSession::Window XSession::findWindow(const QString &title) {
    QList<Window> found = clients(title);
    found.removeIf([this](Window window) { return !isViewable(window); });
    if (found.size() == 1)
        return found.first();
    fail(QStringLiteral("%1 viewable windows titled \"%2\"; %3")
             .arg(found.size())
             .arg(title, describeClients()));
    return 0;
}

XSession::Mapped XSession::waitForMapped(const QString &title, int timeoutMs,
                                         const QList<Window> &ignore) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const QList<Window> found = clients(title);
        // Walking from the top of the stacking order returns the highest matching window first
        // when several qualify.
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            if (!ignore.contains(*it) && isViewable(*it))
                return {*it, elapsedMs()};
        }
        if (timer.elapsed() >= timeoutMs) {
            fail(QStringLiteral("no new viewable window titled \"%1\" within %2 ms; %3")
                     .arg(title)
                     .arg(timeoutMs)
                     .arg(describeClients()));
            return {};
        }
        // pause rather than sleep, so launched programs' output keeps being collected while
        // waiting.
        pause(PollMs);
    }
}

qint64 XSession::waitForUnmapped(Window window, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    // A destroyed window also ends the wait, since it is not viewable.
    while (isViewable(window)) {
        if (timer.elapsed() >= timeoutMs) {
            fail(QStringLiteral("window 0x%1 \"%2\" still viewable after %3 ms")
                     .arg(window, 0, 16)
                     .arg(title(window))
                     .arg(timeoutMs));
            return -1;
        }
        pause(PollMs);
    }
    // Returns session time, not the length of the wait, so it compares with Mapped::atMs.
    return elapsedMs();
}

XSession::Window XSession::activeWindow() {
    const QList<Window> active = windowProperty(DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : active.first();
}

bool XSession::waitForActive(Window window, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (activeWindow() != window) {
        if (timer.elapsed() >= timeoutMs) {
            // Read again so the message names the window that is active at the moment of failure.
            const Window active = activeWindow();
            return fail(QStringLiteral("window 0x%1 \"%2\" not active after %3 ms; active: 0x%4 "
                                       "\"%5\"")
                            .arg(window, 0, 16)
                            .arg(title(window))
                            .arg(timeoutMs)
                            .arg(active, 0, 16)
                            .arg(active ? title(active) : QString()));
        }
        pause(PollMs);
    }
    return true;
}

// The message goes to the root window with the substructure masks, which is where the window
// manager receives requests; data.l[0] carries the timestamp.
void XSession::closeWindow(Window window) {
    // Source indication 2 ("pager"): the request comes from the user, not from an application.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("_NET_CLOSE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(m_display, False);
}

// ---- Input ----------------------------------------------------------------------------------

bool XSession::sendKey(unsigned long keysym, bool down) {
    // Keycode 0 means no key in the current keymap produces this keysym.
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    if (code == 0) {
        const char *name = XKeysymToString(keysym);
        return fail(QStringLiteral("no key produces keysym %1").arg(name ? name : "(unknown)"));
    }
    if (down)
        spaceFromLastRelease();
    XTestFakeKeyEvent(m_display, code, down, CurrentTime);
    XSync(m_display, False);
    if (!down)
        m_lastReleaseMs = elapsedMs();
    return true;
}

// A press never gets the server timestamp of the release before it. Qt's xcb backend takes a key
// release and a press of the same key with one timestamp for auto-repeat; openbox swallows a
// button press that follows a click on a client within the same millisecond (about 1 in 7
// back-to-back clicks were lost, none with 2 ms between them, also with every core busy).
void XSession::spaceFromLastRelease() {
    // With a release at 100 ms and a press due at 101 ms, the press waits 1 ms. At 102 ms or later
    // there is no wait.
    const qint64 sinceRelease = elapsedMs() - m_lastReleaseMs;
    if (sinceRelease < 2)
        sleepMs(int(2 - sinceRelease));
}

bool XSession::keyDown(unsigned long keysym) {
    return sendKey(keysym, true);
}

bool XSession::keyUp(unsigned long keysym) {
    return sendKey(keysym, false);
}

// Modifiers go down in the order Control, Alt, Shift, Super, and come up in reverse order after
// the key.
bool XSession::keyClick(unsigned long keysym, Qt::KeyboardModifiers modifiers) {
    QList<unsigned long> held;
    if (modifiers & Qt::ControlModifier)
        held.append(XK_Control_L);
    if (modifiers & Qt::AltModifier)
        held.append(XK_Alt_L);
    if (modifiers & Qt::ShiftModifier)
        held.append(XK_Shift_L);
    if (modifiers & Qt::MetaModifier)
        held.append(XK_Super_L);
    bool ok = true;
    for (unsigned long modifier : held)
        ok = ok && keyDown(modifier);
    ok = ok && keyDown(keysym) && keyUp(keysym);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        keyUp(*it); // release whatever was pressed, even after a failure
    return ok;
}

bool XSession::holdKey(unsigned long keysym, int holdMs) {
    // If the press fails, no release is attempted.
    if (!keyDown(keysym))
        return false;
    // pause keeps Qt events running, so process output is still collected during the hold.
    pause(holdMs);
    return keyUp(keysym);
}

bool XSession::setAutoRepeat(int delayMs, int intervalMs) {
    XAutoRepeatOn(m_display);
    // XkbUseCoreKbd selects the core keyboard; a refusal is reported through why().
    if (!XkbSetAutoRepeatRate(m_display, XkbUseCoreKbd, unsigned(delayMs), unsigned(intervalMs)))
        return fail(QStringLiteral("the X server refused the auto-repeat rate"));
    XSync(m_display, False);
    return true;
}

bool XSession::click(Window window, int x, int y) {
    const QSize size = clientSize(window);
    // A window with no size yields an empty rectangle, so every click on it fails here.
    if (!QRect(QPoint(), size).contains(x, y)) {
        return fail(QStringLiteral("click at %1,%2 outside the %3x%4 client area of 0x%5")
                        .arg(x)
                        .arg(y)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(window, 0, 16));
    }
    int rootX, rootY;
    Window child;
    // Converts client-area coordinates to root coordinates because the XTest motion below takes
    // screen positions; the child window found is not used.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), x, y, &rootX, &rootY,
                          &child);
    spaceFromLastRelease();
    // Motion, press and release are each synced, so the server handles them in this order before
    // the next one is sent.
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootX, rootY, CurrentTime);
    XSync(m_display, False);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
    // Recorded like a key release, so a key press or click that follows also gets the 2 ms
    // spacing.
    m_lastReleaseMs = elapsedMs();
    return waitForPointerFree();
}

// The window manager takes each press on a client with a grab that freezes the pointer until it
// has handled the press and handed it on. A busy window manager can leave a click frozen there
// while the next one arrives, and then the client sees the two clicks mixed into one press and
// one release, on different buttons. The pointer is free once the click has gone all the way
// through: until then the server refuses a grab of it.
bool XSession::waitForPointerFree() {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // A grab on the root with no events, no confinement and no cursor; it fails while another
        // grab holds the pointer or the pointer is frozen.
        const int status = XGrabPointer(m_display, DefaultRootWindow(m_display), False, 0,
                                        GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime);
        if (status == GrabSuccess) {
            // Released at once; the grab only tests that the pointer is free.
            XUngrabPointer(m_display, CurrentTime);
            XSync(m_display, False);
            return true;
        }
        if (timer.elapsed() >= PointerFreeMs)
            return fail(QStringLiteral("the pointer stayed grabbed %1 ms after a click (status %2)")
                            .arg(PointerFreeMs)
                            .arg(status));
        sleepMs(PollMs);
    }
}

// ---- Pixels ---------------------------------------------------------------------------------

QImage XSession::grab(Window window, const QRect &area) {
    const QSize size = clientSize(window);
    // An area with zero width and height means the whole client area.
    const QRect rect = area.isNull() ? QRect(QPoint(), size) : area;
    // The area must lie fully inside the client area; a window with no size always fails.
    if (size.isEmpty() || !QRect(QPoint(), size).contains(rect)) {
        fail(QStringLiteral("grab of %1,%2 %3x%4 outside the %5x%6 client area of 0x%7")
                 .arg(rect.x())
                 .arg(rect.y())
                 .arg(rect.width())
                 .arg(rect.height())
                 .arg(size.width())
                 .arg(size.height())
                 .arg(window, 0, 16));
        return {};
    }
    XImage *image = XGetImage(m_display, window, rect.x(), rect.y(), unsigned(rect.width()),
                              unsigned(rect.height()), AllPlanes, ZPixmap);
    if (!image) {
        fail(QStringLiteral("cannot read pixels of 0x%1 (not viewable?)").arg(window, 0, 16));
        return {};
    }
    // The session's server is 24-bit TrueColor: pixels 0x00RRGGBB.
    if (image->red_mask != 0xff0000 || image->green_mask != 0xff00 || image->blue_mask != 0xff) {
        XDestroyImage(image);
        fail(QStringLiteral("the X server's pixels are not 24-bit RGB"));
        return {};
    }
    QImage result(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < rect.width(); ++x)
            line[x] = QRgb(XGetPixel(image, x, y) | 0xff000000u);
    }
    XDestroyImage(image);
    return result;
}

QRgb XSession::pixel(Window window, int x, int y) {
    const QImage image = grab(window, QRect(x, y, 1, 1));
    // Any grabbed pixel has alpha 0xff, so the 0 returned on failure never equals a real pixel.
    return image.isNull() ? 0 : image.pixel(0, 0);
}

// ---- CpuBurners -----------------------------------------------------------------------------

CpuBurners::CpuBurners(int count) {
    // QThread::idealThreadCount reports the number of logical CPUs.
    if (count <= 0)
        count = QThread::idealThreadCount();
    for (int i = 0; i < count; ++i) {
        QProcess *burner = newChild(SIGKILL);
        burner->start(QStringLiteral("sh"),
                      {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        // The start result is not checked; running() tells how many burners actually run.
        burner->waitForStarted(5000);
        m_burners.push_back(burner);
    }
}

CpuBurners::~CpuBurners() {
    for (QProcess *burner : m_burners) {
        // Killed outright, with no SIGTERM first.
        stop(burner, false);
        delete burner;
    }
}

int CpuBurners::running() const {
    int count = 0;
    for (const QProcess *burner : m_burners)
        count += burner->state() == QProcess::Running;
    return count;
}

QList<qint64> CpuBurners::processIds() const {
    QList<qint64> ids;
    for (const QProcess *burner : m_burners) {
        // Unlike running(), this includes processes still in the Starting state.
        if (burner->state() != QProcess::NotRunning)
            ids.append(burner->processId());
    }
    return ids;
}
