// Draws the built-in pictures and the program icon into the folder named on the command line:
// title.bmp, snail-right.bmp, snail-left.bmp, maze2.bmp, maze3.bmp and trelvane.ico, and the
// icon's 32 and 16 pixel images as trelvane-32.png and trelvane-16.png for the desktop's icon
// theme.

#include "drawing.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures OUTPUT-FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const Maze maze2 = drawMaze2();
    const Maze maze3 = drawMaze3();
    const bool written = writeFile(folder + "title.bmp", bmpFile(drawTitle())) &&
                         writeFile(folder + "snail-right.bmp", bmpFile(drawSnailRight())) &&
                         writeFile(folder + "snail-left.bmp", bmpFile(drawSnailLeft())) &&
                         writeFile(folder + "maze2.bmp", bmpFile(maze2.picture)) &&
                         writeFile(folder + "maze3.bmp", bmpFile(maze3.picture)) &&
                         writeFile(folder + "trelvane.ico", programIconFile()) &&
                         writeFile(folder + "trelvane-32.png", pngFile(programIconImage(32))) &&
                         writeFile(folder + "trelvane-16.png", pngFile(programIconImage(16)));
    if (!written) {
        std::fprintf(stderr, "drawpictures: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
