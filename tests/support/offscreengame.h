#pragma once

#include "application.h"
#include "form.h"
#include "forms.h"
#include "levels.h"
#include "screens.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

// A fresh registry of all six forms for one test. End is recorded instead of
// leaving the event loop, so a test can go on and check it.
struct OffscreenGame {
    Forms forms;
    int ends = 0;

    OffscreenGame() {
        defineScreens(forms);
        defineLevels(forms);
        forms.setEndAction([this] { ++ends; });
    }

    Form &open(const QString &name) {
        forms.load(name);
        forms.show(name);
        Form &form = *forms.find(name);
        // Keys and access keys need an active window: a test goes on, but fails, without one.
        if (!QTest::qWaitForWindowActive(&form))
            QTest::qFail(qPrintable(name + QStringLiteral(" did not become active")), __FILE__,
                         __LINE__);
        return form;
    }

    // The one form on view, or null if none or several are.
    Form *current() const {
        Form *shown = nullptr;
        for (const char *name :
             {"frmSplash", "frmLevel", "frmAbout", "frmMaze1", "frmMaze2", "frmMaze3"}) {
            Form *form = forms.find(QString::fromLatin1(name));
            if (form && form->isVisible()) {
                if (shown)
                    return nullptr;
                shown = form;
            }
        }
        return shown;
    }
};

// Keys go to the window, as the platform delivers them, so they take the real
// route through the focus widget and key preview.
inline void press(Form &form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.windowHandle(), key, modifiers);
}
