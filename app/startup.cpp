#include "startup.h"

#include "failure.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <mutex>
#include <vector>

namespace {

// Qt makes no window whose sides both come to less than half a device pixel, and the game then
// waits for a window that never comes. The About box, 312 x 206 pixels, is the smallest window.
constexpr int SmallestWindowPixels = 312;

// A message Qt logged while the QApplication was made, and how much the captured stderr held
// then, so that a start that succeeds replays both in the order they came.
struct Logged {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
    off_t at;
};

QtMessageHandler qtMessages = nullptr; // Qt's own handler, once prepareApplication() has run
QString requestedPlatforms;            // -platform or QT_QPA_PLATFORM: plugins to try, by ';'
std::mutex loggedLock;                 // Qt may log from its other threads while it starts
std::vector<Logged> logged;
int capture = -1;    // the memory file fd 2 writes into while the QApplication is made
int realStderr = -1; // fd 2 as it was before

// Libraries under Qt write some reasons straight to fd 2, not through Qt: libxcb writes the X
// server's reason for refusing a connection there. Caught in a memory file, such a reason can
// go into the one line of a failed start, and is copied out unchanged when the start succeeds.
void captureStderr() {
    capture = memfd_create("trelvane-stderr", MFD_CLOEXEC);
    realStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (capture < 0 || realStderr < 0 || dup2(capture, STDERR_FILENO) < 0) {
        if (capture >= 0)
            close(capture);
        if (realStderr >= 0)
            close(realStderr);
        capture = realStderr = -1;
    }
}

// Puts fd 2 back and returns what was written to it meanwhile.
QByteArray releaseStderr() {
    if (capture < 0)
        return {};
    std::fflush(stderr);
    dup2(realStderr, STDERR_FILENO);
    close(realStderr);
    QByteArray written(lseek(capture, 0, SEEK_END), Qt::Uninitialized);
    if (pread(capture, written.data(), written.size(), 0) != written.size())
        written.clear();
    close(capture);
    capture = realStderr = -1;
    return written;
}

void writeStderr(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t n = write(STDERR_FILENO, bytes.data(), bytes.size());
        if (n <= 0)
            return;
        bytes = bytes.sliced(n);
    }
}

// What a platform plugin logged before it gave up, in one line.
QString pluginWords(const QStringList &words) {
    return words.isEmpty() ? QString() : QStringLiteral(": ") + words.join(QStringLiteral("; "));
}

// The one line for a QApplication that could not be made: for each platform plugin Qt tried, why
// it did not start, from what the plugin, Qt and the libraries beneath them said on the way.
QString startFailure(const QString &fatal, const QByteArray &written) {
    static const QRegularExpression notFound(
        QStringLiteral(R"re(^Could not find the Qt platform plugin "([^"]*)")re"));
    static const QRegularExpression notLoaded(
        QStringLiteral(R"re(^Could not load the Qt platform plugin "([^"]*)")re"));
    static const QRegularExpression noServer(QStringLiteral("^could not connect to display (.*)$"));
    static const QRegularExpression available(
        QStringLiteral(R"(Available platform plugins are: ([^\n]*?)\.?\s*$)"));
    const bool noPluginStarted =
        fatal.contains(QLatin1String("no Qt platform plugin could be initialized"));
    const QString installed = available.match(fatal).captured(1);
    const QString installedNote =
        installed.isEmpty() ? QString() : QStringLiteral(" (installed: %1)").arg(installed);

    QStringList reasons, tried, words;
    QString display;
    bool connectFailed = false;
    std::lock_guard hold(loggedLock);
    for (const Logged &message : logged) {
        if (message.category == "qt.qpa.plugin") {
            const QString missing = notFound.match(message.text).captured(1);
            const QString failed = notLoaded.match(message.text).captured(1);
            if (!missing.isEmpty()) {
                reasons << QStringLiteral("the Qt platform plugin \"%1\" is not installed%2")
                               .arg(missing, installedNote);
                tried << missing;
            } else if (failed == QLatin1String("xcb") && connectFailed) {
                // The X server's own reason, when it answered, is what libxcb wrote to fd 2.
                const QString refusal = QString::fromLocal8Bit(written).simplified();
                if (display.isEmpty())
                    reasons << QStringLiteral("cannot open a display (is DISPLAY set?)");
                else if (!refusal.isEmpty())
                    reasons << QStringLiteral(
                                   "the X server on display %1 refused the connection: %2")
                                   .arg(display, refusal);
                else
                    reasons << QStringLiteral("no X server answered on display %1").arg(display);
                tried << failed;
            } else if (!failed.isEmpty()) {
                reasons << QStringLiteral("the Qt platform plugin \"%1\" did not start%2")
                               .arg(failed, pluginWords(words));
                tried << failed;
            }
            words.clear();
            connectFailed = false;
            continue;
        }
        if (message.category == "qt.qpa.xcb") {
            const QRegularExpressionMatch match = noServer.match(message.text);
            if (match.hasMatch()) {
                connectFailed = true;
                display = match.captured(1);
            }
        }
        if (message.type != QtDebugMsg)
            words << message.text.simplified();
    }
    // A plugin that gives up with a fatal message of its own is the first one asked for that Qt
    // has not reported on.
    if (!noPluginStarted) {
        QString current;
        const QStringList requested =
            requestedPlatforms.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &entry : requested) {
            const QString name = entry.section(QLatin1Char(':'), 0, 0).toLower();
            if (!name.isEmpty() && !tried.contains(name)) {
                current = name;
                break;
            }
        }
        words << fatal.simplified();
        reasons << (current.isEmpty()
                        ? QStringLiteral("the Qt platform did not start%1").arg(pluginWords(words))
                        : QStringLiteral("the Qt platform plugin \"%1\" did not start%2")
                              .arg(current, pluginWords(words)));
    }
    if (reasons.isEmpty()) // Qt named no plugin it tried: say what it said
        reasons << fatal.simplified();
    return reasons.join(QStringLiteral("; "));
}

// Stands in for Qt's message handler while the QApplication is made: holds each message back
// until the start is known to succeed (then they are replayed), and turns the fatal message of a
// platform that cannot start into one line naming the cause, where Qt would print a paragraph and
// abort.
void startupMessages(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        const QByteArray written = releaseStderr();
        fail(startFailure(text, written));
    }
    std::lock_guard hold(loggedLock);
    logged.push_back({type, context.file, context.function, context.category, context.line, text,
                      capture >= 0 ? lseek(STDERR_FILENO, 0, SEEK_CUR) : 0});
}

// Qt's own handler for the rest of the run, except that a fatal message ends the game in one
// line with exit code 1 where Qt would abort.
void runMessages(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg)
        fail(text.simplified());
    qtMessages(type, context, text);
}

// Qt takes QT_SCALE_FACTOR as given when it reads as a number (and ignores it otherwise, as the
// game does). At -1 every window is 65376 pixels square and Qt asks the X server for 17 GB of
// shared memory; at 0, NaN, infinity or a factor small enough that no window has a pixel, no
// window is ever shown and the game waits forever.
void checkScaleFactor() {
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    const QString given = qEnvironmentVariable("QT_SCALE_FACTOR");
    bool number = false;
    const double factor = given.toDouble(&number);
    if (!number)
        return;
    if (!(factor > 0) || !std::isfinite(factor))
        fail(QStringLiteral("QT_SCALE_FACTOR is \"%1\"; it must be a number above 0").arg(given));
    if (factor * SmallestWindowPixels < 0.5)
        fail(QStringLiteral("QT_SCALE_FACTOR is \"%1\"; it must be a number above %2, or the "
                            "smallest window of the game has no pixels")
                 .arg(given, QString::number(0.5 / SmallestWindowPixels, 'f', 4)));
}

} // namespace

void prepareApplication(int argc, char *argv[]) {
    checkScaleFactor();
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Qt tries the plugins of its -platform argument, else of QT_QPA_PLATFORM (the last -platform
    // counts).
    requestedPlatforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            requestedPlatforms = QString::fromLocal8Bit(argv[++i]);
    captureStderr();
    qtMessages = qInstallMessageHandler(startupMessages);
}

// The QApplication is made: a platform that came up with no screen (linuxfb without a frame
// buffer) fails now, before the first window would make Qt abort; otherwise what was held back
// goes to stderr as it would have come, and Qt's handler takes over.
void finishStart() {
    if (!qtMessages) // the QApplication was made without prepareApplication()
        return;
    const QByteArray written = releaseStderr();
    std::vector<Logged> held;
    {
        std::lock_guard hold(loggedLock);
        held.swap(logged);
    }
    if (QGuiApplication::screens().isEmpty()) {
        QStringList words;
        for (const Logged &message : held)
            if (message.type != QtDebugMsg)
                words << message.text.simplified();
        fail(QStringLiteral("the Qt platform plugin \"%1\" found no screen%2")
                 .arg(QGuiApplication::platformName(), pluginWords(words)));
    }
    off_t copied = 0;
    for (const Logged &message : held) {
        const off_t upTo = qBound(copied, message.at, off_t(written.size()));
        writeStderr(QByteArrayView(written).sliced(copied, upTo - copied));
        copied = upTo;
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        qtMessages(message.type, context, message.text);
    }
    writeStderr(QByteArrayView(written).sliced(copied));
    qInstallMessageHandler(runMessages);
}
