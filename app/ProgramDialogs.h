#pragma once
// The program's own dialogs behind the requests of the game side and the boot dialog, and what
// follows a chosen file. Start-up installs them with SetRequestDialogs.
#include "app/RequestDialogs.h"

class cProgramDialogs : public cRequestDialogs {
 public:
  void RankingName() override;
  int ChooseFile(int nMode, cString& path) override;
  // A failed replay load or save shows its message and the play goes on.
  int UseChosenFile(int nMode, WPARAM nWhich, const cString& path) override;
  void ReplaySave(cString& path) override;
  int Boot(cBootData& boot) override;
};

extern cProgramDialogs dlgProgram;
