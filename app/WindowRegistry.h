#pragma once
// The program's modeless dialogs: each adds itself when it starts and removes itself when it
// goes. (The program's own dialogs are all modal.)
#include <vector>

class cDialog;

class cWindowRegistry {
 public:
  void AddModeless(cDialog* dialog);
  // "ウインドウの破棄に失敗！" when the dialog is not in the list.
  void RemoveModeless(cDialog* dialog);
  const std::vector<cDialog*>& Modeless() const { return m_vModeless; }

 private:
  std::vector<cDialog*> m_vModeless;
};

extern cWindowRegistry wrMain;
