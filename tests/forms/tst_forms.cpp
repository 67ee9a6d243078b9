// The forms layer on its own: key codes, colours, twips, key preview and Load.
#include "application.h"
#include "elements.h"
#include "form.h"
#include "forms.h"
#include "keys.h"
#include "twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

namespace {

// The frame is 3000 by 1500 twips, and the last field is the key-preview flag. That flag is the
// only field NoPreviewLayout below changes, and the constructor picks between the two layouts.
constexpr FormLayout ProbeLayout = {"frmProbe", "Probe", 3000, 1500, Black, Picture::None, true};
// Positions and sizes are in twips at 15 to a pixel, as the twips tests below assert (480 twips
// give 32 pixels). So the buttons are 100 by 40 pixels side by side, and picBox is a 33-pixel
// square 60 pixels down. The ampersands mark access keys, so Alt+T reaches cmdTwo.
constexpr Element ProbeElements[] = {
    button("cmdOne", 0, 0, 1500, 600, "&One"),
    button("cmdTwo", 1500, 0, 1500, 600, "&Two"),
    pictureBox("picBox", 0, 900, 495, 495, White),
};

// Counts what reaches its handlers.
class ProbeForm final : public Form {
public:
    // The layout is chosen per instance, so the one factory registered in init can build either
    // variant, depending on TestForms::preview when the form is loaded.
    explicit ProbeForm(Forms &forms, bool keyPreview)
        : Form(forms, keyPreview ? ProbeLayout : NoPreviewLayout, ProbeElements) {}
    void onLoad() override { ++loads; }
    int loads = 0;
    // Each key event is stored as a (virtual key code, shift state) pair in arrival order, so the
    // key-preview tests can compare whole sequences.
    QList<QPair<int, int>> downs, ups;

    static constexpr FormLayout NoPreviewLayout = {"frmProbe", "Probe",       3000, 1500,
                                                   Black,      Picture::None, false};

protected:
    // The key-preview tests expect these to record every key whatever child has focus, and to
    // record nothing when the layout's preview flag is false.
    void keyDown(int code, int shift) override { downs.append({code, shift}); }
    void keyUp(int code, int shift) override { ups.append({code, shift}); }
};

} // namespace

class TestForms : public QObject {
    Q_OBJECT

    std::unique_ptr<Forms> forms;
    // The factory lambda reads this each time frmProbe is created, not when it is defined, so a
    // test may set it to false before its first probe() call.
    bool preview = true;

    // Loads the form (running onLoad), shows it and waits until its window is active, so that
    // focus and key delivery behave as for a window in front. Calling it again on a loaded form
    // gives back the same instance rather than a second one.
    ProbeForm &probe() {
        forms->load("frmProbe");
        forms->show("frmProbe");
        auto &form = static_cast<ProbeForm &>(*forms->find("frmProbe"));
        if (!QTest::qWaitForWindowActive(&form))
            QTest::qFail("the probe did not become active", __FILE__, __LINE__);
        return form;
    }

private slots:
    void initTestCase() { configureApplication(*qApp); }
    void init() {
        // A fresh Forms per test, so no form or its recorded keys survive into the next test;
        // cleanup destroys it.
        forms = std::make_unique<Forms>();
        forms->define(
            "frmProbe", [this](Forms &f) { return std::make_unique<ProbeForm>(f, preview); },
            Forms::OnClose::End);
        // Resetting after define is fine because the lambda captures this and reads preview only
        // when it runs.
        preview = true;
    }
    void cleanup() { forms.reset(); }

    void keysBecomeVirtualKeyCodes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("shift");
        // The expected codes are Windows virtual-key codes: arrows are 37 to 40, digits and
        // letters take their ASCII values ('0' is 48, 'A' is 65), Return is 13, Escape 27, Space
        // 32 and F12 123.
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << 37 << 0;
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << 38 << 0;
        QTest::newRow("right") << int(Qt::Key_Right) << 0 << 39 << 0;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << 40 << 0;
        // The keypad modifier must neither change the code nor show in the shift state.
        QTest::newRow("keypad left") << int(Qt::Key_Left) << int(Qt::KeypadModifier) << 37 << 0;
        QTest::newRow("digit 0") << int(Qt::Key_0) << 0 << 48 << 0;
        QTest::newRow("digit 9") << int(Qt::Key_9) << 0 << 57 << 0;
        QTest::newRow("A") << int(Qt::Key_A) << 0 << 65 << 0;
        QTest::newRow("Z") << int(Qt::Key_Z) << 0 << 90 << 0;
        // Shift alone gives shift state 1; control with alt, in the next row, gives 6.
        QTest::newRow("shift+left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << 37 << 1;
        QTest::newRow("ctrl+alt+up")
            << int(Qt::Key_Up) << int(Qt::ControlModifier | Qt::AltModifier) << 38 << 6;
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << 13 << 0;
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << 27 << 0;
        QTest::newRow("space") << int(Qt::Key_Space) << 0 << 32 << 0;
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << 123 << 0;
    }
    void keysBecomeVirtualKeyCodes() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QTEST(virtualKeyCode(event), "code");
        QTEST(shiftState(event), "shift");
    }

    // Colour values are in BGR order with red in the low byte, so 0x000000FF is pure red and
    // 0x00FF8080 has blue 0xFF with green and red 0x80. The system colour constants resolve to the
    // current application palette.
    void coloursAreBlueGreenRedOrTheSystemsOwn() {
        QCOMPARE(toColor(0x000000FF), QColor(255, 0, 0));
        QCOMPARE(toColor(0x00FF8080), QColor(128, 128, 255));
        QCOMPARE(toColor(Silver), QColor(192, 192, 192));
        QCOMPARE(toColor(SystemWindowBackground), QApplication::palette().color(QPalette::Base));
        QCOMPARE(toColor(SystemWindowText), QApplication::palette().color(QPalette::WindowText));
    }

    void elementsKeepTheirTwipsAndStandAtTheNearestPixel_data() {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<QPoint>("pixels");
        // Twips divide by 15 and round to the nearest pixel. So 10 twips (0.667 pixel) become 1,
        // and 5 twips (0.333) become 0. ±7.5 twips is ±0.5 pixel and goes away from zero. −130
        // twips (−8.667) become −9, and −1e6 twips (−66666.67) become −66667.
        QTest::newRow("whole pixels") << 480.f << 960.f << QPoint(32, 64);
        QTest::newRow("two thirds rounds up") << 10.f << 20.f << QPoint(1, 1);
        QTest::newRow("a third rounds down") << 5.f << 5.f << QPoint(0, 0);
        QTest::newRow("halves round away from zero") << 7.5f << -7.5f << QPoint(1, -1);
        QTest::newRow("above and left of the window") << -10.f << -130.f << QPoint(-1, -9);
        QTest::newRow("far out") << -1.0e6f << 3.0e5f << QPoint(-66667, 20000);
    }
    void elementsKeepTheirTwipsAndStandAtTheNearestPixel() {
        QFETCH(float, left);
        QFETCH(float, top);
        auto *box = probe().element<PlacedElement>("picBox");
        box->move(left, top);
        // The twip values come back exactly as given, not read back from the rounded pixels; 7.5
        // stays 7.5 instead of returning as 15.
        QCOMPARE(box->left(), left);
        QCOMPARE(box->top(), top);
        QTEST(box->pos(), "pixels");
        // The one-argument move changes only the left and must leave top untouched. x is
        // recomputed from the stored twips in double: left 10 becomes 25 twips, 1.667 pixels, so
        // 2.
        box->move(left + 15);
        QCOMPARE(box->top(), top);
        QCOMPARE(box->x(), toPixels(double(left) + 15));
    }

    void keyPreviewSeesEachKeyOnceWhereverTheFocusIs_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("a button") << "cmdTwo";
        QTest::newRow("a picture box") << "picBox";
        QTest::newRow("nothing") << "";
    }
    void keyPreviewSeesEachKeyOnceWhereverTheFocusIs() {
        QFETCH(QString, focus);
        ProbeForm &form = probe();
        // The empty row takes focus away from every widget, to show the form still previews keys
        // when no child would receive them.
        if (focus.isEmpty()) {
            if (form.focusWidget())
                form.focusWidget()->clearFocus();
        } else {
            form.element(focus)->setFocus();
        }
        // Arrow presses are eaten by a focused button; the form sees them first.
        QTest::keyClick(form.windowHandle(), Qt::Key_Left);
        // With a modifier, QTest presses Shift, then presses and releases X, then releases Shift,
        // so Shift arrives as a key of its own around the X.
        QTest::keyClick(form.windowHandle(), Qt::Key_X, Qt::ShiftModifier);
        // Shift comes as a key of its own (16) before and after the X (88).
        QCOMPARE(form.downs, (QList<QPair<int, int>>{{37, 0}, {16, 1}, {88, 1}}));
        // Shift's release comes last and reports shift state 0, because Shift is no longer held by
        // then. A key delivered both to the form and again through a focused child would show up
        // as a duplicated pair.
        QCOMPARE(form.ups, (QList<QPair<int, int>>{{37, 0}, {88, 1}, {16, 0}}));
    }

    void withoutKeyPreviewTheFormGetsNoKeys() {
        // This must be set before probe(), since the factory reads it when load creates the form.
        preview = false;
        ProbeForm &form = probe();
        QTest::keyClick(form.windowHandle(), Qt::Key_Left);
        QVERIFY(form.downs.isEmpty() && form.ups.isEmpty());
    }

    // Load alone creates the form hidden and runs onLoad once. A second load returns the same
    // object without rerunning onLoad, and hide keeps the form loaded, so find still returns it.
    void loadCreatesOnceAndRunsTheLoadHandlerOnce() {
        Form &first = forms->load("frmProbe");
        QVERIFY(!first.isVisible());
        QCOMPARE(static_cast<ProbeForm &>(first).loads, 1);
        Form &again = forms->load("frmProbe");
        QCOMPARE(&again, &first);
        QCOMPARE(static_cast<ProbeForm &>(again).loads, 1);
        forms->show("frmProbe");
        QVERIFY(QTest::qWaitForWindowActive(&first));
        forms->hide("frmProbe");
        QVERIFY(!first.isVisible());
        QCOMPARE(forms->find("frmProbe"), &first);
    }

    void builtInPicturesReadPixelForPixelAsQtReadsThem_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("path");
        QTest::newRow("title") << int(Picture::Title) << ":/pictures/title.bmp";
        QTest::newRow("snail right") << int(Picture::SnailRight) << ":/pictures/snail-right.bmp";
        QTest::newRow("snail left") << int(Picture::SnailLeft) << ":/pictures/snail-left.bmp";
        QTest::newRow("maze 2") << int(Picture::Maze2) << ":/pictures/maze2.bmp";
        QTest::newRow("maze 3") << int(Picture::Maze3) << ":/pictures/maze3.bmp";
    }
    // Both images are converted to RGB32 before comparing, because two decoders may order an
    // indexed palette differently and still show identical pixels.
    void builtInPicturesReadPixelForPixelAsQtReadsThem() {
        QFETCH(int, which);
        QFETCH(QString, path);
        const QImage &ours = picture(Picture(which));
        QCOMPARE(ours.format(), QImage::Format_Indexed8); // kept small
        const QImage qts(path, "BMP");
        QVERIFY(!qts.isNull());
        QCOMPARE(ours.convertToFormat(QImage::Format_RGB32),
                 qts.convertToFormat(QImage::Format_RGB32));
    }

    // cmdOne, the first element, holds focus once the form is shown, and Alt+T matches the
    // ampersand in "&Two". QTRY_COMPARE keeps running the event loop until the focus moves or its
    // timeout passes.
    void aButtonPressedByItsAccessKeyTakesTheFocus() {
        ProbeForm &form = probe();
        QCOMPARE(form.focusWidget()->objectName(), QString("cmdOne"));
        QTest::keyClick(form.windowHandle(), Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(form.focusWidget()->objectName(), QString("cmdTwo"));
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
