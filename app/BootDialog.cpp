/*
 * Builds the boot dialog with two radio records bound to the same m_bUseD3D field (1 for Direct3D,
 * 0 for DirectDraw) and a check record bound to m_bDontAsk. OnInitDialog places the dialog,
 * attaches and loads the records, and puts in English texts when System.ini asks for them.
 * OnCommand stores the records and saves the boot file on Start.
 */
#include "app/BootDialog.h"

#include "app/DlgItemText.h"
#include "project/BootData.h"
#include "project/Paths.h"
#include "project/SystemData.h"
#include "project/SystemIni.h"

namespace {

struct BOOTTEXT {
  int nId;
  const char* pszText;
};

const BOOTTEXT kEnglish[] = {
    {IDC_BOOT_START, "Start"},
    {IDC_BOOT_CANCEL, "Cancel"},
    {IDC_BOOT_GROUP, "Drawing mode"},
    {IDC_BOOT_DETAIL, "Configure the detail settings at \"System.ini\"."},
    {IDC_BOOT_DONT_ASK, "Do not ask this dialog again"},
};

}  // namespace

cBootDialog::cBootDialog(cWindow& owner, int bModal, cWindowRegistry& registry, cBootData& boot)
    : cDialog(IDD_BOOT, owner, bModal, registry),
      m_boot(boot),
      m_direct3D(&boot.m_bUseD3D, 1),
      m_directDraw(&boot.m_bUseD3D, 0),
      m_dontAsk(&boot.m_bDontAsk) {}

void cBootDialog::OnInitDialog() {
  cDialog::OnInitDialog();
  // Top-left (133, 104) and cursor (314, 302) in frame pixels, fixed rather than taken from the
  // layout.
  const int left = 320 - 187, top = 240 - 136;
  PlaceOnFrame(left, top);
  PutCursor(left + 181, top + 198);
  SetCaption(sysProject.m_strTitle);
  m_direct3D.Attach(*this, IDC_BOOT_DIRECT3D);
  m_directDraw.Attach(*this, IDC_BOOT_DIRECTDRAW);
  m_dontAsk.Attach(*this, IDC_BOOT_DONT_ASK);
  m_detail.Attach(*this, IDC_BOOT_DETAIL);
  // Must follow the Attach calls, because LoadControls walks only the records attached so far, and
  // the base OnInitDialog emptied that list first.
  LoadControls();
  if (iniSystem.English)
    for (const BOOTTEXT& text : kEnglish) SetDlgItemString(*this, text.nId, text.pszText);
}

void cBootDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  // The base call has already forwarded EN_UPDATE to the records; only button clicks matter here.
  if (HIWORD(wParam) != BN_CLICKED) return;
  if (LOWORD(wParam) == IDC_BOOT_START) {
    // The records are stored before the save, so the file gets the choice just made.
    StoreControls();
    m_boot.SaveFile(strPath[PATH_BOOT].c_str());
    End(1);
  } else if (LOWORD(wParam) == IDC_BOOT_CANCEL) {
    End(0);
  }
}
