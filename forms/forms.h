#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class Form;

// The one instance of each form, reached by name, and the operations the
// screens use on them: Load, Show, Hide, the screen switch and End.
class Forms {
public:
    using Factory = std::function<std::unique_ptr<Form>(Forms &)>;
    // What closing a form's window through the window system does: end the
    // program, or remove the form and show the menu instead.
    enum class OnClose { End, BackToMenu };

    Forms();
    ~Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    void define(const QString &name, Factory factory, OnClose onClose);

    // Creates the form's window hidden with all its elements and runs its load
    // handler, if the form is not loaded; a loaded form is left as it is.
    Form &load(const QString &name);
    // Modeless, no owner; the shown window becomes the active one, so the
    // keyboard works on it without a click.
    void show(const QString &name);
    // Hides the window; the form keeps all its state.
    void hide(const QString &name);
    // The loaded form of that name, or null.
    Form *find(const QString &name) const;

    // Load the target, show it, hide the source: the only way one screen hands
    // over to another.
    void switchTo(const Form &source, const QString &target);

    // Ends the program at once; see setEndAction.
    void end();
    // What end() does: by default hide every window and leave the event loop
    // with exit code 0, so no further event is handled. Tests put a probe here.
    void setEndAction(std::function<void()> action) { endAction_ = std::move(action); }

    // Called by a form whose window the player closed.
    void closed(Form &form);

    static inline const QString Menu = QStringLiteral("frmLevel");

private:
    struct Definition {
        Factory factory;
        OnClose onClose;
    };
    // The loaded form of that name; a form not loaded ends the program, like any
    // failed toolkit call.
    Form &loadedOrFail(const QString &name) const;

    QHash<QString, Definition> definitions_;
    QHash<QString, Form *> forms_; // owned
    std::function<void()> endAction_;
};
