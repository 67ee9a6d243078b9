#include "form.h"

#include "elements.h"
#include "failure.h"
#include "forms.h"
#include "keys.h"
#include "twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

Form::Form(Forms &forms, const FormLayout &layout, std::span<const Element> elements)
    : forms_(forms), layout_(layout) {
    setObjectName(QString::fromLatin1(layout.name));
    setWindowTitle(QString::fromLatin1(layout.caption));
    resize(toPixels(layout.width), toPixels(layout.height));
    if (layout.background == Picture::None) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, toColor(layout.back));
        setPalette(palette);
    }
    setAutoFillBackground(true);
    build(elements);
    if (layout.keyPreview)
        watchKeys(this);
}

void Form::build(std::span<const Element> elements) {
    QList<QWidget *> windowed; // buttons and picture boxes lie above the rest
    for (const Element &row : elements) {
        const QString name = QString::fromLatin1(row.name);
        switch (row.kind) {
        case Kind::Button:
            windowed.append(new ButtonElement(this, row));
            break;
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

void Form::paintEvent(QPaintEvent *) {
    if (layout_.background != Picture::None)
        QPainter(this).drawImage(0, 0, picture(layout_.background));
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
