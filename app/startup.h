#pragma once

// The platform checks of the game's start: every platform that cannot start ends
// the game with one line on stderr that names the cause, and exit code 1.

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

// Once the QApplication is made, after prepareApplication(): a platform that
// came up with no screen fails in one line, else what was held back goes to
// stderr as it came, and from now on a fatal message of Qt ends the game in
// one line. Does nothing if prepareApplication() did not run (tests).
void finishStart();
