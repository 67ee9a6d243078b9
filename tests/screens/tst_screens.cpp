// The splash screen, the menu and the About screen, and the screen switch
// between all six forms, driven offscreen through their windows.
#include "offscreengame.h"
#include "pictures.h"
#include "splash.h"

#include <QCloseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>

#include <cmath>

// Hands out fixed draws, to drive the flicker tick's picks directly.
class StubRandom final : public RandomSource {
public:
    // next() takes the draws in order from the front. The tick test loads exactly two draws, one
    // for each side.
    QList<float> draws;
    // Counts reseed calls; the tick test expects exactly one per tick.
    int reseeds = 0;
    void reseed() override { ++reseeds; }
    float next() override { return draws.takeFirst(); }
};

// Notes, by button name, the cache key of the palette that each button's bevel is drawn with:
// the style keeps its pictures of a bevel in the application's pixmap cache under a key made
// with it, so a new key for every new instance of a screen fills that cache.
class BevelPalettes final : public QProxyStyle {
public:
    // Proxies a new instance of the application's current style, created by its name, so the
    // buttons draw as they do elsewhere while the palette key is recorded.
    BevelPalettes() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    // Mutable because drawPrimitive is const. A later draw of the same button name overwrites the
    // earlier key.
    mutable QHash<QString, qint64> keys;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        // Only command-button panels drawn for a widget are recorded.
        if (element == PE_PanelButtonCommand && widget)
            keys.insert(widget->objectName(), option->palette.cacheKey());
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// Counts how many of the three indexed elements in the named array are visible relative to the
// splash. isVisibleTo ignores whether the splash window itself is shown, so the count also works
// before it appears.
static int shownOnSide(SplashForm &splash, const char *array) {
    int shown = 0;
    for (int index = 0; index < 3; ++index)
        shown += splash.element(QString::fromLatin1(array), index)->isVisibleTo(&splash) ? 1 : 0;
    return shown;
}

class TestScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<OffscreenGame> game;

    // Opens the splash and casts without checking, so frmSplash must be a SplashForm.
    SplashForm &splash() { return static_cast<SplashForm &>(game->open("frmSplash")); }
    QPushButton *button(const QString &form, const QString &name) {
        // The pointer from find is dereferenced without a check, so the form must already be
        // loaded.
        return game->forms.find(form)->element<QPushButton>(name);
    }

private slots:
    void initTestCase() { configureApplication(*qApp); }
    void init() { game = std::make_unique<OffscreenGame>(); }
    void cleanup() { game.reset(); }

    void theSplashStartsWithTheThreeLeftFacingSnailsAndNoFocus() {
        // Loaded and shown as at start, looked at before the event loop runs, so no tick can
        // have come: this is the splash's first look.
        game->forms.load("frmSplash");
        game->forms.show("frmSplash");
        auto &form = static_cast<SplashForm &>(*game->forms.find("frmSplash"));
        // At the start, none of the Image1 snails shows and all three Image2 snails do.
        QCOMPARE(shownOnSide(form, "Image1"), 0);
        QCOMPARE(shownOnSide(form, "Image2"), 3);
        const QImage window = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Both sides are converted to RGB32, so the compare covers pixels only and not the image
        // format.
        const QImage left = picture(Picture::SnailLeft).convertToFormat(QImage::Format_RGB32);
        const QImage right = picture(Picture::SnailRight).convertToFormat(QImage::Format_RGB32);
        // Each Image2 position shows the left-facing picture pixel for pixel, and no Image1
        // position shows the right-facing one.
        for (const QPoint at : {QPoint(520, 192), QPoint(440, 272), QPoint(344, 352)})
            QCOMPARE(window.copy(QRect(at, left.size())), left);
        for (const QPoint at : {QPoint(8, 192), QPoint(104, 272), QPoint(184, 352)})
            QVERIFY(window.copy(QRect(at, right.size())) != right);
        QVERIFY(!form.focusWidget());
        // Only Timer2 must already run; Timer1 is checked for its interval alone.
        QVERIFY(form.findChild<QTimer *>("Timer2")->isActive());
        QCOMPARE(form.findChild<QTimer *>("Timer2")->interval(), 200);
        QCOMPARE(form.findChild<QTimer *>("Timer1")->interval(), 2500);
    }

    void cleardownHidesAllSixAndLeavesItsCounterAtZero() {
        SplashForm &form = splash();
        // The Image1 snails are shown first, so cleardown has visible elements on both sides to
        // hide.
        for (int index = 0; index < 3; ++index)
            form.element("Image1", index)->show();
        form.cleardown();
        QCOMPARE(shownOnSide(form, "Image1") + shownOnSide(form, "Image2"), 0);
        QCOMPARE(form.imageIndex, 0);
    }

    // The expected picks fit three equal bands of the draw: 0.334 and 0.5 both give 1, the largest
    // float below one gives 2, and a draw of exactly 1.0 also gives 2 rather than an index past
    // the last snail.
    void eachTickShowsExactlyThePickedSnailOnEachSide_data() {
        QTest::addColumn<float>("r1");
        QTest::addColumn<float>("r2");
        QTest::addColumn<int>("pick1");
        QTest::addColumn<int>("pick2");
        // This is the float closest to 1 from below, the top edge of the last band.
        const float belowOne = std::nextafter(1.0f, 0.0f);
        QTest::newRow("both zero") << 0.0f << 0.0f << 0 << 0;
        QTest::newRow("a third and a half") << 0.334f << 0.5f << 1 << 1;
        QTest::newRow("largest below one") << belowOne << 0.0f << 2 << 0;
        QTest::newRow("exactly one stays on the last snail") << 0.2f << 1.0f << 0 << 2;
    }
    void eachTickShowsExactlyThePickedSnailOnEachSide() {
        QFETCH(float, r1);
        QFETCH(float, r2);
        QFETCH(int, pick1);
        QFETCH(int, pick2);
        SplashForm &form = splash();
        StubRandom random;
        random.draws = {r1, r2};
        form.setRandomSource(&random);
        form.flickerTick();
        // Each tick reseeds once, then takes one draw per side.
        QCOMPARE(random.reseeds, 1);
        QCOMPARE(int(form.pick1), pick1);
        QCOMPARE(int(form.pick2), pick2);
        // Exactly one snail shows on each side, and it is the picked one.
        QCOMPARE(shownOnSide(form, "Image1"), 1);
        QCOMPARE(shownOnSide(form, "Image2"), 1);
        QVERIFY(form.element("Image1", pick1)->isVisibleTo(&form));
        QVERIFY(form.element("Image2", pick2)->isVisibleTo(&form));
    }

    void theHandOverStopsBothTimersAndSwitchesToTheMenuOnce() {
        SplashForm &form = splash();
        // handOver is called directly, with no wait for Timer1.
        form.handOver();
        QVERIFY(!form.findChild<QTimer *>("Timer1")->isActive());
        QVERIFY(!form.findChild<QTimer *>("Timer2")->isActive());
        QCOMPARE(game->current(), game->forms.find("frmLevel"));
        QVERIFY(game->forms.find("frmSplash")); // stays loaded, hidden
        // 300 ms is longer than Timer2's 200 ms interval, so a tick that had not been stopped
        // would have come during the wait.
        QTest::qWait(300);                      // no tick comes any more
        QCOMPARE(game->current(), game->forms.find("frmLevel"));
    }

    void theMenuHoldsTheFocusOnLevelOneAndTabCyclesTheButtons() {
        splash().handOver();
        Form &menu = *game->forms.find("frmLevel");
        // The window must be active before key events can move the focus.
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        const QStringList order = {"cmdLevel1", "cmdLevel2", "cmdLevel3",
                                   "cmdAbout",  "cmdExit",   "cmdLevel1"};
        // The last entry, cmdLevel1 again, checks that Tab wraps around after cmdExit.
        for (const QString &name : order) {
            QCOMPARE(menu.focusWidget()->objectName(), name);
            press(menu, Qt::Key_Tab);
        }
    }

    void everyButtonDoesWhatTheSwitchTableSays_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("button");
        // An empty target means the button ends the game, which game->ends counts.
        QTest::addColumn<QString>("to"); // empty: End
        // clang-format off
        QTest::newRow("Level 1") << "frmLevel" << "cmdLevel1" << "frmMaze1";
        QTest::newRow("Level 2") << "frmLevel" << "cmdLevel2" << "frmMaze2";
        QTest::newRow("Level 3") << "frmLevel" << "cmdLevel3" << "frmMaze3";
        QTest::newRow("About") << "frmLevel" << "cmdAbout" << "frmAbout";
        QTest::newRow("menu Exit") << "frmLevel" << "cmdExit" << "";
        QTest::newRow("About Menu") << "frmAbout" << "cmdMain" << "frmLevel";
        QTest::newRow("About Exit") << "frmAbout" << "cmdExit" << "";
        QTest::newRow("Level 2 Menu") << "frmMaze2" << "cmdMenu" << "frmLevel";
        QTest::newRow("Level 2 Exit") << "frmMaze2" << "cmdExit" << "";
        QTest::newRow("Level 3 Menu") << "frmMaze3" << "cmdMenu" << "frmLevel";
        QTest::newRow("Level 3 Exit") << "frmMaze3" << "cmdExit" << "";
        // clang-format on
    }
    void everyButtonDoesWhatTheSwitchTableSays() {
        QFETCH(QString, from);
        QFETCH(QString, button);
        QFETCH(QString, to);
        splash().handOver();
        game->open(from);
        // The form is opened next to the menu, and the menu is then hidden, so that current()
        // reports the form being tested, as the compare checks.
        if (from != "frmLevel") {
            game->forms.hide("frmLevel");
            QCOMPARE(game->current(), game->forms.find(from));
        }
        // this-> is needed because QFETCH declared a local QString named button, which hides the
        // member function.
        QTest::mouseClick(this->button(from, button), Qt::LeftButton);
        if (to.isEmpty()) {
            QCOMPARE(game->ends, 1);
            return;
        }
        QCOMPARE(game->ends, 0);
        QVERIFY(game->current());
        QCOMPARE(game->current()->name(), to);
        // The new screen must also become the active window.
        QVERIFY(QTest::qWaitForWindowActive(game->current()));
    }

    void accessKeysSpaceAndEnterClickTheirButtons_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        const int alt = int(Qt::AltModifier);
        QTest::newRow("Alt+1") << "frmLevel" << int(Qt::Key_1) << alt << "frmMaze1";
        QTest::newRow("Alt+2") << "frmLevel" << int(Qt::Key_2) << alt << "frmMaze2";
        QTest::newRow("Alt+3") << "frmLevel" << int(Qt::Key_3) << alt << "frmMaze3";
        QTest::newRow("Alt+A") << "frmLevel" << int(Qt::Key_A) << alt << "frmAbout";
        QTest::newRow("Alt+E on the menu") << "frmLevel" << int(Qt::Key_E) << alt << "";
        QTest::newRow("Space on Level 1") << "frmLevel" << int(Qt::Key_Space) << 0 << "frmMaze1";
        QTest::newRow("Alt+M") << "frmAbout" << int(Qt::Key_M) << alt << "frmLevel";
        QTest::newRow("Alt+E on About") << "frmAbout" << int(Qt::Key_E) << alt << "";
        QTest::newRow("Space on Menu") << "frmAbout" << int(Qt::Key_Space) << 0 << "frmLevel";
        // 1 without Alt is not an access key, so the menu stays current.
        QTest::newRow("plain 1 does nothing") << "frmLevel" << int(Qt::Key_1) << 0 << "frmLevel";
        const int keypad = int(Qt::KeypadModifier);
        QTest::newRow("Return on Level 1") << "frmLevel" << int(Qt::Key_Return) << 0 << "frmMaze1";
        QTest::newRow("keypad Enter on Level 1")
            << "frmLevel" << int(Qt::Key_Enter) << keypad << "frmMaze1";
        QTest::newRow("Return on Menu") << "frmAbout" << int(Qt::Key_Return) << 0 << "frmLevel";
        QTest::newRow("keypad Enter on Menu")
            << "frmAbout" << int(Qt::Key_Enter) << keypad << "frmLevel";
        QTest::newRow("Return on Level 2's Menu")
            << "frmMaze2" << int(Qt::Key_Return) << 0 << "frmLevel";
        QTest::newRow("keypad Enter on Level 3's Menu")
            << "frmMaze3" << int(Qt::Key_Enter) << keypad << "frmLevel";
    }
    void accessKeysSpaceAndEnterClickTheirButtons() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        splash().handOver();
        if (from != "frmLevel")
            game->forms.switchTo(*game->forms.find("frmLevel"), from);
        Form &form = *game->forms.find(from);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        press(form, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (to.isEmpty()) {
            // QTRY keeps events running while it retries, so an end that comes after the key
            // handler returns still counts.
            QTRY_COMPARE(game->ends, 1);
            return;
        }
        // current() can be null during a switch, so it is checked before its name is read.
        QTRY_VERIFY(game->current() && game->current()->name() == to);
        QCOMPARE(game->ends, 0);
    }

    // A held key sends press after press and one release. The button clicks on the release of a
    // press it saw itself: About's "&Menu" clicks once, and the menu's focused "Level &1", which
    // saw none of the presses, does not click on that release.
    void aHeldSpaceOrEnterPressesOneButtonOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("repeatsMarked");
        QTest::newRow("Space, repeats unmarked") << int(Qt::Key_Space) << 0 << false;
        QTest::newRow("Return, repeats unmarked") << int(Qt::Key_Return) << 0 << false;
        // Marked repeats are sent the way a platform reports auto-repeat, as release-and-press
        // pairs flagged as repeats; unmarked repeats are plain presses.
        QTest::newRow("Return, repeats marked") << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("keypad Enter, repeats unmarked")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
    }
    void aHeldSpaceOrEnterPressesOneButtonOnce() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, repeatsMarked);
        splash().handOver();
        // About opens with the focus on cmdMain, as theAboutScreenHasTheFocusOnMenuAtEveryShow
        // checks.
        game->forms.switchTo(*game->forms.find("frmLevel"), "frmAbout");
        Form &about = *game->forms.find("frmAbout");
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QWindow *window = about.windowHandle();
        const auto keyCode = Qt::Key(key);
        const auto keyModifiers = Qt::KeyboardModifiers(modifiers);
        QTest::keyPress(window, keyCode, keyModifiers);
        for (int repeat = 0; repeat < 10; ++repeat) {
            if (repeatsMarked) {
                // The last argument flags the event as an auto-repeat.
                qt_handleKeyEvent(window, QEvent::KeyRelease, key, keyModifiers, QString(), true);
                qt_handleKeyEvent(window, QEvent::KeyPress, key, keyModifiers, QString(), true);
            } else {
                QTest::keyPress(window, keyCode, keyModifiers);
            }
        }
        QCOMPARE(game->current(), &about); // nothing clicks while the key is down
        QTest::keyRelease(window, keyCode, keyModifiers);
        // The single release clicks "&Menu" once, which switches to the menu.
        QTRY_COMPARE(game->current(), game->forms.find("frmLevel"));
        // The wait leaves time for a second click. frmMaze1 never being loaded shows that the
        // menu's focused "Level &1" did not click on the release it received.
        QTest::qWait(250);
        QCOMPARE(game->current(), game->forms.find("frmLevel"));
        QVERIFY(!game->forms.find("frmMaze1"));
    }

    void anAccessKeySwitchesAtOnceAndALeftScreensKeysDoNothing() {
        splash().handOver();
        Form &menu = *game->forms.find("frmLevel");
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        // The switch happens inside the press, so it is compared without QTRY.
        press(menu, Qt::Key_2, Qt::AltModifier);
        QCOMPARE(game->current(), game->forms.find("frmMaze2")); // no delay to wait out
        // A fast second access key still meant for the menu opens nothing more.
        press(menu, Qt::Key_3, Qt::AltModifier);
        QTest::qWait(250);
        QCOMPARE(game->current(), game->forms.find("frmMaze2"));
        QVERIFY(!game->forms.find("frmMaze3"));
    }

    void aClickThatReachesAScreenAlreadyLeftOpensNothing() {
        splash().handOver();
        Form &menu = *game->forms.find("frmLevel");
        // This clicks the menu's button, leaving the menu for Level 3.
        QTest::mouseClick(button("frmLevel", "cmdLevel3"), Qt::LeftButton);
        QCOMPARE(game->current(), game->forms.find("frmMaze3"));
        // The second of two quick clicks, sent while the menu was still on view.
        QTest::mouseClick(menu.element("cmdLevel1"), Qt::LeftButton);
        QCOMPARE(game->current(), game->forms.find("frmMaze3"));
        QVERIFY(!game->forms.find("frmMaze1"));
    }

    void aSecondSwitchShowsTheSameFormUnchangedWithoutLoadingItAgain() {
        splash().handOver();
        Form &menu = *game->forms.find("frmLevel");
        game->forms.switchTo(menu, "frmAbout");
        Form *about = game->forms.find("frmAbout");
        QTest::mouseClick(button("frmAbout", "cmdMain"), Qt::LeftButton);
        QCOMPARE(game->current(), &menu);
        game->forms.switchTo(menu, "frmAbout");
        // The same pointer shows that the form was kept, not loaded again.
        QCOMPARE(game->forms.find("frmAbout"), about);
        QVERIFY(QTest::qWaitForWindowActive(about));
        // The focus is back on cmdMain on the second show.
        QCOMPARE(about->focusWidget()->objectName(), QString("cmdMain"));
    }

    void theAboutScreenHasTheFocusOnMenuAtEveryShow() {
        splash().handOver();
        Form &menu = *game->forms.find("frmLevel");
        // Each visit moves the focus to cmdExit with Tab before leaving. The second visit must
        // still start on cmdMain.
        for (int visit = 0; visit < 2; ++visit) {
            game->forms.switchTo(menu, "frmAbout");
            Form &about = *game->forms.find("frmAbout");
            QVERIFY(QTest::qWaitForWindowActive(&about));
            QCOMPARE(about.focusWidget()->objectName(), QString("cmdMain"));
            press(about, Qt::Key_Tab);
            QCOMPARE(about.focusWidget()->objectName(), QString("cmdExit"));
            press(about, Qt::Key_M, Qt::AltModifier);
            QTRY_COMPARE(game->current(), &menu);
        }
    }

    void closingAWindowEndsTheGameOrReturnsToTheMenu_data() {
        QTest::addColumn<QString>("closed");
        QTest::addColumn<bool>("ends");
        // Closing the splash or the menu ends the game; closing any other screen returns to the
        // menu.
        QTest::newRow("splash ends the game") << "frmSplash" << true;
        QTest::newRow("menu ends the game") << "frmLevel" << true;
        QTest::newRow("About returns to the menu") << "frmAbout" << false;
        QTest::newRow("Level 1 returns to the menu") << "frmMaze1" << false;
        QTest::newRow("Level 2 returns to the menu") << "frmMaze2" << false;
        QTest::newRow("Level 3 returns to the menu") << "frmMaze3" << false;
    }
    void closingAWindowEndsTheGameOrReturnsToTheMenu() {
        QFETCH(QString, closed);
        QFETCH(bool, ends);
        SplashForm &start = splash();
        if (closed != "frmSplash") {
            start.handOver();
            if (closed != "frmLevel")
                game->forms.switchTo(*game->forms.find("frmLevel"), closed);
        }
        // A QPointer lets the test see when the closed form object has actually been destroyed.
        QPointer<Form> form = game->forms.find(closed);
        QVERIFY(form->isVisible());
        // close returns true only when the close was accepted.
        QVERIFY(form->close());
        QCOMPARE(game->ends, ends ? 1 : 0);
        if (ends)
            return;
        QCOMPARE(game->current(), game->forms.find("frmLevel"));
        // The form leaves the game's table at once, but the object is destroyed later, so the null
        // check waits with QTRY.
        QVERIFY(!game->forms.find(closed)); // removed: its state is gone
        QTRY_VERIFY(form.isNull());
        // The next switch loads a new form under the same name.
        game->forms.switchTo(*game->forms.find("frmLevel"), closed);
        QVERIFY(game->forms.find(closed)); // loaded anew
    }

    void aScreenMadeAnewDrawsItsButtonsAsBeforeWithTheSamePalette_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("About") << "frmAbout";
        QTest::newRow("Level 2") << "frmMaze2";
        QTest::newRow("Level 3") << "frmMaze3";
    }
    void aScreenMadeAnewDrawsItsButtonsAsBeforeWithTheSamePalette() {
        QFETCH(QString, screen);
        splash().handOver();
        Form &menu = *game->forms.find("frmLevel");
        // setStyle does not take ownership of the style, so the test object owns it and deletes it
        // after every screen that used it is gone.
        auto *bevels = new BevelPalettes;
        bevels->setParent(this); // outlives the screens, whose buttons it draws
        QList<QHash<QString, qint64>> keys;
        QList<QImage> looks;
        for (int visit = 0; visit < 2; ++visit) {
            game->forms.switchTo(menu, screen);
            QPointer<Form> form = game->forms.find(screen);
            QVERIFY(QTest::qWaitForWindowActive(form));
            const QList<QPushButton *> buttons = form->findChildren<QPushButton *>();
            // The row's screen must have exactly two buttons, the menu and exit pair.
            QCOMPARE(buttons.size(), 2);
            for (QPushButton *button : buttons)
                button->setStyle(bevels);
            // The keys are cleared just before the grab, so only this grab's draws are counted,
            // one key for each of the two buttons.
            bevels->keys.clear();
            const QImage look = form->grab().toImage();
            QCOMPARE(bevels->keys.size(), 2);
            keys.append(bevels->keys);
            looks.append(look);
            // The form's black fills it, and the style draws a button's outline from the
            // colour of the form around it: black here.
            QCOMPARE(look.pixelColor(look.width() - 1, look.height() - 1), QColor(Qt::black));
            for (QPushButton *button : buttons)
                QCOMPARE(look.pixelColor(button->x() + button->width() / 2, button->y()),
                         QColor(Qt::black));
            // Closed as through the window system: removed, and made anew by the next switch.
            QVERIFY(form->close());
            QTRY_VERIFY(form.isNull());
        }
        // Each visit builds a new form, yet the recorded palette keys for each button name must
        // match, and the two grabs must be identical pixel for pixel.
        QCOMPARE(keys[1], keys[0]);
        QCOMPARE(looks[1], looks[0]);
    }
};

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
