#pragma once

// The credit line at the foot of the splash screen and the menu (the same
// text on both), and the About screen's sentence.
inline constexpr const char *CreditLine = "Made by the Trelvane team";
inline constexpr const char *AboutText = "Trelvane was created by the Trelvane team.";
