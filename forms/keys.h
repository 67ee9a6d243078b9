#pragma once

#include "virtualkeys.h"

class QKeyEvent;

// The virtual-key code of a Qt key event (arrows 37..40, digits 48..57, letters
// 65..90, and the usual codes for the rest); 0 for a key without one.
int virtualKeyCode(const QKeyEvent &event);

// vk::ShiftMask, CtrlMask and AltMask of the event's modifiers.
int shiftState(const QKeyEvent &event);
