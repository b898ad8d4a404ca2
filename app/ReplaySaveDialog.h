#pragma once
// The replay-save dialog: save the play just made (or the one before it) as a cleared replay, as
// a not-cleared replay, or not at all. The two names are made at the start; a button hands its
// full path back and ends with 1, cancel and the close box end with 0 and leave the path empty.
#include "app/Dialog.h"
#include "app/DialogCtrl.h"

// The controls of resource 105.
enum eReplaySaveItem {
  IDC_SAVE_CANCEL = 1001,
  IDC_SAVE_NOT_CLEARED = 1002,
  IDC_SAVE_CLEARED = 1011,
  IDC_SAVE_QUESTION = 1012,
};

class cReplaySaveDialog : public cDialog {
 public:
  cReplaySaveDialog(cWindow& owner, int bModal, cWindowRegistry& registry, cString& path);

  const cString& ClearedPath() const { return m_strClearedPath; }
  const cString& NotClearedPath() const { return m_strNotClearedPath; }

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  cString& m_path;
  cString m_strClearedPath;
  cString m_strClearedName;
  cString m_strNotClearedPath;
  cString m_strNotClearedName;
  cTextCtrl m_question;
  cButtonCtrl m_cleared;
  cButtonCtrl m_notCleared;
  cButtonCtrl m_cancel;
};
