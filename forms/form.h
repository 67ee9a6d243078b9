#pragma once

#include "layout.h"

#include <QWidget>

#include <functional>
#include <span>

class Forms;
class QKeyEvent;

// A screen: a top-level window of the layout's client size holding the
// layout's elements. Forms are made, shown and hidden only through Forms, which
// keeps one instance per name.
class Form : public QWidget {
public:
    Form(Forms &forms, const FormLayout &layout, std::span<const Element> elements);

    QString name() const { return objectName(); }

    // The form's load handler: runs once each time Forms::load creates the form,
    // before the window is first shown. Most forms have none.
    virtual void onLoad() {}

    // The element of that name (an element of an array by its index); a name
    // the layout lacks ends the program, like any failed toolkit call.
    template <class T = QWidget> T *element(const QString &name) const {
        auto *found = findChild<T *>(name, Qt::FindDirectChildrenOnly);
        if (!found)
            missingElement(name);
        return found;
    }
    template <class T = QWidget> T *element(const QString &name, int index) const {
        return element<T>(QStringLiteral("%1(%2)").arg(name).arg(index));
    }

protected:
    Forms &forms() const { return forms_; }

    // Key handlers of a form with key preview: every key event reaches them
    // before the element that holds the focus. keyDown comes for each press,
    // auto-repeats included; keyUp only for a key's real release.
    virtual void keyDown(int /*keyCode*/, int /*shift*/) {}
    virtual void keyUp(int /*keyCode*/, int /*shift*/) {}

    // Binds a push button's Click (mouse, access key, or the key that presses
    // the focused button) to a handler.
    void onClick(const QString &button, std::function<void()> handler);
    // Binds a timer's Timer event to a handler.
    void onTimer(const QString &timer, std::function<void()> handler);

    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[noreturn]] void missingElement(const QString &name) const;
    void build(std::span<const Element> elements);
    void watchKeys(QObject *object);

    Forms &forms_;
    const FormLayout &layout_;
    QColor colour_; // a plain form's colour; invalid where a picture is the background
};
