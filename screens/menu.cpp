/*
 * Wires each menu button to one fixed action: four switch to a named form, cmdExit ends.
 */
#include "menu.h"

#include "forms.h"
#include "menulayout.h"

MenuForm::MenuForm(Forms &forms) : Form(forms, MenuLayout, MenuElements) {
    switchOn(QStringLiteral("cmdLevel1"), QStringLiteral("frmMaze1"));
    switchOn(QStringLiteral("cmdLevel2"), QStringLiteral("frmMaze2"));
    switchOn(QStringLiteral("cmdLevel3"), QStringLiteral("frmMaze3"));
    switchOn(QStringLiteral("cmdAbout"), QStringLiteral("frmAbout"));
    onClick(QStringLiteral("cmdExit"), [this] { this->forms().end(); });
}

void MenuForm::switchOn(const QString &button, const QString &target) {
    // target is captured by value, so each click handler keeps its own copy of the form name.
    onClick(button, [this, target] { this->forms().switchTo(*this, target); });
}
