#pragma once

#include <QString>

class QApplication;

// The one font every text of the game uses. Condensed at 11 px, it keeps each
// legend on the lines its label was laid out for ("Left = Left Arrow" on one
// line in 89 px) and the credit lines on one line.
inline const QString GameFontFamily = QStringLiteral("DejaVu Sans Condensed");
inline constexpr int GameFontPixels = 11;

// Before the QApplication is made, with the program's arguments. A platform that
// cannot start (no display, a display that does not answer or refuses, a
// platform plugin missing or failing) ends the game with one line naming the
// cause and exit code 1, where Qt would print a paragraph and abort; so does
// any fatal message of Qt later in the run. What Qt logs while the QApplication
// is made is held back until configureApplication() and then goes to stderr as
// it came.
// Scales by whole factors only (a 120 dpi screen's 1.25 becomes 1, 1.5
// becomes 2), so pictures are doubled pixel for pixel and never resampled
// unevenly. A QT_SCALE_FACTOR the user sets is honoured as given; pictures
// then stay unsmoothed, in uneven runs. One that leaves no window to show (0,
// below 0, NaN, infinity or too small) ends the game here, in one line.
void prepareApplication(int argc, char *argv[]);

// Name, version, font, icon and window policy of the game, for the program and
// for tests alike. Windows closed by the player are handled by Forms, so Qt
// must not quit when the last visible window goes. After prepareApplication()
// it first ends the start: a platform with no screen fails in one line, else
// the messages held back are written out.
void configureApplication(QApplication &app);
