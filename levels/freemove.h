#pragma once

#include "virtualkeys.h"

// The free move of Levels 2 and 3: each key-down of an arrow key moves the
// snail 10 twips, with no bound and no wall test. Snail is any element with
// float left() and top() and the two forms of move(): move(left) keeps the top.
//
// Four separate tests in the order Left, Right, Up, Down; the codes differ, so
// at most one acts. The position is read from the element every time and the
// arithmetic stays in single precision, so N presses one way and N back return
// the snail exactly to where it was.
inline constexpr float FreeStep = 10.0f;

template <class Snail> void freeMove(Snail &snail, int keyCode) {
    if (keyCode == vk::Left)
        snail.move(snail.left() - FreeStep);
    if (keyCode == vk::Right)
        snail.move(snail.left() + FreeStep);
    if (keyCode == vk::Up) {
        const float left = snail.left();
        snail.move(left, snail.top() - FreeStep);
    }
    if (keyCode == vk::Down) {
        const float left = snail.left();
        snail.move(left, snail.top() + FreeStep);
    }
}
