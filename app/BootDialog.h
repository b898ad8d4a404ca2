#pragma once
// The boot dialog: Direct3D or DirectDraw drawing, and whether to ask again at the next start.
// Start stores the choice, writes "user_data\Boot.dat" (a failed write is not reported; the
// choice holds for this run) and ends with 1; cancel and the close box end with 0.
#include "app/Dialog.h"
#include "app/DialogCtrl.h"

class cBootData;

// The controls of resource 103.
enum eBootItem {
  IDC_BOOT_START = 1000,
  IDC_BOOT_CANCEL = 1001,
  IDC_BOOT_DIRECT3D = 1002,
  IDC_BOOT_DIRECTDRAW = 1003,
  IDC_BOOT_DONT_ASK = 1004,
  IDC_BOOT_DETAIL = 1005,
  IDC_BOOT_GROUP = 1006,
};

class cBootDialog : public cDialog {
 public:
  cBootDialog(cWindow& owner, int bModal, cWindowRegistry& registry, cBootData& boot);

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  cBootData& m_boot;
  cRadioCtrl m_direct3D;
  cRadioCtrl m_directDraw;
  cCheckCtrl m_dontAsk;
  cTextCtrl m_detail;
};
