/*
 * Turns Qt key events into the game's virtual-key codes and a Shift, Ctrl and Alt bit mask, which
 * the form's key preview hands to its keyDown and keyUp handlers.
 */
#include "keys.h"

#include <QKeyEvent>

int virtualKeyCode(const QKeyEvent &event) {
    const int key = event.key();
    // Contiguous ranges map by offset: Qt::Key_5 gives Digit0 + 5 = 53.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return vk::Digit0 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return vk::LetterA + (key - Qt::Key_A);
    // F24 lands on 112 + 23 = 135, the top of the F-key range.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vk::F1 + (key - Qt::Key_F1);
    // One key a line, as a table.
    // clang-format off
    switch (key) {
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Backspace: return vk::Back;
    // Shift+Tab arrives as Backtab; both report Tab, and the Shift shows in shiftState.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::Tab;
    // Enter is the keypad's key; both give Return.
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: return vk::Menu;
    case Qt::Key_Pause: return vk::Pause;
    case Qt::Key_CapsLock: return vk::Capital;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    case Qt::Key_NumLock: return vk::NumLock;
    case Qt::Key_ScrollLock: return vk::ScrollLock;
    }
    // clang-format on
    return 0;
}

// Bits combine: Shift with Ctrl gives 1 | 2 = 3; other modifiers, such as Meta, are dropped.
int shiftState(const QKeyEvent &event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (modifiers & Qt::ShiftModifier ? vk::ShiftMask : 0) |
           (modifiers & Qt::ControlModifier ? vk::CtrlMask : 0) |
           (modifiers & Qt::AltModifier ? vk::AltMask : 0);
}
