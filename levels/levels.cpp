// The levels' registry: which form each name makes, and what closing its window does.
#include "levels.h"

#include "forms.h"
#include "maze1.h"
#include "maze23.h"
#include "maze23layout.h"

void defineLevels(Forms &forms) {
    forms.define(
        QStringLiteral("frmMaze1"), [](Forms &f) { return std::make_unique<Maze1Form>(f); },
        Forms::OnClose::BackToMenu);
    forms.define(
        QStringLiteral("frmMaze2"),
        [](Forms &f) { return std::make_unique<FreeMoveForm>(f, Maze2Layout, Maze2Elements); },
        Forms::OnClose::BackToMenu);
    forms.define(
        QStringLiteral("frmMaze3"),
        [](Forms &f) { return std::make_unique<FreeMoveForm>(f, Maze3Layout, Maze3Elements); },
        Forms::OnClose::BackToMenu);
}
