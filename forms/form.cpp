#include "form.h"

#include "elements.h"
#include "failure.h"
#include "forms.h"
#include "keys.h"
#include "twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

// The palette that the buttons of a form of that colour are drawn with: the application's, with
// the form's colour as Window, from which the style draws a button's outline. The style keeps
// pictures of a button in the application's pixmap cache under the cache key of the palette it
// was drawn with, and every palette that a widget resolves for itself gets a key of its own: a
// form that handed its colour to its buttons through its own palette added pictures to the cache
// at each instance, until the cache was full. One palette per colour, for the whole run, lets
// every instance of a form find its buttons' pictures already there.
QPalette buttonPalette(const QWidget &button, const QColor &window) {
    static QHash<QPair<qint64, QRgb>, QPalette> made;
    const QPalette base = QApplication::palette(&button);
    const QPair<qint64, QRgb> key(base.cacheKey(), window.rgba());
    auto found = made.find(key);
    if (found == made.end()) {
        QPalette palette = base;
        palette.setColor(QPalette::Window, window);
        found = made.insert(key, palette);
    }
    return *found;
}

} // namespace

Form::Form(Forms &forms, const FormLayout &layout, std::span<const Element> elements)
    : forms_(forms), layout_(layout) {
    setObjectName(QString::fromLatin1(layout.name));
    setWindowTitle(QString::fromLatin1(layout.caption));
    resize(toPixels(layout.width), toPixels(layout.height));
    // A plain form fills itself with its colour, in paintEvent, and not through its palette: the
    // elements would inherit that palette, each as a palette of its own (see buttonPalette).
    if (layout.background == Picture::None) {
        colour_ = toColor(layout.back);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    build(elements);
    if (layout.keyPreview)
        watchKeys(this);
}

void Form::build(std::span<const Element> elements) {
    QList<QWidget *> windowed; // buttons and picture boxes lie above the rest
    for (const Element &row : elements) {
        const QString name = QString::fromLatin1(row.name);
        switch (row.kind) {
        case Kind::Button: {
            auto *button = new ButtonElement(this, row);
            if (colour_.isValid())
                button->drawWith(buttonPalette(*button, colour_));
            windowed.append(button);
            break;
        }
        case Kind::Label: {
            auto *label = new QLabel(QString::fromUtf8(row.text), this);
            label->setObjectName(name);
            label->setGeometry(pixelRect(row.left, row.top, row.width, row.height));
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true); // breaks at blanks where the text is too wide
            label->setAlignment(Qt::AlignTop |
                                (row.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
            label->setFocusPolicy(Qt::NoFocus);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, toColor(row.fore));
            palette.setColor(QPalette::Window, toColor(row.back));
            label->setPalette(palette);
            label->setAutoFillBackground(true); // the label's box is opaque
            break;
        }
        case Kind::Image:
            new ImageElement(this, row);
            break;
        case Kind::PictureBox:
            windowed.append(new PictureBoxElement(this, row));
            break;
        case Kind::Line:
            new LineElement(this, row);
            break;
        case Kind::Timer: {
            auto *timer = new QTimer(this);
            timer->setObjectName(name);
            // Precise: the splash screen counts on twelve 200 ms ticks before its
            // 2500 ms hand-over, which coarse timers do not keep.
            timer->setTimerType(Qt::PreciseTimer);
            timer->setInterval(row.intervalMs);
            if (row.intervalMs > 0)
                timer->start();
            break;
        }
        }
    }
    for (QWidget *widget : windowed)
        widget->raise();
}

void Form::onClick(const QString &button, std::function<void()> handler) {
    connect(element<QPushButton>(button), &QPushButton::clicked, this, std::move(handler));
}

void Form::onTimer(const QString &timer, std::function<void()> handler) {
    auto *found = findChild<QTimer *>(timer, Qt::FindDirectChildrenOnly);
    if (!found)
        missingElement(timer);
    connect(found, &QTimer::timeout, this, std::move(handler));
}

void Form::missingElement(const QString &name) const {
    fail(QStringLiteral("%1 has no element %2").arg(objectName(), name));
}

void Form::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    if (colour_.isValid())
        painter.fillRect(event->rect(), colour_);
    else
        painter.drawImage(0, 0, picture(layout_.background));
}

void Form::closeEvent(QCloseEvent *event) {
    event->accept();
    forms_.closed(*this);
}

void Form::watchKeys(QObject *object) {
    object->installEventFilter(this);
    for (QObject *child : object->children())
        if (child->isWidgetType())
            watchKeys(child);
}

// Key preview. The filter sits on the form and on all its elements, so it sees
// a key before a focused push button can use it (a button eats arrow presses).
// An ignored key travels from the focus widget up to the form and passes the
// filter on the way more than once: it is handled only where it was delivered
// first, at the focus widget, or at the form when nothing holds the focus.
bool Form::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    QWidget *target = focusWidget() ? focusWidget() : this;
    if (watched != target)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const int code = virtualKeyCode(*key);
    if (event->type() == QEvent::KeyPress)
        keyDown(code, shiftState(*key));
    else if (!key->isAutoRepeat())
        keyUp(code, shiftState(*key));
    // The element still gets the key (Space still presses a button), except
    // that on a form whose keys steer the snail a button does not also move
    // the focus with the arrows: the focus mark would flicker between the
    // buttons at every step of a held arrow key.
    const bool arrow = code >= vk::Left && code <= vk::Down;
    return arrow && qobject_cast<QAbstractButton *>(watched);
}
