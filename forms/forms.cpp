#include "forms.h"

#include "failure.h"
#include "form.h"

#include <QBackingStore>
#include <QCoreApplication>

Forms::Forms() {
    endAction_ = [this] {
        for (Form *form : std::as_const(forms_))
            form->hide();
        QCoreApplication::exit(0);
    };
}

Forms::~Forms() {
    qDeleteAll(forms_);
}

void Forms::define(const QString &name, Factory factory, OnClose onClose) {
    definitions_.insert(name, {std::move(factory), onClose});
}

Form &Forms::load(const QString &name) {
    if (Form *form = forms_.value(name))
        return *form;
    const auto definition = definitions_.constFind(name);
    if (definition == definitions_.cend())
        fail(QStringLiteral("no form named %1").arg(name));
    std::unique_ptr<Form> made = definition->factory(*this);
    if (!made)
        fail(QStringLiteral("cannot create the form %1").arg(name));
    Form *form = made.release();
    forms_.insert(name, form);
    form->onLoad();
    return *form;
}

void Forms::show(const QString &name) {
    Form &form = loadedOrFail(name);
    form.show();
    form.raise();
    form.activateWindow();
}

void Forms::hide(const QString &name) {
    Form &form = loadedOrFail(name);
    form.hide();
    // A hidden screen keeps its state but not its pixels: its backing store
    // shrinks to one pixel, and Qt sizes it to the window again when it shows.
    if (QBackingStore *store = form.backingStore())
        store->resize(QSize(1, 1));
}

Form *Forms::find(const QString &name) const {
    return forms_.value(name);
}

Form &Forms::loadedOrFail(const QString &name) const {
    Form *form = forms_.value(name);
    if (!form)
        fail(QStringLiteral("the form %1 is not loaded").arg(name));
    return *form;
}

void Forms::switchTo(const Form &source, const QString &target) {
    const QString sourceName = source.name();
    load(target);
    show(target);
    hide(sourceName);
}

void Forms::end() {
    endAction_();
}

// The splash screen and the menu end the game when closed, as Exit does. The
// About screen and the levels are removed (their state goes) and the menu comes
// back, so no process runs on with no window on view, and Level 1 is never a
// dead end; the next switch to a removed form loads it anew.
void Forms::closed(Form &form) {
    const QString name = form.name();
    const auto definition = definitions_.constFind(name);
    if (definition == definitions_.cend() || definition->onClose == OnClose::End) {
        end();
        return;
    }
    load(Menu);
    show(Menu);
    forms_.remove(name);
    form.hide();
    form.deleteLater(); // the close event is still being delivered to it
}
