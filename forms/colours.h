#pragma once

#include <QColor>

#include <cstdint>

// A colour as the screens' tables give it: 0x00BBGGRR for a plain colour, or
// 0x800000nn for the system's colour number nn.
using ColourValue = std::uint32_t;

inline constexpr ColourValue Black = 0x00000000;
inline constexpr ColourValue White = 0x00FFFFFF;
inline constexpr ColourValue Silver = 0x00C0C0C0;
inline constexpr ColourValue SystemWindowBackground = 0x80000005;
inline constexpr ColourValue SystemMenuText = 0x80000007;
inline constexpr ColourValue SystemWindowText = 0x80000008;

// Resolves system colours from the application's palette at the time of the
// call; an unknown system number ends the program like any failed toolkit call.
QColor toColor(ColourValue value);
