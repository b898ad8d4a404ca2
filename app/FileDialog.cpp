/*
 * Opens the chooser for the game's request as soon as the dialog starts, then ends it at once. The
 * mode picks the title and the start folder from kModes, and the mode's single filter decides
 * between OpenFileDialog and SaveFileDialog.
 */
#include "app/FileDialog.h"

#include "app/SystemFileDialogs.h"
#include "project/Paths.h"
#include "project/SystemIni.h"

namespace {

struct FILEDIALOGMODE {
  const char* pszEnglishTitle;
  const char* pszTitle;
  int nFolder;  // strPath
};

// Indexed by mode. nFolder indexes strPath.
const FILEDIALOGMODE kModes[3] = {
    {"load stage file", "ステージファイルの読み込み", PATH_STAGE_FOLDER},
    {"load replay file", "リプレイファイルの読み込み", PATH_REPLAY_FOLDER},
    {"save replay file", "リプレイファイルの保存", PATH_REPLAY_FOLDER},
};

}  // namespace

cFileDialog::cFileDialog(cWindow& owner, int bModal, cWindowRegistry& registry, cString& path, int nMode)
    : cDialog(IDD_FILE, owner, bModal, registry), m_path(path), m_nMode(nMode) {}

void cFileDialog::OnInitDialog() {
  cDialog::OnInitDialog();
  // A mode outside 0 to 2 ends with 0 and an empty path without opening a chooser.
  if (m_nMode < 0 || m_nMode > 2) {
    m_path.clear();
    End(0);
    return;
  }
  const FILEDIALOGMODE& mode = kModes[m_nMode];
  const char* title = iniSystem.English ? mode.pszEnglishTitle : mode.pszTitle;
  const char* folder = strPath[mode.nFolder].c_str();
  cVector<FILEFILTER> filters;
  int chosen = 0;
  if (m_nMode == 0) {
    filters.push_back(FILEFILTER{"StageFile ( *.stg4_* )", "*.stg4_*"});
    chosen = OpenFileDialog(OwnerWindow(), m_path, folder, title, filters, "stg4_*", 0, nullptr);
  } else if (m_nMode == 1) {
    filters.push_back(FILEFILTER{"ReplayFile ( *.rpl4_* )", "*.rpl4_*"});
    chosen = OpenFileDialog(OwnerWindow(), m_path, folder, title, filters, "rpl4_*", 0, nullptr);
  } else {
    cString extension, description, pattern;
    // The extension is "rpl4_991", which gives the pattern "*.rpl4_991".
    StrFormat(extension, "rpl4_%s", "991");
    StrFormat(description, "ReplayFile ( *.%s )", extension.c_str());
    StrFormat(pattern, "*.%s", extension.c_str());
    filters.push_back(FILEFILTER{description, pattern});
    chosen = SaveFileDialog(OwnerWindow(), m_path, folder, title, filters, extension.c_str(), 1);
  }
  // A cancelled chooser leaves the caller with an empty path.
  if (!chosen) m_path.clear();
  End(chosen ? 1 : 0);
}
