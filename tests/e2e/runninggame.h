#pragma once

// Shared steps of the end-to-end tests: start the real game on a private X
// server and reach its screens the way a player does.
#include "xsession.h"

#include <QImage>
#include <QTest>

inline QImage builtInPicture(const char *file) {
    return QImage(QStringLiteral(TRELVANE_PICTURES_DIR "/") + QLatin1String(file))
        .convertToFormat(QImage::Format_RGB32);
}

// Whether the window shows exactly `expected` with its top-left at `at`.
inline bool shows(XSession &x, XSession::Window window, const QImage &expected, QPoint at) {
    const QImage seen = x.grab(window, QRect(at, expected.size()));
    return !seen.isNull() && seen.convertToFormat(QImage::Format_RGB32) == expected;
}

// Every wait for the game: far longer than a sanitizer build on a busy two-core machine needs,
// and spent in full only when something is wrong.
constexpr int GameWaitMs = 10000;

struct RunningGame {
    XSession x;
    QProcess *game = nullptr;
    XSession::Window splash = 0;
    qint64 splashMappedMs = -1;
    XSession::Window menu = 0;
    qint64 menuMappedMs = -1;

    // Starts the game and waits for the splash screen.
    bool start() {
        if (!x.isUp())
            return false;
        game = x.launch(QStringLiteral(TRELVANE_PROGRAM));
        if (!game)
            return false;
        const auto mapped = x.waitForMapped(QStringLiteral("Maze"), GameWaitMs);
        splash = mapped.window;
        splashMappedMs = mapped.atMs;
        return splash != 0;
    }

    // Waits for the menu, the second window titled "Maze", to map and take the keyboard.
    bool reachMenu() {
        const auto mapped = x.waitForMapped(QStringLiteral("Maze"), GameWaitMs, {splash});
        menu = mapped.window;
        menuMappedMs = mapped.atMs;
        return menu && x.waitForActive(menu, GameWaitMs);
    }

    // Opens a screen from the menu with its access key and waits until it has the keyboard.
    XSession::Window open(unsigned long accessKey, const QString &title) {
        if (!x.keyClick(accessKey, Qt::AltModifier))
            return 0;
        const auto mapped = x.waitForMapped(title, GameWaitMs);
        return mapped && x.waitForActive(mapped.window, GameWaitMs) ? mapped.window : 0;
    }
};

#define START_GAME_AT_MENU(run)                                                                    \
    do {                                                                                           \
        if (XSession::xvfbPath().isEmpty())                                                        \
            QSKIP("Xvfb is not installed");                                                        \
        QVERIFY2((run).start(), (run).x.why());                                                    \
        QVERIFY2((run).reachMenu(), (run).x.why());                                                \
    } while (false)
