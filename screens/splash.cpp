/*
 * Runs the splash screen: the constructor collects the two snail arrays and connects Timer2 to the
 * flicker and Timer1 to the hand-over.
 */
#include "splash.h"

#include "forms.h"
#include "splashlayout.h"

#include <QTimer>

SplashForm::SplashForm(Forms &forms) : Form(forms, SplashLayout, SplashElements) {
    for (int index = 0; index < 3; ++index) {
        image1_[index] = element(QStringLiteral("Image1"), index);
        image2_[index] = element(QStringLiteral("Image2"), index);
    }
    onTimer(QStringLiteral("Timer2"), [this] { flickerTick(); });
    onTimer(QStringLiteral("Timer1"), [this] { handOver(); });
}

void SplashForm::cleardown() {
    // Uses the member imageIndex as the counter, hiding from its current value up to 2, then
    // leaves it at 0.
    while (imageIndex < 3) {
        image1_[imageIndex]->setVisible(false);
        image2_[imageIndex]->setVisible(false);
        ++imageIndex;
    }
    imageIndex = 0;
}

void SplashForm::flickerTick() {
    cleardown();
    random_->reseed();
    // snailPick keeps each pick in 0..2, the arrays' range.
    pick1 = std::int16_t(snailPick(random_->next()));
    pick2 = std::int16_t(snailPick(random_->next()));
    image1_[pick1]->setVisible(true);
    image2_[pick2]->setVisible(true);
}

void SplashForm::handOver() {
    element<QTimer>(QStringLiteral("Timer1"))->stop();
    element<QTimer>(QStringLiteral("Timer2"))->stop();
    forms().switchTo(*this, Forms::Menu);
}
