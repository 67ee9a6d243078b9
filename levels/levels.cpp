#include "levels.h"

#include "elements.h"
#include "form.h"
#include "forms.h"
#include "freemove.h"
#include "maze1.h"
#include "maze23layout.h"

#include <span>

namespace {

// Levels 2 and 3: each key-down of an arrow key moves the snail freely by 10
// twips over the maze picture; "Menu" goes back to the menu, "Exit" ends.
class FreeMoveForm final : public Form {
public:
    FreeMoveForm(Forms &forms, const FormLayout &layout, std::span<const Element> elements)
        : Form(forms, layout, elements),
          snail_(element<PlacedElement>(QStringLiteral("Image1"))) {
        onClick(QStringLiteral("cmdMenu"), [this] { this->forms().switchTo(*this, Forms::Menu); });
        onClick(QStringLiteral("cmdExit"), [this] { this->forms().end(); });
    }

protected:
    // Every key-down, auto-repeats included. The key then still reaches the
    // focused button.
    void keyDown(int keyCode, int /*shift*/) override { freeMove(*snail_, keyCode); }

private:
    PlacedElement *snail_;
};

} // namespace

void defineLevels(Forms &forms) {
    forms.define(
        QStringLiteral("frmMaze1"), [](Forms &f) { return std::make_unique<Maze1Form>(f); },
        Forms::OnClose::BackToMenu);
    forms.define(
        QStringLiteral("frmMaze2"),
        [](Forms &f) { return std::make_unique<FreeMoveForm>(f, Maze2Layout, Maze2Elements); },
        Forms::OnClose::BackToMenu);
    forms.define(
        QStringLiteral("frmMaze3"),
        [](Forms &f) { return std::make_unique<FreeMoveForm>(f, Maze3Layout, Maze3Elements); },
        Forms::OnClose::BackToMenu);
}
