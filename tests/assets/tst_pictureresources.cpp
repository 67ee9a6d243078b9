// A program that links the `pictures` library finds every built-in picture among its resources.

#include <QIcon>
#include <QImage>
#include <QtTest>

class PictureResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void loadsEveryBuiltInPicture_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("title") << ":/pictures/title.bmp" << QSize(582, 491);
        QTest::newRow("snail facing right") << ":/pictures/snail-right.bmp" << QSize(36, 30);
        QTest::newRow("snail facing left") << ":/pictures/snail-left.bmp" << QSize(36, 30);
        QTest::newRow("level 2 maze") << ":/pictures/maze2.bmp" << QSize(460, 393);
        QTest::newRow("level 3 maze") << ":/pictures/maze3.bmp" << QSize(498, 428);
        QTest::newRow("program icon") << ":/pictures/trelvane.ico" << QSize(32, 32);
    }
    void loadsEveryBuiltInPicture() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        // A missing resource or a file that cannot be decoded gives a null image, and the failure
        // message is the path, so it names the entry that failed.
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
    }

    // These spot checks catch a picture that has the right size but the wrong contents, which the
    // size check alone would pass.
    void readsTheTitlePixelsAsDrawn() {
        const QImage title(QStringLiteral(":/pictures/title.bmp"));
        QCOMPARE(title.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(title.pixel(10, 200), qRgb(255, 255, 255));
        QCOMPARE(title.pixel(96, 190), qRgb(0, 0, 0));
    }

    // availableSizes lists the sizes of the images QIcon found in the file; if 16 by 16 is
    // missing, the failure message is the number of sizes it did find.
    void offersTheIconAtBothSizes() {
        const QIcon icon(QStringLiteral(":/pictures/trelvane.ico"));
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY2(sizes.contains(QSize(16, 16)), qPrintable(QString::number(sizes.size())));
        QVERIFY(sizes.contains(QSize(32, 32)));
    }
};

QTEST_MAIN(PictureResourcesTest)
#include "tst_pictureresources.moc"
