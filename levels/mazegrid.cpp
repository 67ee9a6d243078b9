/*
 * Loads Level 1's grid from its text rows and turns arrow keys into checked cell steps.
 */
#include "mazegrid.h"

#include "virtualkeys.h"

void fillLevel1(MazeGrid &grid) {
    for (int row = 0; row < int(Level1Rows.size()); ++row)
        for (int col = 0; col < MazeGrid::Columns; ++col)
            grid.set(col, row, Level1Rows[row][col] == '.' ? 1 : 0);
}

std::optional<Step> stepForKey(int keyCode) {
    if (keyCode == vk::Right)
        return Step{+1, 0};
    if (keyCode == vk::Left)
        return Step{-1, 0};
    if (keyCode == vk::Up)
        return Step{0, -1};
    if (keyCode == vk::Down)
        return Step{0, +1};
    return std::nullopt;
}

bool mayStep(const MazeGrid &grid, int col, int row, Step step) {
    const int targetCol = col + step.dCol;
    const int targetRow = row + step.dRow;
    // The && stops before at() when the target is outside the table; the snail on its start (12,
    // 1) pressing Right targets column 13 and is refused.
    return MazeGrid::contains(targetCol, targetRow) && grid.at(targetCol, targetRow) == 1;
}
