#pragma once

class Forms;

// Defines frmSplash, frmLevel (the menu) and frmAbout.
void defineScreens(Forms &forms);
