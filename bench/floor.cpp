// The floor of the benchmark: about the least a Qt 6 Widgets program does to put the game's
// first screen on view. One 565 x 491 window showing a 582 x 491 picture made in memory, plus a
// 20 x 21 square that arrow key-downs move exactly as Level 2 moves its snail, so the bench
// times the same input burst on both and reads both back with the same code.

#include "sprite.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace {

// Corridors of grey on black, so the picture's pixels are really written and differ.
QImage makePicture() {
    QImage image(582, 491, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const bool corridor = (x / 24 + y / 24) % 3 == 0;
            const int grey = corridor ? 200 + (x ^ y) % 56 : 0;
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return image;
}

// A pattern that matches itself at one place only, so the read-back finds it unambiguously.
QImage makeSquare() {
    QImage image(sprite::Width, sprite::Height, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x + y) * 91) % 256));
    return image;
}

class FloorWindow final : public QWidget {
public:
    FloorWindow() : picture_(makePicture()), square_(makeSquare()) {
        setWindowTitle(QStringLiteral("Floor"));
        setFocusPolicy(Qt::StrongFocus);
        resize(565, 491);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
        painter.drawImage(squareRect().topLeft(), square_);
    }

    void keyPressEvent(QKeyEvent *event) override {
        const QRect before = squareRect();
        if (event->key() == Qt::Key_Right)
            ++net_;
        else if (event->key() == Qt::Key_Left)
            --net_;
        else
            return QWidget::keyPressEvent(event);
        update(before.united(squareRect()));
    }

private:
    QRect squareRect() const {
        return {sprite::leftAfter(net_), sprite::Top, sprite::Width, sprite::Height};
    }

    QImage picture_;
    QImage square_;
    int net_ = 0; // key-downs to the right less those to the left
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    FloorWindow window;
    window.show();
    return app.exec();
}
