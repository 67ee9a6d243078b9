// Every screen scaled by QT_SCALE_FACTOR (run at 2 and at 1.5): the same
// layout, pictures scaled pixel for pixel with no smoothing, wall squares still
// joined into bars, and every text still on the lines it was laid out for.
#include "offscreengame.h"
#include "pictures.h"

#include <QLabel>
#include <QSet>

static double factor() {
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}

// The screen as the display shows it, in device pixels.
static QImage deviceGrab(Form &form) {
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class TestHiDpi : public QObject {
    Q_OBJECT

    std::unique_ptr<OffscreenGame> game;

    // Every device pixel of `area` (in picture pixels, drawn at `origin`) shows
    // the picture pixel it scales from: nearest neighbour, no new colours.
    void checkUnsmoothed(Form &form, Picture which, QPoint origin, QRect area) {
        const QImage shown = deviceGrab(form);
        const QImage source = picture(which).convertToFormat(QImage::Format_RGB32);
        const double f = factor();
        QCOMPARE(shown.width(), qRound(form.width() * f));
        QSet<QRgb> palette;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                palette.insert(source.pixel(x, y));
        int exact = 0, checked = 0;
        for (int Y = qCeil((origin.y() + area.top()) * f); Y < (origin.y() + area.bottom()) * f;
             ++Y)
            for (int X = qCeil((origin.x() + area.left()) * f); X < (origin.x() + area.right()) * f;
                 ++X) {
                const QRgb seen = shown.pixel(X, Y);
                QVERIFY2(palette.contains(seen), qPrintable(QStringLiteral("a colour of no picture "
                                                                           "pixel at %1,%2")
                                                                .arg(X)
                                                                .arg(Y)));
                ++checked;
                exact += seen == source.pixel(int(X / f) - origin.x(), int(Y / f) - origin.y());
            }
        QVERIFY(checked > 1000);
        // At a whole factor each pixel is a block of f x f copies of its source.
        if (f == qRound(f))
            QCOMPARE(exact, checked);
    }

private slots:
    void initTestCase() {
        QVERIFY2(factor() > 1, "run with QT_SCALE_FACTOR set");
        configureApplication(*qApp);
    }
    void init() { game = std::make_unique<OffscreenGame>(); }
    void cleanup() { game.reset(); }

    void theTitlePictureIsScaledWithoutSmoothing() {
        // The title and the corridors' top, where no element lies.
        checkUnsmoothed(game->open("frmSplash"), Picture::Title, {0, 0}, {0, 0, 565, 180});
    }

    void theMazePicturesAreScaledWithoutSmoothing() {
        checkUnsmoothed(game->open("frmMaze2"), Picture::Maze2, {0, 0}, {0, 40, 458, 340});
        checkUnsmoothed(game->open("frmMaze3"), Picture::Maze3, {0, -8}, {0, 40, 420, 380});
    }

    void theSnailsAreScaledWithoutSmoothing() {
        Form &splash = game->open("frmSplash");
        checkUnsmoothed(splash, Picture::SnailLeft, {520, 192}, {0, 0, 36, 30});
    }

    void wallSquaresStillJoinIntoBars() {
        Form &level = game->open("frmMaze1");
        const QImage shown = deviceGrab(level);
        const QRgb wall = toColor(SystemMenuText).rgb();
        const double f = factor();
        // Row 0 and row 8 are wall from end to end; column 12 from row 2 to 8.
        for (int X = 0; X < shown.width(); ++X) {
            QCOMPARE(shown.pixel(X, int(16 * f)), wall);
            QCOMPARE(shown.pixel(X, int((8 * 32 + 16) * f)), wall);
        }
        for (int Y = int(64 * f); Y < int(288 * f); ++Y)
            QCOMPARE(shown.pixel(int((12 * 32 + 16) * f), Y), wall);
    }

    void everyLabelKeepsItsLines() {
        for (const char *name :
             {"frmSplash", "frmLevel", "frmAbout", "frmMaze1", "frmMaze2", "frmMaze3"}) {
            Form &form = game->open(QString::fromLatin1(name));
            for (QLabel *label : form.findChildren<QLabel *>()) {
                const int needed = label->heightForWidth(label->width());
                QVERIFY2(needed <= label->height(), qPrintable(label->text()));
                // A label of one line's height holds its text on one line.
                if (label->height() < 2 * label->fontMetrics().height())
                    QCOMPARE(needed, label->fontMetrics().height());
            }
        }
    }
};

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
