/*
 * Builds the replay-save dialog. At start it makes the cleared and not-cleared file names for the
 * stage in play and shows them, without their folders, in the two save buttons. Its texts are
 * picked by the language setting and by which play is to be saved. A save button copies its full
 * path into the caller's string, stores the controls and ends with 1; cancel ends with 0 and
 * leaves the path as it was.
 */
#include "app/ReplaySaveDialog.h"

#include "app/DlgItemText.h"
#include "foundation/PathName.h"
#include "play/UiRequests.h"
#include "project/ReplayFileName.h"
#include "project/SystemIni.h"
#include "stagedata/Stage.h"

namespace {

// The texts by language; the title and the question also by the play (this one, the one before).
struct REPLAYSAVETEXTS {
  // Index 0 is the current play and 1 the previous one, as nReplaySaveWhich selects.
  const char* apszTitle[2];
  const char* apszQuestion[2];
  // A format with one %s, which is filled with the file name without its folder.
  const char* pszCleared;
  const char* pszNotCleared;
  const char* pszCancel;
};

const REPLAYSAVETEXTS kReplaySaveEnglish{{"Save the Current Play", "Save the Previous Play"},
                               {"Save the current play?", "Save the previous play?"},
                               "Save as cleared replay (passed replay)\nFile name: %s",
                               "Save as not cleared replay (not passed replay)\nFile name: %s",
                               "Cancel"};
const REPLAYSAVETEXTS kJapanese{{"今回のプレイを保存", "1つ前のプレイを保存"},
                                {"今回のプレイを保存しますか？", "1つ前のプレイを保存しますか？"},
                                "ステージクリアしたリプレイデータとして保存\nファイル名： %s",
                                "ステージクリアしていないリプレイデータとして保存\nファイル名： %s",
                                "キャンセル"};

}  // namespace

cReplaySaveDialog::cReplaySaveDialog(cWindow& owner, int bModal, cWindowRegistry& registry, cString& path)
    : cDialog(IDD_REPLAY_SAVE, owner, bModal, registry), m_path(path) {}

void cReplaySaveDialog::OnInitDialog() {
  cDialog::OnInitDialog();
  PlaceByEstimate(290, 170, -80);
  // The two names one after the other; a name that cannot be made free cannot be chosen.
  const bool clearedFree = MakeReplayFileName(m_strClearedPath, strPlayStage.c_str(), 1) != 0;
  const bool notClearedFree = MakeReplayFileName(m_strNotClearedPath, strPlayStage.c_str(), 0) != 0;
  m_strClearedName = m_strClearedPath;
  StripFolderStr(m_strClearedName);
  m_strNotClearedName = m_strNotClearedPath;
  StripFolderStr(m_strNotClearedName);
  m_question.Attach(*this, IDC_SAVE_QUESTION);
  m_cleared.Attach(*this, IDC_SAVE_CLEARED);
  m_notCleared.Attach(*this, IDC_SAVE_NOT_CLEARED);
  m_cancel.Attach(*this, IDC_SAVE_CANCEL);
  const REPLAYSAVETEXTS& texts = iniSystem.English ? kReplaySaveEnglish : kJapanese;
  // Only the value 1 picks the previous play; any other value uses the current play's texts.
  const int which = nReplaySaveWhich.load() == 1 ? 1 : 0;
  SetCaption(texts.apszTitle[which]);
  SetDlgItemString(*this, IDC_SAVE_QUESTION, texts.apszQuestion[which]);
  cString text;
  StrFormat(text, texts.pszCleared, m_strClearedName.c_str());
  SetDlgItemString(*this, IDC_SAVE_CLEARED, text);
  StrFormat(text, texts.pszNotCleared, m_strNotClearedName.c_str());
  SetDlgItemString(*this, IDC_SAVE_NOT_CLEARED, text);
  SetDlgItemString(*this, IDC_SAVE_CANCEL, texts.pszCancel);
  // A save button is enabled only when its name was made and is not empty.
  m_cleared.Enable(clearedFree && !m_strClearedPath.empty());
  m_notCleared.Enable(notClearedFree && !m_strNotClearedPath.empty());
  LoadControls();
}

void cReplaySaveDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  if (HIWORD(wParam) != BN_CLICKED) return;
  switch (LOWORD(wParam)) {
    case IDC_SAVE_CLEARED:
      m_path = m_strClearedPath;
      StoreControls();
      End(1);
      break;
    case IDC_SAVE_NOT_CLEARED:
      m_path = m_strNotClearedPath;
      StoreControls();
      End(1);
      break;
    // Cancel does not write m_path.
    case IDC_SAVE_CANCEL: End(0); break;
    default: break;
  }
}
