#include "colours.h"

#include "failure.h"

#include <QApplication>
#include <QPalette>

QColor toColor(ColourValue value) {
    if ((value & 0xFF000000u) == 0)
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    switch (value) {
    case SystemWindowBackground:
        // The system's window background is the colour behind a window's
        // content (Base), not the face of buttons and dialogs (Window).
        return QApplication::palette().color(QPalette::Base);
    case SystemMenuText:
        return QApplication::palette("QMenu").color(QPalette::Text);
    case SystemWindowText:
        return QApplication::palette().color(QPalette::WindowText);
    }
    fail(QStringLiteral("unknown system colour 0x%1").arg(value, 8, 16, QLatin1Char('0')));
}
