#pragma once

#include <QString>

class QApplication;

// The one font every text of the game uses. Condensed at 11 px, it keeps each
// legend on the lines its label was laid out for ("Left = Left Arrow" on one
// line in 89 px) and the credit lines on one line.
inline const QString GameFontFamily = QStringLiteral("DejaVu Sans Condensed");
inline constexpr int GameFontPixels = 11;

// Before the QApplication is made. Started with no display to open, the game
// says so in one line and ends with exit code 1, where Qt would abort.
// Scales by whole factors only (a 120 dpi screen's 1.25 becomes 1, 1.5
// becomes 2), so pictures are doubled pixel for pixel and never resampled
// unevenly. A QT_SCALE_FACTOR the user sets is honoured as given; pictures
// then stay unsmoothed, in uneven runs.
void prepareApplication();

// Name, version, font, icon and window policy of the game, for the program and
// for tests alike. Windows closed by the player are handled by Forms, so Qt
// must not quit when the last visible window goes.
void configureApplication(QApplication &app);
