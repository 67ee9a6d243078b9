/*
 * Form shared by Levels 2 and 3: the caller supplies layout and elements, the constructor finds
 * the snail Image1 and wires Menu and Exit, and each key-down goes to freeMove.
 */
#include "maze23.h"

#include "elements.h"
#include "forms.h"
#include "freemove.h"

FreeMoveForm::FreeMoveForm(Forms &forms, const FormLayout &layout,
                           std::span<const Element> elements)
    : Form(forms, layout, elements), snail_(element<PlacedElement>(QStringLiteral("Image1"))) {
    onClick(QStringLiteral("cmdMenu"), [this] { this->forms().switchTo(*this, Forms::Menu); });
    onClick(QStringLiteral("cmdExit"), [this] { this->forms().end(); });
}

void FreeMoveForm::keyDown(int keyCode, int /*shift*/) {
    freeMove(*snail_, keyCode);
}
