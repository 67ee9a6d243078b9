// Every screen's window and elements, in pixels, against the game's screen
// tables; and the font that every text of the game uses.
#include "offscreengame.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

class TestLayouts : public QObject {
    Q_OBJECT

    std::unique_ptr<OffscreenGame> game;

private slots:
    // Runs once before every test function, on the application object that QTEST_MAIN made;
    // theGameFontIsInstalled and everyTextFitsItsBox read QApplication::font() as it stands after
    // this call.
    void initTestCase() { configureApplication(*qApp); }
    // Each test function and each data row gets a new game, and cleanup drops it, so no form state
    // carries over from one row to the next.
    void init() { game = std::make_unique<OffscreenGame>(); }
    void cleanup() { game.reset(); }

    // One row per form: its object name, its expected window title, and its size as QWidget::size
    // reports it, which is the client area without the window frame.
    void everyWindowHasItsCaptionAndClientSize_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        // clang-format off
        QTest::newRow("splash") << "frmSplash" << "Maze" << QSize(565, 491);
        QTest::newRow("menu") << "frmLevel" << "Maze" << QSize(581, 490);
        QTest::newRow("about") << "frmAbout" << "Maze - About" << QSize(312, 206);
        QTest::newRow("level 1") << "frmMaze1" << "Maze - Level 1" << QSize(416, 394);
        QTest::newRow("level 2") << "frmMaze2" << "Maze - Level 2" << QSize(458, 476);
        QTest::newRow("level 3") << "frmMaze3" << "Maze - Level 3" << QSize(498, 523);
        // clang-format on
    }
    // All six forms must be top-level, non-modal windows with no parent widget.
    void everyWindowHasItsCaptionAndClientSize() {
        QFETCH(QString, form);
        Form &shown = game->open(form);
        QTEST(shown.windowTitle(), "caption");
        QTEST(shown.size(), "size");
        QVERIFY(shown.isWindow());
        QVERIFY(!shown.isModal());
        QVERIFY(!shown.parentWidget());
        // The program icon, from its 16 and 32 px images.
        const QList<QSize> iconSizes = shown.windowIcon().availableSizes();
        // availableSizes lists the sizes of the images that the icon holds, so both the 16 and the
        // 32 px image must be there.
        QVERIFY(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(32, 32)));
        // The application name, version and desktop file name do not depend on the form, but they
        // are checked again in every row.
        QCOMPARE(QApplication::applicationName(), QString("Trelvane"));
        QCOMPARE(QApplication::applicationVersion(), QString("1.0.0.0"));
        QCOMPARE(QGuiApplication::desktopFileName(), QString("internal.trelvane.trelvane"));
    }

    void everyElementStandsWhereItsTableSays_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<QString>("text");
        // The row name joins the form and the element, as "frmSplash Image1(0)". The text defaults
        // to empty for pictures, lines and images, because only buttons and labels have their text
        // compared.
        auto row = [](const char *form, const char *element, QRect pixels, const char *text = "") {
            QTest::addRow("%s %s", form, element)
                << QString::fromLatin1(form) << QString::fromLatin1(element) << pixels
                << QString::fromLatin1(text);
        };
        row("frmSplash", "Label1", {208, 472, 161, 17}, "Made by the Trelvane team");
        // The six snail images are each 36 by 30. Both arrays step down by 80 px, from y 192 to
        // 272 to 352: Image1 moves right and Image2 moves left.
        row("frmSplash", "Image1(0)", {8, 192, 36, 30});
        row("frmSplash", "Image1(1)", {104, 272, 36, 30});
        row("frmSplash", "Image1(2)", {184, 352, 36, 30});
        row("frmSplash", "Image2(0)", {520, 192, 36, 30});
        row("frmSplash", "Image2(1)", {440, 272, 36, 30});
        row("frmSplash", "Image2(2)", {344, 352, 36, 30});
        // QPushButton::text keeps the ampersand that marks the access key, so the expected texts
        // include it. Level 3, About and Exit share the column at x 232.
        row("frmLevel", "cmdLevel1", {128, 192, 113, 41}, "Level &1");
        row("frmLevel", "cmdLevel2", {328, 192, 113, 41}, "Level &2");
        row("frmLevel", "cmdLevel3", {232, 248, 113, 41}, "Level &3");
        row("frmLevel", "cmdAbout", {232, 304, 113, 41}, "&About");
        row("frmLevel", "cmdExit", {232, 384, 113, 41}, "&Exit");
        row("frmLevel", "Label1", {200, 472, 161, 17}, "Made by the Trelvane team");
        row("frmAbout", "Label1", {32, 24, 249, 161}, "Trelvane was created by the Trelvane team.");
        row("frmAbout", "cmdMain", {40, 128, 97, 33}, "&Menu");
        row("frmAbout", "cmdExit", {168, 128, 97, 33}, "&Exit");
        // A strip 3 px high across the full 416 px width, at y 303.
        row("frmMaze1", "Line1", {0, 303, 416, 3});
        row("frmMaze1", "Label1", {168, 368, 89, 17}, "Up = Up Arrow");
        row("frmMaze1", "Label2", {136, 304, 89, 33}, "Down = Down Arrow");
        row("frmMaze1", "Label3", {256, 304, 89, 17}, "Left = Left Arrow");
        row("frmMaze1", "Label4", {328, 320, 89, 33}, "Right = Right Arrow");
        row("frmMaze1", "picSnail", {384, 32, 33, 33});
        row("frmMaze1", "Picture43", {0, 0, 33, 33});
        row("frmMaze1", "Picture110", {384, 256, 33, 33});
        row("frmMaze2", "Image", {0, 0, 460, 393});
        row("frmMaze2", "Image1", {344, 8, 20, 21});
        row("frmMaze2", "Line1", {0, 383, 464, 3});
        row("frmMaze2", "Label1", {40, 408, 89, 17}, "Up = Up Arrow");
        row("frmMaze2", "Label2", {136, 400, 89, 33}, "Down = Down Arrow");
        row("frmMaze2", "Label3", {232, 408, 89, 17}, "Left = Left Arrow");
        row("frmMaze2", "Label4", {328, 400, 89, 33}, "Right = Right Arrow");
        row("frmMaze2", "cmdMenu", {24, 432, 113, 41}, "Menu");
        row("frmMaze2", "cmdExit", {280, 432, 113, 41}, "Exit");
        // The negative y stays in the geometry, so the top 8 px of this image lie above the client
        // area.
        row("frmMaze3", "Image", {0, -8, 498, 428});
        row("frmMaze3", "Image1", {424, 0, 20, 22});
        row("frmMaze3", "Line1", {0, 423, 496, 3});
        row("frmMaze3", "Label1", {64, 448, 89, 17}, "Up = Up Arrow");
        row("frmMaze3", "Label2", {160, 440, 89, 33}, "Down = Down Arrow");
        row("frmMaze3", "Label3", {256, 448, 89, 17}, "Left = Left Arrow");
        row("frmMaze3", "Label4", {352, 440, 89, 33}, "Right = Right Arrow");
        row("frmMaze3", "cmdMenu", {64, 472, 113, 41}, "Menu");
        row("frmMaze3", "cmdExit", {320, 472, 113, 41}, "Exit");
    }
    void everyElementStandsWhereItsTableSays() {
        QFETCH(QString, form);
        QFETCH(QString, element);
        QFETCH(QString, text);
        // The element's geometry is read from a form that forms.load returns; it is relative to
        // the form.
        Form &loaded = game->forms.load(form);
        QWidget *widget = loaded.element(element);
        QTEST(widget->geometry(), "pixels");
        // Only buttons and labels compare their text. Any other widget is checked on geometry
        // alone.
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            QCOMPARE(button->text(), text);
            // Buttons must be neither default nor autoDefault.
            QVERIFY(!button->isDefault() && !button->autoDefault());
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            QCOMPARE(label->text(), text);
            // Labels take no focus, so Tab in the menu moves only between its buttons, as
            // theMenuHoldsTheFocusOnLevelOneAndTabCyclesTheButtons expects.
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
    }

    // Every label on the five listed forms is grabbed. Its bottom-right pixel must be pure black,
    // and its brightest pixel must be at least 224 in grey.
    void labelsAreWhiteOnOpaqueBlack() {
        for (const char *name : {"frmSplash", "frmLevel", "frmAbout", "frmMaze1", "frmMaze2"}) {
            Form &form = game->open(QString::fromLatin1(name));
            for (QLabel *label : form.findChildren<QLabel *>()) {
                const QImage pixels = label->grab().toImage();
                QCOMPARE(pixels.pixelColor(pixels.width() - 1, pixels.height() - 1),
                         QColor(Qt::black));
                int brightest = 0; // text is smoothed: its stems come near white
                for (int y = 0; y < pixels.height(); ++y)
                    for (int x = 0; x < pixels.width(); ++x)
                        brightest = qMax(brightest, qGray(pixels.pixel(x, y)));
                // If a label fails, its text is printed as the message.
                QVERIFY2(brightest >= 224, qPrintable(label->text()));
            }
        }
    }

    void theGameFontIsInstalled() {
        // QFontInfo reports the family that was actually matched, so if the game font were
        // missing, a fallback family would show up here and fail the compare.
        QCOMPARE(QFontInfo(QApplication::font()).family(), GameFontFamily);
    }

    // One-line legends and the credit lines must not wrap; the two-line legends
    // must wrap into their two lines; the About text must stay above the buttons.
    void everyTextFitsItsBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("height");
        // The limits match the label boxes in the tables: 17 px for one line and 33 px for two.
        QTest::newRow("up") << "Up = Up Arrow" << 89 << 1 << 17;
        QTest::newRow("left") << "Left = Left Arrow" << 89 << 1 << 17;
        QTest::newRow("down") << "Down = Down Arrow" << 89 << 2 << 33;
        QTest::newRow("right") << "Right = Right Arrow" << 89 << 2 << 33;
        QTest::newRow("credit") << "Made by the Trelvane team" << 161 << 1 << 17;
        // The About label's box is 161 px high, but its text may use only 104 px of it: the label
        // starts at y 24 and the buttons at y 128, and 128 − 24 = 104.
        QTest::newRow("about") << "Trelvane was created by the Trelvane team." << 249 << 1 << 104;
    }
    void everyTextFitsItsBox() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, lines);
        QFETCH(int, height);
        const QFontMetrics metrics(QApplication::font());
        // The 1000 px tall rectangle never clips, so the height reflects only how the text wraps
        // within the given width.
        const QRect box = metrics.boundingRect(QRect(0, 0, width, 1000),
                                               Qt::TextWordWrap | Qt::AlignHCenter, text);
        // An exact match catches both a line that wraps when it should not and one that fails to
        // wrap. For "Down = Down Arrow" in 89 px, the height must be 2 × lineSpacing, and that
        // must still fit in 33.
        QCOMPARE(box.height(), lines * metrics.lineSpacing());
        QVERIFY2(box.height() <= height, qPrintable(QString::number(box.height())));
        // A single word wider than the box would push the width past the limit even when the line
        // count is right.
        QVERIFY(box.width() <= width);
    }
};

QTEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
