// The real game started where it cannot run: whatever the cause (no display, a display with no
// server or one that refuses, a platform plugin missing or failing, a scale factor that leaves
// no window), it ends with exit code 1 and one line on stderr that names the cause, never with an
// abort, a crash or a process that waits forever.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Far longer than a failed start needs under the sanitizers on a busy two-core machine; spent in
// full only when the game hangs.
constexpr int ExitWaitMs = 60000;
constexpr int ServerStartMs = 20000;

// Children die with the test, so no game or X server outlives a test that is killed.
void setDeathSignal(QProcess &process, int signal, int inheritFd = -1) {
    process.setChildProcessModifier([signal, inheritFd] {
        prctl(PR_SET_PDEATHSIG, signal);
        if (inheritFd >= 0)
            fcntl(inheritFd, F_SETFD, 0);
    });
}

// One Xauthority entry holding an MIT-MAGIC-COOKIE-1 for every display of this machine (family
// "wild", no display number): fields are big-endian 16-bit lengths, each followed by its bytes.
QByteArray xauthorityEntry(const QByteArray &cookie) {
    auto field = [](const QByteArray &bytes) {
        const char length[] = {char(bytes.size() >> 8), char(bytes.size() & 0xff)};
        return QByteArray(length, 2) + bytes;
    };
    return QByteArray("\xff\xff", 2) + field({}) + field({}) + field("MIT-MAGIC-COOKIE-1") +
           field(cookie);
}

// A display number with no server: no lock file, no socket in the file system and none in the
// abstract namespace, where an X server on Linux listens too.
QString displayWithNoServer() {
    QFile sockets(QStringLiteral("/proc/net/unix"));
    const QByteArray listening =
        sockets.open(QIODevice::ReadOnly) ? sockets.readAll() : QByteArray();
    for (int n = 4000; n < 5000; ++n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) && !QFile::exists(socket) &&
            !listening.contains(QByteArray('@' + socket.toLatin1() + '\n')))
            return QStringLiteral(":%1").arg(n);
    }
    return {};
}

} // namespace

class TestStartupFailures : public QObject {
    Q_OBJECT

    // Home, runtime folder (made 0700 by QTemporaryDir, so Qt stays quiet about it), the
    // server's cookie file and log.
    QTemporaryDir files;
    // An X server that lets in only clients with its cookie.
    QProcess server;
    QString serverDisplay;
    QString serverWhy;
    QString freeDisplay;

    QString cookieFile() const { return files.filePath(QStringLiteral("cookie")); }

    bool startServer() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            serverWhy = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
            return false;
        }
        QByteArray cookie(16, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(cookie.data()), 4);
        QFile file(cookieFile());
        if (!file.open(QIODevice::WriteOnly) || file.write(xauthorityEntry(cookie)) < 0) {
            serverWhy = QStringLiteral("cannot write the cookie file");
            return false;
        }
        file.close();

        // -displayfd: the server picks a free display and writes its number once it accepts
        // connections.
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            serverWhy = QStringLiteral("pipe2 failed");
            return false;
        }
        const QString log = files.filePath(QStringLiteral("xvfb.log"));
        setDeathSignal(server, SIGTERM, pipeFds[1]);
        server.setStandardOutputFile(log);
        server.setStandardErrorFile(log, QIODevice::Append);
        server.start(xvfb, {QStringLiteral("-displayfd"), QString::number(pipeFds[1]),
                            QStringLiteral("-auth"), cookieFile(), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("640x480x24"),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        close(pipeFds[1]);
        QByteArray number;
        if (server.waitForStarted(ServerStartMs)) {
            pollfd readable{pipeFds[0], POLLIN, 0};
            char buffer[16];
            while (!number.endsWith('\n') && poll(&readable, 1, ServerStartMs) > 0) {
                const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
                if (n <= 0)
                    break;
                number.append(buffer, n);
            }
        }
        close(pipeFds[0]);
        if (!number.endsWith('\n')) {
            QFile logFile(log);
            logFile.open(QIODevice::ReadOnly);
            serverWhy = QStringLiteral("Xvfb did not come up: %1")
                            .arg(QString::fromLocal8Bit(logFile.readAll().trimmed().right(600)));
            return false;
        }
        serverDisplay = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        return true;
    }

    // The game's environment: nothing of the test's own but PATH and the sanitizers' settings,
    // no session bus to reach, a private home and runtime folder; then the row's entries, with
    // {server}, {free}, {cookie} and {files} filled in.
    QProcessEnvironment environment(const QStringList &entries) const {
        const QProcessEnvironment outer = QProcessEnvironment::systemEnvironment();
        QProcessEnvironment env;
        for (const char *name : {"PATH", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (outer.contains(QLatin1String(name)))
                env.insert(QLatin1String(name), outer.value(QLatin1String(name)));
        env.insert(QStringLiteral("HOME"), files.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), files.path());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        for (const QString &entry : entries) {
            const QString filled = fill(entry);
            const qsizetype equals = filled.indexOf(QLatin1Char('='));
            env.insert(filled.left(equals), filled.mid(equals + 1));
        }
        return env;
    }

    QString fill(QString text) const {
        return text.replace(QLatin1String("{server}"), serverDisplay)
            .replace(QLatin1String("{free}"), freeDisplay)
            .replace(QLatin1String("{cookie}"), cookieFile())
            .replace(QLatin1String("{files}"), files.path());
    }

private slots:
    void initTestCase() {
        QVERIFY(files.isValid());
        freeDisplay = displayWithNoServer();
        startServer(); // the rows that need it are skipped with serverWhy when it is not up
    }

    void cleanupTestCase() {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(10000)) {
                server.kill();
                server.waitForFinished(10000);
            }
        }
    }

    void eachCauseEndsTheGameWithOneLineThatNamesIt_data() {
        QTest::addColumn<QStringList>("env");
        // Words the line must hold to name the cause.
        QTest::addColumn<QStringList>("words");
        // A device that would let the platform really start: the row is skipped where it exists.
        QTest::addColumn<QString>("device");

        QTest::newRow("no DISPLAY")
            << QStringList{} << QStringList{"cannot open a display (is DISPLAY set?)"} << QString();
        QTest::newRow("no X server on the display")
            << QStringList{"DISPLAY={free}"}
            << QStringList{"no X server answered", "display {free}"} << QString();
        QTest::newRow("an X server that refuses the connection")
            << QStringList{"DISPLAY={server}", "XAUTHORITY={files}/no-cookie"}
            << QStringList{"refused", "display {server}", "Authorization required"} << QString();
        QTest::newRow("a platform plugin that does not exist")
            << QStringList{"QT_QPA_PLATFORM=bogus"}
            << QStringList{"platform plugin \"bogus\"", "not installed"} << QString();
        // Not installed here; where it is, it fails to reach a compositor.
        QTest::newRow("wayland with no compositor")
            << QStringList{"QT_QPA_PLATFORM=wayland"} << QStringList{"platform plugin \"wayland\""}
            << QString();
        QTest::newRow("eglfs with no DRM device")
            << QStringList{"QT_QPA_PLATFORM=eglfs"}
            << QStringList{"platform plugin \"eglfs\"", "DRM device"} << QStringLiteral("/dev/dri");
        QTest::newRow("linuxfb with no frame buffer")
            << QStringList{"QT_QPA_PLATFORM=linuxfb"}
            << QStringList{"platform plugin \"linuxfb\"", "no screen"}
            << QStringLiteral("/dev/fb0");
        // On a server the game can use, so that only the factor can stop it.
        for (const char *factor : {"-1", "0", "nan", "0.0015"})
            QTest::addRow("scale factor %s", factor)
                << QStringList{"DISPLAY={server}", "XAUTHORITY={cookie}",
                               QStringLiteral("QT_SCALE_FACTOR=%1").arg(factor)}
                << QStringList{QStringLiteral("QT_SCALE_FACTOR is \"%1\"").arg(factor)}
                << QString();
    }

    void eachCauseEndsTheGameWithOneLineThatNamesIt() {
        QFETCH(QStringList, env);
        QFETCH(QStringList, words);
        QFETCH(QString, device);
        if (env.join(QLatin1Char(' ')).contains(QLatin1String("{server}")) &&
            serverDisplay.isEmpty())
            QSKIP(qPrintable(serverWhy));
        if (env.contains(QLatin1String("DISPLAY={free}")) && freeDisplay.isEmpty())
            QSKIP("no display number from :4000 to :4999 is free of an X server");
        if (!device.isEmpty() && QFileInfo::exists(device))
            QSKIP(qPrintable(
                QStringLiteral("%1 exists: the platform might really start here").arg(device)));

        QProcess game;
        setDeathSignal(game, SIGKILL);
        game.setProcessEnvironment(environment(env));
        game.start(QStringLiteral(TRELVANE_PROGRAM), {});
        QVERIFY2(game.waitForStarted(ExitWaitMs), qPrintable(game.errorString()));
        if (!game.waitForFinished(ExitWaitMs)) {
            game.kill();
            game.waitForFinished(ExitWaitMs);
            QFAIL(qPrintable(QStringLiteral("still running after %1 s; stderr: %2")
                                 .arg(ExitWaitMs / 1000)
                                 .arg(QString::fromLocal8Bit(game.readAllStandardError()))));
        }
        const QString said = QString::fromLocal8Bit(game.readAllStandardError());
        const QString reason = QStringLiteral("stderr: \"%1\"").arg(said);
        QVERIFY2(game.exitStatus() == QProcess::NormalExit,
                 qPrintable(reason)); // no crash, no core
        QVERIFY2(game.exitCode() == 1, qPrintable(reason));
        QVERIFY2(said.startsWith(QLatin1String("trelvane: ")), qPrintable(reason));
        QVERIFY2(said.count(QLatin1Char('\n')) == 1 && said.endsWith(QLatin1Char('\n')),
                 qPrintable(reason));
        for (const QString &word : words)
            QVERIFY2(said.contains(fill(word)), qPrintable(reason));
    }

    // What Qt logs while it starts is held back until the start is known to succeed, then
    // written out as Qt would have.
    void messagesOfAStartThatSucceedsStillReachStderr() {
        if (serverDisplay.isEmpty())
            QSKIP(qPrintable(serverWhy));
        QProcess game;
        setDeathSignal(game, SIGKILL);
        game.setProcessEnvironment(environment({"DISPLAY={server}", "XAUTHORITY={cookie}",
                                                "QT_LOGGING_RULES=qt.qpa.screen.debug=true"}));
        game.start(QStringLiteral(TRELVANE_PROGRAM), {});
        QVERIFY2(game.waitForStarted(ExitWaitMs), qPrintable(game.errorString()));
        QByteArray said;
        // Logged while the platform finds its screens, inside the QApplication's construction.
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += game.readAllStandardError()).contains("qt.qpa.screen: initializeScreens"),
            ExitWaitMs);
        QVERIFY2(game.state() == QProcess::Running, said.constData());
        QVERIFY2(!said.contains("trelvane:"), said.constData());
        game.kill();
        game.waitForFinished(ExitWaitMs);
    }
};

QTEST_GUILESS_MAIN(TestStartupFailures)
#include "tst_startup_failures.moc"
