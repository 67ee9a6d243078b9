#pragma once

#include <QRect>

#include <cmath>

// Every place and size in the game is in twips. The screens are laid out for
// 15 twips to a device-independent pixel, whatever the screen's DPI; Qt's own
// scaling takes device-independent pixels to the screen.
inline constexpr int TwipsPerPixel = 15;

// Twips become pixels here only: at the nearest pixel, halves away from zero.
inline int toPixels(double twips) {
    return int(std::lround(twips / TwipsPerPixel));
}

inline QRect pixelRect(double left, double top, double width, double height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}
