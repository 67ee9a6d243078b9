// The screens' registry: which form each name makes, and what closing its window does.
#include "screens.h"

#include "about.h"
#include "forms.h"
#include "menu.h"
#include "splash.h"

namespace {

template <class T> Forms::Factory make() {
    return [](Forms &forms) { return std::make_unique<T>(forms); };
}

} // namespace

void defineScreens(Forms &forms) {
    forms.define(QStringLiteral("frmSplash"), make<SplashForm>(), Forms::OnClose::End);
    forms.define(Forms::Menu, make<MenuForm>(), Forms::OnClose::End);
    forms.define(QStringLiteral("frmAbout"), make<AboutForm>(), Forms::OnClose::BackToMenu);
}
