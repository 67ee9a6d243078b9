#include "application.h"

#include "startup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>

void configureApplication(QApplication &app) {
    finishStart();
    QApplication::setApplicationName(QStringLiteral("Trelvane"));
    QApplication::setApplicationVersion(QStringLiteral(TRELVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TRELVANE_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);
    QFont font(GameFontFamily);
    font.setPixelSize(GameFontPixels);
    QApplication::setFont(font);
    QIcon icon;
    icon.addFile(QStringLiteral(":/pictures/trelvane-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/pictures/trelvane-32.png"), QSize(32, 32));
    QApplication::setWindowIcon(icon);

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
