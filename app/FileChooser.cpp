/*
 * The program's own file chooser shows one game-path folder at a time: ".." first unless at the
 * root, then the subfolders in brackets, then the files that match the current pattern. m_vEntries
 * holds the list's rows in the same order, so ChosenEntries maps selected rows back by index, and
 * Refresh must rebuild both together. Accept serves the OK button and double clicks. It enters a
 * chosen folder, takes several selected files at once, turns a typed wildcard into the new
 * pattern, enters a typed folder, or checks a typed path through AcceptPath. OnInitDialog enters
 * the start folder before it fills the name field.
 */
#include "app/FileChooser.h"

#include <algorithm>
#include <cctype>

#include "app/DlgItemText.h"
#include "app/EditItem.h"
#include "app/ListItem.h"
#include "app/WindowRegistry.h"
#include "foundation/Files.h"
#include "foundation/FullPath.h"
#include "foundation/GamePath.h"
#include "foundation/PathName.h"
#include "foundation/ErrorBox.h"
#include "project/SystemIni.h"

namespace {

// The two layouts differ only in the list's style; the multi-select one adds DIS_MULTISELECT
// beside the tab stop.
DLGTEMPLATE Layout(DWORD dwListStyle) {
  return DLGTEMPLATE{0, 330, 212, DS_VISIBLE | DS_CAPTION, "",
                     {
                         {IDC_CHOOSER_FOLDER_LABEL, DLGITEM_STATIC, 7, 7, 50, 10, "", 0},
                         {IDC_CHOOSER_FOLDER, DLGITEM_STATIC, 60, 7, 263, 10, "", 0},
                         {IDC_CHOOSER_LIST, DLGITEM_LIST, 7, 21, 316, 140, "", DIS_TABSTOP | dwListStyle},
                         {IDC_CHOOSER_NAME_LABEL, DLGITEM_STATIC, 7, 170, 50, 10, "", 0},
                         {IDC_CHOOSER_NAME, DLGITEM_EDIT, 60, 168, 190, 14, "", DIS_BORDER | DIS_AUTOHSCROLL | DIS_TABSTOP},
                         {IDC_CHOOSER_FILTER_LABEL, DLGITEM_STATIC, 7, 191, 50, 10, "", 0},
                         {IDC_CHOOSER_FILTER, DLGITEM_STATIC, 60, 191, 190, 10, "", 0},
                         {IDOK, DLGITEM_BUTTON, 260, 167, 63, 16, "", DIS_DEFAULT | DIS_TABSTOP},
                         {IDCANCEL, DLGITEM_BUTTON, 260, 188, 63, 16, "", DIS_TABSTOP},
                     }};
}

const DLGTEMPLATE kOneFile = Layout(0);
const DLGTEMPLATE kManyFiles = Layout(DIS_MULTISELECT);

// The names of a game path between its separators, ".." and "." resolved, as an absolute folder
// ending with '\'.
cString FolderPath(const cString& path) {
  // The root alone is "\", so no parts give the root, and the parts "stage" and "x" give
  // "\stage\x\".
  cString folder = "\\";
  for (const std::string& part : NormalizeParts(SplitGamePath(path), true)) folder += part + "\\";
  return folder;
}

bool IsFolder(const cString& path) {
  // With the error_code overload, a missing or unreadable path counts as no folder instead of
  // throwing.
  std::error_code error;
  return std::filesystem::is_directory(GamePathToDisk(path), error);
}

bool IsFile(const cString& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(GamePathToDisk(path), error);
}

bool HasWildcard(const cString& text) { return text.find_first_of("*?") != cString::npos; }

// Only single bytes are folded; double-byte characters are compared byte for byte in MatchFrom.
unsigned char Fold(unsigned char c) { return static_cast<unsigned char>(std::tolower(c)); }

// name[i...] against pattern[p...], a character (one or two bytes) at a time.
bool MatchFrom(const cString& name, std::size_t i, const cString& pattern, std::size_t p) {
  while (p < pattern.size()) {
    // A '*' tries the rest of the pattern at i and then after each following character, up to the
    // end of the name. Stepping by SjisCharBytes keeps every try on a character boundary.
    if (pattern[p] == '*') {
      for (std::size_t from = i;; from += static_cast<std::size_t>(SjisCharBytes(name, from))) {
        if (MatchFrom(name, from, pattern, p + 1)) return true;
        // The test comes after the try, so '*' can match an empty tail, and the loop stops once
        // the end itself has been tried.
        if (from >= name.size()) return false;
      }
    }
    // Any pattern character other than '*' needs a name character.
    if (i >= name.size()) return false;
    const int nameBytes = SjisCharBytes(name, i), patternBytes = SjisCharBytes(pattern, p);
    if (pattern[p] != '?') {
      // A one-byte pattern character never matches a double-byte name character, or the reverse. A
      // '?' skips this test and takes one character of either width.
      if (nameBytes != patternBytes) return false;
      if (nameBytes == 1 && Fold(static_cast<unsigned char>(name[i])) != Fold(static_cast<unsigned char>(pattern[p])))
        return false;
      if (nameBytes == 2 && name.compare(i, 2, pattern, p, 2) != 0) return false;
    }
    i += static_cast<std::size_t>(nameBytes);
    p += static_cast<std::size_t>(patternBytes);
  }
  // The pattern is used up, so it is a match only if the name is used up too.
  return i >= name.size();
}

}  // namespace

// Each piece between the ';' separators is tried in turn. For example, "x.TXT" fails "*.stg" but
// matches "*.txt".
bool MatchesFilePattern(const cString& name, const cString& pattern) {
  std::size_t start = 0;
  for (;;) {
    // find gives npos after the last ';', and min turns that into the pattern's end.
    const std::size_t end = std::min(pattern.find(';', start), pattern.size());
    const cString one = pattern.substr(start, end - start);
    // Empty pieces, as in "a;;b", after a trailing ';', or from an empty pattern, match nothing.
    if (!one.empty() && MatchFrom(name, 0, one, 0)) return true;
    if (end >= pattern.size()) return false;
    start = end + 1;
  }
}

cFileChooser::cFileChooser(cWindow& owner, SETUP setup)
    : cDialog(setup.bMultiSelect ? kManyFiles : kOneFile, owner, 1, wrMain), m_setup(std::move(setup)) {}

cListItem& cFileChooser::List() const { return *static_cast<cListItem*>(GetDlgItem(IDC_CHOOSER_LIST)); }

void cFileChooser::OnInitDialog() {
  cDialog::OnInitDialog();
  const bool english = iniSystem.English != 0;
  SetCaption(m_setup.strTitle);
  SetDlgItemString(*this, IDC_CHOOSER_FOLDER_LABEL, english ? "Look in:" : "ファイルの場所:");
  SetDlgItemString(*this, IDC_CHOOSER_NAME_LABEL, english ? "File name:" : "ファイル名:");
  SetDlgItemString(*this, IDC_CHOOSER_FILTER_LABEL, english ? "Files of type:" : "ファイルの種類:");
  SetDlgItemString(*this, IDC_CHOOSER_FILTER, m_setup.filter.strDescription);
  if (m_setup.bSave) SetDlgItemString(*this, IDOK, english ? "Save" : "保存");
  else SetDlgItemString(*this, IDOK, english ? "Open" : "開く");
  SetDlgItemString(*this, IDCANCEL, english ? "Cancel" : "キャンセル");
  // The filter's pattern holds until a typed wildcard replaces it in Accept.
  m_strPattern = m_setup.filter.strPattern;
  cString start = m_setup.strFolder;
  if (!IsAbsoluteGamePath(start)) MakeAbsolutePathStr(start);
  // If the start folder cannot be entered, the process's current folder is shown instead.
  if (!Enter(start)) {
    cString current;
    GetCurrentFolderGamePath(current);
    Enter(current);
  }
  SetDlgItemString(*this, IDC_CHOOSER_NAME, m_setup.strName);
  cDlgItem* name = GetDlgItem(IDC_CHOOSER_NAME);
  SetFocus(name);
  // The whole name is selected, so typing replaces it.
  static_cast<cEditItem*>(name)->SetSel(0, -1);
  // Centres the dialog's outer box on the point (320, 240).
  const int half = OuterWidth() / 2;
  PlaceOnFrame(320 - half, 240 - OuterHeight() / 2);
}

bool cFileChooser::Enter(const cString& folder) {
  const cString path = FolderPath(folder);
  // A path that is not a folder leaves the shown folder and the list as they were.
  if (!IsFolder(path)) return false;
  m_strFolder = path;
  SetDlgItemString(*this, IDC_CHOOSER_FOLDER, m_strFolder);
  Refresh();
  return true;
}

void cFileChooser::Refresh() {
  m_vEntries.clear();
  // The root gets no ".." row.
  if (m_strFolder != "\\") m_vEntries.push_back(ENTRY{"..", true});
  const std::vector<DISKENTRY> listing = ListDiskFolder(GamePathToDisk(m_strFolder));
  for (const DISKENTRY& entry : listing)
    if (entry.bFolder) m_vEntries.push_back(ENTRY{entry.strName, true});
  for (const DISKENTRY& entry : listing)
    if (!entry.bFolder && MatchesFilePattern(entry.strName, m_strPattern)) m_vEntries.push_back(ENTRY{entry.strName, false});
  cVector<cString> rows;
  // Folders show in brackets, for example "[stage]". Files show by their plain name.
  for (const ENTRY& entry : m_vEntries) rows.push_back(entry.bFolder ? cString("[" + entry.strName + "]") : entry.strName);
  List().SetRows(std::move(rows));
}

// The pointers point into m_vEntries and hold only until the next Refresh.
cVector<const cFileChooser::ENTRY*> cFileChooser::ChosenEntries() const {
  cVector<const ENTRY*> chosen;
  for (int row = 0; row < static_cast<int>(m_vEntries.size()); ++row)
    if (List().IsSelected(row)) chosen.push_back(&m_vEntries[row]);
  return chosen;
}

void cFileChooser::OnSelectionChange() {
  cString names;
  int files = 0;
  for (const ENTRY* entry : ChosenEntries())
    if (!entry->bFolder) {
      // Files a.rpl and b.rpl give "a.rpl" "b.rpl", each name quoted and the two separated by a
      // space.
      names += (files ? " \"" : "\"") + entry->strName + "\"";
      ++files;
    }
  // A single file drops its two quotes, which leaves a.rpl.
  if (files == 1) names = names.substr(1, names.size() - 2);
  // A selection of folders only leaves the name field as it was.
  if (files) SetDlgItemString(*this, IDC_CHOOSER_NAME, names);
}

void cFileChooser::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base class sees every command first.
  cDialog::OnCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (id == IDC_CHOOSER_LIST && code == LBN_SELCHANGE) {
    OnSelectionChange();
  } else if (id == IDC_CHOOSER_LIST && code == LBN_DBLCLK) {
    Accept();
  } else if (id == IDOK && code == BN_CLICKED) {
    Accept();
  } else if (id == IDCANCEL && code == BN_CLICKED) {
    End(0);
  }
}

// Formats the message in the chosen language with the name as its %s and shows it under the
// chooser's title. It returns the box's answer, for example IDYES.
int cFileChooser::Ask(const char* japanese, const char* english, const cString& name, UINT type) const {
  cString text;
  StrFormat(text, iniSystem.English ? english : japanese, name.c_str());
  return MesBox(text.c_str(), m_setup.strTitle.c_str(), type);
}

void cFileChooser::Accept() {
  const cVector<const ENTRY*> chosen = ChosenEntries();
  // A folder chosen in the list is entered.
  if (Focus() == &List() && chosen.size() == 1 && chosen[0]->bFolder) {
    // m_strFolder ends with '\', so the name joins it directly. Enter's FolderPath resolves "..",
    // which goes up one folder.
    Enter(m_strFolder + chosen[0]->strName);
    return;
  }
  int files = 0;
  for (const ENTRY* entry : chosen) files += entry->bFolder ? 0 : 1;
  // The multi-file path is taken only for two or more files. One file falls through to the name
  // field, which OnSelectionChange has filled.
  if (m_setup.bMultiSelect && files > 1) {
    // Every chosen file, each as "folder\name".
    cString folder = m_strFolder.substr(0, m_strFolder.size() - 1);
    m_vChosen.clear();
    for (const ENTRY* entry : chosen) {
      if (entry->bFolder) continue;
      StrFormat(strWork, "%s\\%s", folder.c_str(), entry->strName.c_str());
      // One path that is too long cancels the whole choice and empties the list of chosen files.
      if (strWork.size() >= static_cast<std::size_t>(kMaxPath)) {
        Ask("%s\nパスが長すぎます。", "%s\nThe path is too long.", strWork, MB_OK | MB_ICONWARNING);
        m_vChosen.clear();
        return;
      }
      m_vChosen.push_back(strWork);
    }
    m_strPath = m_vChosen[0];
    End(1);
    return;
  }
  cString name = GetDlgItem(IDC_CHOOSER_NAME)->Text();
  // '/' is never part of a double-byte character.
  std::replace(name.begin(), name.end(), '/', '\\');
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  if (name.empty()) return;
  // A typed wildcard such as "*.txt" becomes the list's pattern, while the filter's description is
  // left unchanged. The name is selected again so the next typing replaces it.
  if (HasWildcard(name)) {
    m_strPattern = name;
    Refresh();
    static_cast<cEditItem*>(GetDlgItem(IDC_CHOOSER_NAME))->SetSel(0, -1);
    return;
  }
  // A relative name is taken inside the shown folder.
  const cString path = IsAbsoluteGamePath(name) ? name : m_strFolder + name;
  // A typed folder is entered and the name field is cleared.
  if (IsFolder(path)) {
    Enter(path);
    SetDlgItemString(*this, IDC_CHOOSER_NAME, "");
    return;
  }
  if (AcceptPath(path)) End(1);
}

bool cFileChooser::AcceptPath(const cString& typed) {
  cString path = typed;
  cString typedName = typed;
  StripFolderStr(typedName);
  // The part before the name that StripFolderStr leaves goes through FolderPath, then the name is
  // appended.
  path = FolderPath(path.substr(0, path.size() - typedName.size())) + typedName;
  // The default extension is added only when saving, when the extension is not empty and has no
  // wildcard, and when GetExtension finds no extension on the name. For example, "run" becomes
  // "run.rpl4_991".
  if (m_setup.bSave && !HasWildcard(m_setup.strDefaultExt) && !m_setup.strDefaultExt.empty()) {
    cString extension, name = path;
    StripFolderStr(name);
    if (!GetExtension(extension, name.c_str())) path += "." + m_setup.strDefaultExt;
  }
  cString name = path;
  StripFolderStr(name);
  // The length is checked after any extension has been added.
  if (path.size() >= static_cast<std::size_t>(kMaxPath)) {
    Ask("%s\nパスが長すぎます。", "%s\nThe path is too long.", name, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!m_setup.bSave) {
    if (!IsFile(path)) {
      Ask("%s\nファイルが見つかりません。", "%s\nFile not found.", name, MB_OK | MB_ICONWARNING);
      return false;
    }
  } else {
    cString folder = path;
    folder.resize(folder.size() - name.size());
    // Saving needs an existing folder and a name that is not itself a folder. Both failures show
    // the same message.
    if (!IsFolder(folder) || IsFolder(path)) {
      Ask("%s\nファイルが見つかりません。", "%s\nFile not found.", name, MB_OK | MB_ICONWARNING);
      return false;
    }
    // Any answer but Yes keeps the dialog open.
    if (FileExists(path.c_str()) &&
        Ask("%s は既に存在します。\n上書きしますか？", "%s already exists.\nDo you want to replace it?", name,
            MB_YESNO | MB_ICONWARNING) != IDYES)
      return false;
  }
  // Both results are set, and Chosen holds the single path.
  m_strPath = path;
  m_vChosen = cVector<cString>{path};
  return true;
}
