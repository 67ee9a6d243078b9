#pragma once

#include "form.h"

// The About screen, frmAbout: the credit text, "&Menu" back to the menu, "&Exit".
class AboutForm final : public Form {
public:
    explicit AboutForm(Forms &forms);
};
