#pragma once

#include <QString>

class QApplication;

// The one font every text of the game uses. Condensed at 11 px, it keeps each
// legend on the lines its label was laid out for ("Left = Left Arrow" on one
// line in 89 px) and the credit lines on one line.
inline const QString GameFontFamily = QStringLiteral("DejaVu Sans Condensed");
inline constexpr int GameFontPixels = 11;

// Name, version, font, icon and window policy of the game, for the program and
// for tests alike. Windows closed by the player are handled by Forms, so Qt
// must not quit when the last visible window goes. After prepareApplication()
// it first calls finishStart().
void configureApplication(QApplication &app);
