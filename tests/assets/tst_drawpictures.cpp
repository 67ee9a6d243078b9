// The drawing program gives the same bytes on every run, and the build embeds what it draws.

#include <QtTest>

namespace {

// Every file the drawing program writes; each becomes one row of the byte comparison.
const QStringList PictureFiles = {"title.bmp",       "snail-right.bmp", "snail-left.bmp",
                                  "maze2.bmp",       "maze3.bmp",       "trelvane.ico",
                                  "trelvane-16.png", "trelvane-32.png"};

// An unreadable or missing file gives an empty array, which the test's isEmpty check then catches.
QByteArray contents(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class DrawPicturesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir first;
    QTemporaryDir second;

    // Passes only if the program at DRAWPICTURES, given folder, finishes within 60 seconds, exits
    // normally and returns 0.
    static bool draw(const QString &folder) {
        QProcess process;
        process.start(QStringLiteral(DRAWPICTURES), {folder});
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

private slots:
    // Draws twice, once into each temporary folder, before any test runs; every row compares these
    // two results.
    void initTestCase() {
        QVERIFY(first.isValid() && second.isValid());
        QVERIFY(draw(first.path()));
        QVERIFY(draw(second.path()));
    }

    void drawsTheSameBytesOnEveryRun_data() {
        QTest::addColumn<QString>("name");
        for (const QString &name : PictureFiles)
            QTest::newRow(qPrintable(name)) << name;
    }
    void drawsTheSameBytesOnEveryRun() {
        QFETCH(QString, name);
        const QByteArray drawn = contents(first.filePath(name));
        QVERIFY(!drawn.isEmpty());
        QVERIFY(drawn == contents(second.filePath(name)));
        // The drawn bytes must also match the copy under PICTURES_DIR.
        QVERIFY(drawn == contents(QStringLiteral(PICTURES_DIR "/") + name));
    }

    void failsWhenItCannotWrite() {
        // A folder that does not exist must make the program fail.
        QVERIFY(!draw(first.filePath(QStringLiteral("no-such-folder"))));
    }
};

QTEST_GUILESS_MAIN(DrawPicturesTest)
#include "tst_drawpictures.moc"
