/*
 * Builds Level 1's screen once, legend then wall squares then snail, and moves the snail: onLoad
 * resets its cell and refills the grid, and each key release goes through releaseKey with grid,
 * cell and picture.
 */
#include "maze1.h"

#include "elements.h"
#include "maze1layout.h"

#include <string>
#include <vector>

namespace {

// The screen's rows: the legend, the wall squares (Picture2 first in the tab
// order, the others row by row), and the snail on top.
const std::vector<Element> &maze1Elements() {
    static const std::vector<Element> rows = [] {
        // Static, so each c_str() handed to pictureBox points into a string that lives as long as
        // rows; indexed by square number, which runs up to 110.
        static std::string names[111];
        std::vector<Element> made(std::begin(Maze1Legend), std::end(Maze1Legend));
        auto addSquare = [&](int col, int row) {
            const int number = WallSquareNumbers[row][col];
            names[number] = "Picture" + std::to_string(number);
            made.push_back(pictureBox(names[number].c_str(), float(col * CellPitch),
                                      float(row * CellPitch), WallSquareSize, WallSquareSize,
                                      WallColour));
        };
        for (int pass = 0; pass < 2; ++pass)
            for (int row = 0; row < 9; ++row)
                for (int col = 0; col < MazeGrid::Columns; ++col) {
                    const int number = WallSquareNumbers[row][col];
                    // Pass 0 adds only square 2, pass 1 every other wall cell; square 2 at col 2,
                    // row 0 lands at 960, 0.
                    if (number != 0 && (number == FirstWallSquare) == (pass == 0))
                        addSquare(col, row);
                }
        made.push_back(Maze1Snail);
        return made;
    }();
    return rows;
}

} // namespace

Maze1Form::Maze1Form(Forms &forms)
    : Form(forms, Maze1Layout, maze1Elements()),
      snail_(element<PlacedElement>(QStringLiteral("picSnail"))) {}

void Maze1Form::onLoad() {
    snailCol = SnailStartCol;
    snailRow = SnailStartRow;
    fillLevel1(mazeGrid);
}

void Maze1Form::keyUp(int keyCode, int /*shift*/) {
    releaseKey(mazeGrid, snailCol, snailRow, *snail_, keyCode);
}
