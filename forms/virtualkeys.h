#pragma once

// Virtual-key codes as the game's key handlers see them. Plain constants, no
// toolkit types, so the rules of play can name keys without linking Qt.
namespace vk {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18; // Alt
inline constexpr int Pause = 19;
inline constexpr int Capital = 20;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Prior = 33;
inline constexpr int Next = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Digit0 = 48;  // '0'..'9' are 48..57
inline constexpr int LetterA = 65; // 'A'..'Z' are 65..90
inline constexpr int F1 = 112;     // F1..F24 are 112..135
inline constexpr int NumLock = 144;
inline constexpr int ScrollLock = 145;

// The Shift, Ctrl and Alt state that comes with every key event.
inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;
} // namespace vk
