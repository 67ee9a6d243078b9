#pragma once

// The key legend that every level shows below its maze.
inline constexpr const char *LegendUp = "Up = Up Arrow";
inline constexpr const char *LegendDown = "Down = Down Arrow";
inline constexpr const char *LegendLeft = "Left = Left Arrow";
inline constexpr const char *LegendRight = "Right = Right Arrow";
