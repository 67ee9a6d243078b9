/*
 * Wires the About buttons: cmdMain switches back to the menu, cmdExit ends.
 */
#include "about.h"

#include "aboutlayout.h"
#include "forms.h"

AboutForm::AboutForm(Forms &forms) : Form(forms, AboutLayout, AboutElements) {
    onClick(QStringLiteral("cmdMain"), [this] { this->forms().switchTo(*this, Forms::Menu); });
    onClick(QStringLiteral("cmdExit"), [this] { this->forms().end(); });
}
