#include "application.h"
#include "form.h"
#include "forms.h"
#include "levels.h"
#include "screens.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    if (!displayAvailable()) {
        std::fprintf(stderr, "trelvane: cannot open a display (is DISPLAY set?)\n");
        return 1;
    }
    prepareApplication();
    QApplication app(argc, argv);
    configureApplication(app);

    Forms forms;
    defineScreens(forms);
    defineLevels(forms);
    forms.load(QStringLiteral("frmSplash"));
    forms.show(QStringLiteral("frmSplash"));
    return app.exec();
}
