/*
 * Starts the game: platform checks run before the QApplication exists, then every screen and level
 * is defined, the splash form is shown and the event loop runs.
 */
#include "application.h"
#include "forms.h"
#include "levels.h"
#include "screens.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    prepareApplication(argc, argv);
    QApplication app(argc, argv);
    configureApplication(app);

    Forms forms;
    defineScreens(forms);
    defineLevels(forms);
    forms.load(QStringLiteral("frmSplash"));
    forms.show(QStringLiteral("frmSplash"));
    return app.exec();
}
