#pragma once

class Forms;

// Defines frmMaze1, frmMaze2 and frmMaze3.
void defineLevels(Forms &forms);
