#pragma once
// The ranking-name dialog: a name of up to three characters on one line, bound to the options'
// ranking name when the options scene asks, else to the game scene's name (nothing bound without
// a game scene). OK stores the name and ends with 1; the close box keeps it and ends with 0.
#include "app/Dialog.h"
#include "app/DialogCtrl.h"

// The controls of resource 102.
enum eNameItem { IDC_NAME_OK = 1000, IDC_NAME_EDIT = 1003, IDC_NAME_LABEL = 1007 };

class cNameDialog : public cDialog {
 public:
  cNameDialog(cWindow& owner, int bModal, cWindowRegistry& registry);

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  cEditCtrl m_edit;
};

// The scene manager's entry item while the options scene runs.
constexpr int kEntryItemOptions = 5;
