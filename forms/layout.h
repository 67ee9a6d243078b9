#pragma once

#include "colours.h"
#include "pictures.h"

// A screen's layout as data: the form on one line and its elements as rows,
// back to front, in twips relative to the client area. One builder (Form)
// turns the rows into widgets; the row order is also the tab order.

enum class Kind { Button, Label, Image, PictureBox, Line, Timer };
enum class Align { Left, Centre };
enum class Fit { OwnSize, Stretch };
enum class Start { Visible, Hidden };

struct Element {
    Kind kind = Kind::Label;
    // An element of an element array is named with its index, "Image1(0)".
    const char *name = "";
    float left = 0, top = 0, width = 0, height = 0;
    const char *text = "";
    Picture picture = Picture::None;
    ColourValue fore = SystemWindowText;
    ColourValue back = SystemWindowBackground;
    Align align = Align::Left;
    Fit fit = Fit::OwnSize;
    Start start = Start::Visible;
    int thicknessPixels = 1; // lines
    int intervalMs = 0;      // timers, enabled from the start
};

struct FormLayout {
    const char *name;
    const char *caption;
    float width, height; // client area
    ColourValue back;    // unused where a background picture is given
    Picture background;
    bool keyPreview;
};

// One function per element kind, so that each row of a layout table reads as
// the screen's own table does.
constexpr Element button(const char *name, float left, float top, float width, float height,
                         const char *caption) {
    Element e;
    e.kind = Kind::Button;
    e.name = name;
    e.left = left, e.top = top, e.width = width, e.height = height;
    e.text = caption;
    return e;
}

constexpr Element label(const char *name, float left, float top, float width, float height,
                        const char *text, ColourValue fore, ColourValue back, Align align) {
    Element e;
    e.kind = Kind::Label;
    e.name = name;
    e.left = left, e.top = top, e.width = width, e.height = height;
    e.text = text;
    e.fore = fore, e.back = back, e.align = align;
    return e;
}

constexpr Element image(const char *name, float left, float top, float width, float height,
                        Picture picture, Fit fit, Start start = Start::Visible) {
    Element e;
    e.kind = Kind::Image;
    e.name = name;
    e.left = left, e.top = top, e.width = width, e.height = height;
    e.picture = picture, e.fit = fit, e.start = start;
    return e;
}

// A picture box without a border: its background colour, and a picture at its
// own size from the top-left corner, cut at the box's edges.
constexpr Element pictureBox(const char *name, float left, float top, float width, float height,
                             ColourValue back, Picture picture = Picture::None) {
    Element e;
    e.kind = Kind::PictureBox;
    e.name = name;
    e.left = left, e.top = top, e.width = width, e.height = height;
    e.back = back, e.picture = picture;
    return e;
}

// A horizontal line from (x1, y) to (x2, y), thickness pixels wide, centred on y.
constexpr Element line(const char *name, float x1, float y, float x2, ColourValue colour,
                       int thicknessPixels) {
    Element e;
    e.kind = Kind::Line;
    e.name = name;
    e.left = x1, e.top = y, e.width = x2 - x1;
    e.fore = colour, e.thicknessPixels = thicknessPixels;
    return e;
}

constexpr Element timer(const char *name, int intervalMs) {
    Element e;
    e.kind = Kind::Timer;
    e.name = name;
    e.intervalMs = intervalMs;
    return e;
}
