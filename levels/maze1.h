#pragma once

#include "form.h"
#include "mazegrid.h"

#include <cstdint>

class PlacedElement;

// Level 1: 64 wall squares on a plain window and a snail that steps one open
// cell for each released arrow key.
class Maze1Form final : public Form {
public:
    explicit Maze1Form(Forms &forms);

    // Fills rows 0..8 of the table and puts the snail on its start cell.
    void onLoad() override;

    MazeGrid mazeGrid;
    std::int32_t snailCol = 0;
    std::int32_t snailRow = 0;

protected:
    // On release, not on press: a held key moves the snail once, when let go.
    void keyUp(int keyCode, int shift) override;

private:
    PlacedElement *snail_;
};
