#pragma once

#include <QImage>

// The built-in pictures, embedded by the build. Each is decoded once and then
// shared by every element that shows it (QImage shares its pixels).
enum class Picture { None, Title, SnailRight, SnailLeft, Maze2, Maze3 };

const QImage &picture(Picture which);
