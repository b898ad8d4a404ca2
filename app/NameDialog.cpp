/*
 * The ranking-name dialog binds its edit control to whichever name string applies when the dialog
 * is built. It loads that string into the control at start and writes it back only when OK is
 * clicked.
 */
#include "app/NameDialog.h"

#include "app/DlgItemText.h"
#include "app/EditItem.h"
#include "play/GameSceneLink.h"
#include "play/SceneMgr.h"
#include "project/OptionData.h"
#include "project/SystemIni.h"

namespace {

// The options scene's entry item wins over a running game scene. The result is null when neither
// applies.
cString* BoundName() {
  if (smMain.m_nEntryItem == kEntryItemOptions) return &optUser.m_strRankingName;
  if (cGameSceneLink* game = smMain.GameScene()) return &game->RankingName();
  return nullptr;
}

}  // namespace

// Three characters on one line, a double-byte character counting as one.
cNameDialog::cNameDialog(cWindow& owner, int bModal, cWindowRegistry& registry)
    : cDialog(IDD_RANKING_NAME, owner, bModal, registry), m_edit(BoundName(), 4, 3, 1, 1) {}

void cNameDialog::OnInitDialog() {
  cDialog::OnInitDialog();
  PlaceByEstimate(100, 65, 20);
  m_edit.Attach(*this, IDC_NAME_EDIT);
  LoadControls();
  // The whole text is selected, so the first key typed replaces the old name.
  if (auto* edit = dynamic_cast<cEditItem*>(GetDlgItem(IDC_NAME_EDIT))) {
    SetFocus(edit);
    edit->SetSel(0, -1);
  }
  if (iniSystem.English) SetDlgItemString(*this, IDC_NAME_LABEL, "     Name");
}

void cNameDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_NAME_OK) {
    StoreControls();
    End(1);
  }
}
