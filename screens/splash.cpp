#include "splash.h"

#include "forms.h"
#include "splashlayout.h"

#include <QTimer>

SplashForm::SplashForm(Forms &forms) : Form(forms, SplashLayout, SplashElements) {
    onTimer(QStringLiteral("Timer2"), [this] { flickerTick(); });
    onTimer(QStringLiteral("Timer1"), [this] { handOver(); });
}

void SplashForm::cleardown() {
    while (imageIndex < 3) {
        element(QStringLiteral("Image1"), imageIndex)->setVisible(false);
        element(QStringLiteral("Image2"), imageIndex)->setVisible(false);
        ++imageIndex;
    }
    imageIndex = 0;
}

void SplashForm::flickerTick() {
    cleardown();
    random_->reseed();
    pick1 = std::int16_t(snailPick(random_->next()));
    pick2 = std::int16_t(snailPick(random_->next()));
    element(QStringLiteral("Image1"), pick1)->setVisible(true);
    element(QStringLiteral("Image2"), pick2)->setVisible(true);
}

void SplashForm::handOver() {
    element<QTimer>(QStringLiteral("Timer1"))->stop();
    element<QTimer>(QStringLiteral("Timer2"))->stop();
    forms().switchTo(*this, Forms::Menu);
}
