#pragma once

#include "form.h"

// The level menu, frmLevel: three levels, About and Exit. Each button always does the same one
// thing.
class MenuForm final : public Form {
public:
    explicit MenuForm(Forms &forms);

private:
    void switchOn(const QString &button, const QString &target);
};
