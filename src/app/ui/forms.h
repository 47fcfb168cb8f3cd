#pragma once
// The program's windows that live from start to end. The program entry creates
// them in their order; anything that asks for one before that (a test) gets it
// created on the spot.
class TfrmMain;
class TfrmRange;
class TfrmChoose;
class TfrmTabletInput;
class TfrmSplash;
class TfrmMainPHPCom;

namespace forms {
void createAll();
void destroyAll();
TfrmMain *frmMain();
TfrmRange *frmRange();
TfrmChoose *frmChoose();
TfrmTabletInput *frmTabletInput();
TfrmSplash *frmSplash();
TfrmMainPHPCom *frmMainPHPCom();
} // namespace forms
