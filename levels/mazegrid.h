#pragma once

#include <array>
#include <cstdint>
#include <optional>

// Level 1's table of cells: 13 columns by 10 rows of 32-bit values, indexed
// column first. 1 is an open cell, 0 a wall; nothing else ever stands in it.
class MazeGrid {
public:
    static constexpr int Columns = 13;
    static constexpr int Rows = 10;

    static constexpr bool contains(int col, int row) {
        return col >= 0 && col < Columns && row >= 0 && row < Rows;
    }
    // Both take a cell inside the table only; callers test contains() first.
    std::int32_t at(int col, int row) const { return cells_[col][row]; }
    void set(int col, int row, std::int32_t value) { cells_[col][row] = value; }

private:
    std::int32_t cells_[Columns][Rows] = {};
};

// Rows 0..8 of Level 1, top to bottom, one character a column: '#' wall, '.'
// open. Row 9 is never written and stays wall.
inline constexpr std::array<const char *, 9> Level1Rows = {
    "#############", // 0
    "..#..........", // 1
    "#.#.###.##.##", // 2
    "..##..#.#..##", // 3
    "#..#.##.###.#", // 4
    "##........#.#", // 5
    "...#.#.##.#.#", // 6
    ".#.#.#......#", // 7
    "#############", // 8
};

inline constexpr int SnailStartCol = 12;
inline constexpr int SnailStartRow = 1;
// Twips from one cell's corner to the next, across and down.
inline constexpr int CellPitch = 480;

// Writes every cell of rows 0..8 from Level1Rows, row by row and left to right.
void fillLevel1(MazeGrid &grid);

// One cell step of the snail: which way a released arrow key points.
struct Step {
    int dCol = 0;
    int dRow = 0;
};

// The step for a key code, tested as Right, Left, Up, Down in that order;
// none for any other key.
std::optional<Step> stepForKey(int keyCode);

// Whether the snail on (col, row) may take the step: the target must lie inside
// the table and hold exactly 1. A target outside the table is refused without
// reading anything, so the snail stays where it is.
bool mayStep(const MazeGrid &grid, int col, int row, Step step);

// One released key on Level 1: the snail on (col, row) steps one cell if the
// key is an arrow and the cell it points to is open. The cell changes first,
// then the picture moves by exactly one pitch from where it stands, so picture
// and cell stay together. Picture is any element with float left() and top()
// and the two forms of move(): move(left) keeps the top. Returns whether the
// snail moved.
template <class Picture>
bool releaseKey(const MazeGrid &grid, std::int32_t &col, std::int32_t &row, Picture &picture,
                int keyCode) {
    const std::optional<Step> step = stepForKey(keyCode);
    if (!step || !mayStep(grid, col, row, *step))
        return false;
    col += step->dCol;
    row += step->dRow;
    if (step->dCol != 0)
        picture.move(picture.left() + float(step->dCol * CellPitch));
    else
        picture.move(picture.left(), picture.top() + float(step->dRow * CellPitch));
    return true;
}
