#pragma once

#include "credits.h"
#include "layout.h"

inline constexpr FormLayout MenuLayout = {
    "frmLevel", "Maze", 8715, 7350, Black, Picture::Title, /*keyPreview=*/false};

// Rows in tab order: "Level &1" holds the focus at the first show.
inline constexpr Element MenuElements[] = {
    button("cmdLevel1", 1920, 2880, 1695, 615, "Level &1"),
    button("cmdLevel2", 4920, 2880, 1695, 615, "Level &2"),
    button("cmdLevel3", 3480, 3720, 1695, 615, "Level &3"),
    button("cmdAbout", 3480, 4560, 1695, 615, "&About"),
    button("cmdExit", 3480, 5760, 1695, 615, "&Exit"),
    label("Label1", 3000, 7080, 2415, 255, CreditLine, White, Black, Align::Left),
};
