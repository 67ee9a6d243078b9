#pragma once

#include "form.h"

#include <span>

class PlacedElement;

// Levels 2 and 3, frmMaze2 and frmMaze3: each key-down of an arrow key moves the snail freely by
// 10 twips over the maze picture; "Menu" goes back to the menu, "Exit" ends.
class FreeMoveForm final : public Form {
public:
    FreeMoveForm(Forms &forms, const FormLayout &layout, std::span<const Element> elements);

protected:
    // Every key-down, auto-repeats included. The key then still reaches the
    // focused button.
    void keyDown(int keyCode, int shift) override;

private:
    PlacedElement *snail_;
};
