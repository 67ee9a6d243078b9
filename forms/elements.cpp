#include "elements.h"

#include "twips.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionButton>

PlacedElement::PlacedElement(QWidget *form, const Element &row)
    : QWidget(form), left_(row.left), top_(row.top), width_(row.width), height_(row.height) {
    setObjectName(QString::fromLatin1(row.name));
    place();
}

void PlacedElement::move(float left) {
    left_ = left;
    place();
}

void PlacedElement::move(float left, float top) {
    left_ = left;
    top_ = top;
    place();
}

void PlacedElement::place() {
    setGeometry(pixelRect(left_, top_, width_, height_));
}

ImageElement::ImageElement(QWidget *form, const Element &row)
    : PlacedElement(form, row), picture_(picture(row.picture)), fit_(row.fit) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setVisible(row.start == Start::Visible);
}

void ImageElement::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    if (fit_ == Fit::Stretch)
        painter.drawImage(rect(), picture_);
    else
        painter.drawImage(0, 0, picture_);
}

PictureBoxElement::PictureBoxElement(QWidget *form, const Element &row)
    : PlacedElement(form, row), back_(row.back) {
    if (row.picture != Picture::None)
        picture_ = picture(row.picture);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBoxElement::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), toColor(back_));
    if (!picture_.isNull())
        painter.drawImage(0, 0, picture_);
}

LineElement::LineElement(QWidget *form, const Element &row) : QWidget(form), colour_(row.fore) {
    setObjectName(QString::fromLatin1(row.name));
    // The widget is the band the line covers: thickness rows centred on y.
    const int y = toPixels(row.top) - row.thicknessPixels / 2;
    setGeometry(toPixels(row.left), y, toPixels(row.width), row.thicknessPixels);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineElement::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), toColor(colour_));
}

ButtonElement::ButtonElement(QWidget *form, const Element &row)
    : QPushButton(QString::fromUtf8(row.text), form) {
    setObjectName(QString::fromLatin1(row.name));
    setGeometry(pixelRect(row.left, row.top, row.width, row.height));
    setAutoDefault(false);
    setDefault(false);
}

void ButtonElement::initStyleOption(QStyleOptionButton *option) const {
    QPushButton::initStyleOption(option);
    if (drawnWith_) {
        // A copy shares the palette's data and so its cache key; the colour group in use
        // (active, inactive, disabled) stays the button's own.
        const QPalette::ColorGroup group = option->palette.currentColorGroup();
        option->palette = *drawnWith_;
        option->palette.setCurrentColorGroup(group);
    }
}

bool ButtonElement::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Input sent while the screen was on view can arrive after a switch
        // has hidden it (two quick clicks on the menu): it opens nothing.
        if (!isVisible())
            return true;
        // Return and the keypad's Enter go on as the same press or release of
        // Space, so they press the button exactly as Space does.
        const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        const auto *key = isKey ? static_cast<QKeyEvent *>(event) : nullptr;
        if (key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers() & ~Qt::KeypadModifier,
                            QStringLiteral(" "), key->isAutoRepeat(), key->count());
            const bool handled = QPushButton::event(&space);
            event->setAccepted(space.isAccepted());
            return handled;
        }
        break;
    }
    case QEvent::Shortcut:
        if (static_cast<QShortcutEvent *>(event)->isAmbiguous())
            break;
        if (isVisible() && isEnabled()) {
            setFocus(Qt::ShortcutFocusReason);
            click();
        }
        return true;
    default:
        break;
    }
    return QPushButton::event(event);
}
