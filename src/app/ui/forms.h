#pragma once
// The program's main window, which lives from start to end. The program entry
// creates it; anything that asks for it before that (a test) gets it created on
// the spot. Its dialogs belong to the subsystems that use them.
class TfrmMain;

namespace forms {
void createAll();
void destroyAll();
TfrmMain *frmMain();
} // namespace forms
