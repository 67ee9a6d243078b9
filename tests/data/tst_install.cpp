// `cmake --install` of the build into a fresh prefix puts the game where a Linux desktop looks
// for it, and the desktop's own validators accept the desktop entry and the metainfo.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Names the desktop entry and metainfo files, and must match the ids searched for in the metainfo
// test.
const QString AppId = QStringLiteral("internal.trelvane.trelvane");
const QString DataDir = QStringLiteral(INSTALL_DATADIR);

// exitCode stays −1 when the program did not start, did not finish in time or did not exit
// normally, so 0 means it really succeeded.
struct Run {
    bool started = false;
    int exitCode = -1;
    QString output;
};

// Runs a program to its end, stdout and stderr together.
Run run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    // 10 s to start and 120 s to finish. The output is read even when a wait fails, so failure
    // messages show what the tool printed.
    result.started = process.waitForStarted(10000);
    if (result.started && process.waitForFinished(120000) &&
        process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

} // namespace

class InstallTest : public QObject {
    Q_OBJECT

private:
    // A new directory for each run, removed when the test object is destroyed.
    QTemporaryDir prefix;

    QString installed(const QString &relative) const { return prefix.filePath(relative); }
    QString desktopEntry() const {
        return installed(DataDir + "/applications/" + AppId + ".desktop");
    }
    QString metainfo() const { return installed(DataDir + "/metainfo/" + AppId + ".metainfo.xml"); }

    // Runs one of the desktop's validators on an installed file; it must pass.
    static void validate(const QString &tool, const QString &package,
                         const QStringList &arguments) {
        const Run result = run(tool, arguments);
        // If the program cannot be started, the message names the package that provides it.
        QVERIFY2(result.started,
                 qPrintable(tool + " is not installed; the Debian package is " + package));
        QVERIFY2(result.exitCode == 0, qPrintable(result.output));
    }

private slots:
    void initTestCase() {
        QVERIFY(prefix.isValid());
        const Run install =
            run(QStringLiteral(CMAKE_COMMAND),
                {"--install", QStringLiteral(BUILD_DIR), "--prefix", prefix.path()});
        QVERIFY2(install.started && install.exitCode == 0, qPrintable(install.output));
    }

    void putsEachFileWhereTheDesktopLooksForIt_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("executable") << QStringLiteral("bin/trelvane");
        QTest::newRow("desktop entry") << DataDir + "/applications/" + AppId + ".desktop";
        QTest::newRow("metainfo") << DataDir + "/metainfo/" + AppId + ".metainfo.xml";
        QTest::newRow("16 px icon") << DataDir + "/icons/hicolor/16x16/apps/trelvane.png";
        QTest::newRow("32 px icon") << DataDir + "/icons/hicolor/32x32/apps/trelvane.png";
    }
    void putsEachFileWhereTheDesktopLooksForIt() {
        QFETCH(QString, path);
        // isFile is false both for a missing path and for a directory.
        QVERIFY2(QFileInfo(installed(path)).isFile(), qPrintable(path + " is missing"));
    }

    void installsAnExecutableProgram() {
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/trelvane"))).isExecutable());
    }

    void themeIconHasTheSizeOfItsFolder_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("16 px") << 16;
        QTest::newRow("32 px") << 32;
    }
    void themeIconHasTheSizeOfItsFolder() {
        QFETCH(int, size);
        const QImage icon(installed(
            QStringLiteral("%1/icons/hicolor/%2x%2/apps/trelvane.png").arg(DataDir).arg(size)));
        // An image that fails to load is null with size 0 × 0, so this comparison also catches a
        // missing file.
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
    }

    // The validators check the syntax; only the installed tree shows that the entry starts the
    // installed program and names the installed icon.
    void desktopEntryStartsTheInstalledProgramWithTheThemeIcon() {
        QFile file(desktopEntry());
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        // Lines must match whole, so a line such as "Exec=trelvane %f" would not pass.
        QVERIFY(lines.contains(QStringLiteral("Exec=trelvane")));
        QVERIFY(lines.contains(QStringLiteral("Icon=trelvane")));
    }

    void desktopEntryPassesDesktopFileValidate() {
        validate(QStringLiteral("desktop-file-validate"), QStringLiteral("desktop-file-utils"),
                 {desktopEntry()});
    }

    void metainfoNamesTheGameAndItsDesktopEntryByTheGamesId() {
        QFile file(metainfo());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray xml = file.readAll();
        QVERIFY(xml.contains("<id>internal.trelvane.trelvane</id>"));
        QVERIFY(xml.contains(
            R"(<launchable type="desktop-id">internal.trelvane.trelvane.desktop</launchable>)"));
        // The file must contain no '@' anywhere.
        QVERIFY(!xml.contains('@'));
    }

    void metainfoPassesAppstreamValidationWithoutNetwork() {
        // --no-net keeps the validation offline.
        validate(QStringLiteral("appstreamcli"), QStringLiteral("appstream"),
                 {"validate", "--no-net", metainfo()});
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "tst_install.moc"
