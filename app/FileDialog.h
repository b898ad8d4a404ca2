#pragma once
// The file dialog of the game's requests: a stage file to play (mode 0), a replay file to play
// back (1), or the name to save a replay under (2; the caller's path brings the proposed name).
// It opens the chooser at once and ends with 1 and the chosen path, or with 0 and an empty path.
#include "app/Dialog.h"

class cFileDialog : public cDialog {
 public:
  cFileDialog(cWindow& owner, int bModal, cWindowRegistry& registry, cString& path, int nMode);

 protected:
  void OnInitDialog() override;

 private:
  cString& m_path;
  int m_nMode;
};
