#pragma once

#include "layout.h"

#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <optional>

// A movable element drawn by the game itself (image, picture box). Its Left and
// Top are single-precision twips that keep exactly the value last set; the
// widget stands at the nearest pixel.
class PlacedElement : public QWidget {
    Q_OBJECT

public:
    PlacedElement(QWidget *form, const Element &row);

    float left() const { return left_; }
    float top() const { return top_; }
    void move(float left);
    void move(float left, float top);

private:
    void place();

    float left_, top_, width_, height_;
};

// A picture at its own size from the top-left corner, or stretched to the
// element. Never smoothed: scaled screens stay crisp. Takes no focus and no
// mouse: clicks fall through to what lies below.
class ImageElement final : public PlacedElement {
    Q_OBJECT

public:
    ImageElement(QWidget *form, const Element &row);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage picture_;
    Fit fit_;
};

// Fills its box with its background colour and shows its picture, if any, at
// its own size, cut at the edges. It can hold the focus (Tab, click) but never
// marks it.
class PictureBoxElement final : public PlacedElement {
    Q_OBJECT

public:
    PictureBoxElement(QWidget *form, const Element &row);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage picture_;
    ColourValue back_;
};

// A horizontal line; it never moves.
class LineElement final : public QWidget {
    Q_OBJECT

public:
    LineElement(QWidget *form, const Element &row);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    ColourValue colour_;
};

// A push button whose access key clicks it at once, as a mouse click does, and
// gives it the focus. Qt's own access key clicks through a 100 ms animation,
// which still lands after the screen was left: Alt+2 and at once Alt+3 on the
// menu would open both levels. A button no longer on view is not clicked, by
// its access key, the mouse or the keyboard.
class ButtonElement final : public QPushButton {
    Q_OBJECT

public:
    ButtonElement(QWidget *form, const Element &row);

    // Draws the button with that palette from now on instead of its own, so that buttons on
    // different forms, and on each new instance of a form, can share one.
    void drawWith(const QPalette &palette) {
        drawnWith_ = palette;
        update();
    }

protected:
    // Return and the keypad's Enter press the focused button as Space does: down on the press,
    // Click on the release of that same press. A held key clicks once, when let go, and its
    // release cannot click a button that the switch it caused has just focused.
    bool event(QEvent *event) override;
    void initStyleOption(QStyleOptionButton *option) const override;

private:
    std::optional<QPalette> drawnWith_;
};
