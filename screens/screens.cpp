#include "screens.h"

#include "aboutlayout.h"
#include "form.h"
#include "forms.h"
#include "menulayout.h"
#include "splash.h"

namespace {

// The level menu: each button always does the same one thing.
class MenuForm final : public Form {
public:
    explicit MenuForm(Forms &forms) : Form(forms, MenuLayout, MenuElements) {
        switchOn(QStringLiteral("cmdLevel1"), QStringLiteral("frmMaze1"));
        switchOn(QStringLiteral("cmdLevel2"), QStringLiteral("frmMaze2"));
        switchOn(QStringLiteral("cmdLevel3"), QStringLiteral("frmMaze3"));
        switchOn(QStringLiteral("cmdAbout"), QStringLiteral("frmAbout"));
        onClick(QStringLiteral("cmdExit"), [this] { this->forms().end(); });
    }

private:
    void switchOn(const QString &button, const QString &target) {
        onClick(button, [this, target] { this->forms().switchTo(*this, target); });
    }
};

class AboutForm final : public Form {
public:
    explicit AboutForm(Forms &forms) : Form(forms, AboutLayout, AboutElements) {
        onClick(QStringLiteral("cmdMain"), [this] { this->forms().switchTo(*this, Forms::Menu); });
        onClick(QStringLiteral("cmdExit"), [this] { this->forms().end(); });
    }
};

template <class T> Forms::Factory make() {
    return [](Forms &forms) { return std::make_unique<T>(forms); };
}

} // namespace

void defineScreens(Forms &forms) {
    forms.define(QStringLiteral("frmSplash"), make<SplashForm>(), Forms::OnClose::End);
    forms.define(Forms::Menu, make<MenuForm>(), Forms::OnClose::End);
    forms.define(QStringLiteral("frmAbout"), make<AboutForm>(), Forms::OnClose::BackToMenu);
}
