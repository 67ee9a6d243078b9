#include "application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler qtMessages = nullptr;

// Stands in for Qt's message handler while the QApplication is made. The one
// fatal failure there is a platform that cannot start, which under X11 means
// no display to open: Qt would print a paragraph and abort.
void startupMessages(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        std::fputs("trelvane: cannot open a display (is DISPLAY set?)\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (context.category && std::strncmp(context.category, "qt.qpa.", 7) == 0)
        return; // the platform's own words on that failure, said above in one line
    qtMessages(type, context, text);
}

} // namespace

void prepareApplication() {
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    qtMessages = qInstallMessageHandler(startupMessages);
}

void configureApplication(QApplication &app) {
    if (qtMessages) // the QApplication is made: Qt's own handler again
        qInstallMessageHandler(qtMessages);
    QApplication::setApplicationName(QStringLiteral("Trelvane"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    QApplication::setDesktopFileName(QStringLiteral("internal.trelvane.trelvane"));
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
