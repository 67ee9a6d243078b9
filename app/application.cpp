#include "application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdlib>

bool displayAvailable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true; // another platform plugin reports for itself
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

void prepareApplication() {
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

void configureApplication(QApplication &app) {
    QApplication::setApplicationName(QStringLiteral("Trelvane"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    QApplication::setDesktopFileName(QStringLiteral("internal.trelvane.trelvane"));
    QApplication::setQuitOnLastWindowClosed(false);
    QFont font(GameFontFamily);
    font.setPixelSize(GameFontPixels);
    QApplication::setFont(font);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/trelvane.ico")));

    // Under X11 a held key arrives as release/press pairs, and Qt tells a
    // repeat's release from the real one only when the next press is already
    // queued; on a busy machine that fails and Level 1 would step on every
    // repeat. Asked for detectable auto-repeat, the server sends no release
    // until the key is really let go.
    // (The offscreen platform answers the X11 interface too, with no display.)
    auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (QApplication::platformName() == QLatin1String("xcb") && x11 && x11->display()) {
        Bool supported = False;
        XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
    }
}
