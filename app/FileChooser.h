#pragma once
// The program's file chooser behind OpenFileDialog and SaveFileDialog.
#include "app/Dialog.h"
#include "app/SystemFileDialogs.h"

class cListItem;

// The chooser's controls (besides IDOK and IDCANCEL).
enum eChooserItem {
  IDC_CHOOSER_FOLDER_LABEL = 2001,
  IDC_CHOOSER_FOLDER,
  IDC_CHOOSER_LIST,
  IDC_CHOOSER_NAME_LABEL,
  IDC_CHOOSER_NAME,
  IDC_CHOOSER_FILTER_LABEL,
  IDC_CHOOSER_FILTER,
};

class cFileChooser : public cDialog {
 public:
  struct SETUP {
    bool bSave = false;
    bool bMultiSelect = false;
    cString strFolder;  // where the chooser starts
    cString strName;    // the name field at the start
    cString strTitle;
    FILEFILTER filter;
    cString strDefaultExt;
  };
  cFileChooser(cWindow& owner, SETUP setup);

  // After a choice: the absolute path, and every chosen file.
  const cString& Path() const { return m_strPath; }
  const cVector<cString>& Chosen() const { return m_vChosen; }
  // The folder shown now (absolute, ending with '\').
  const cString& Folder() const { return m_strFolder; }

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  struct ENTRY {
    cString strName;
    bool bFolder = false;
  };
  // Lists the folder; false when it cannot be read.
  bool Enter(const cString& folder);
  void Refresh();
  void OnSelectionChange();
  // The open or save button.
  void Accept();
  bool AcceptPath(const cString& path);
  // The rows chosen in the list, as entries.
  cVector<const ENTRY*> ChosenEntries() const;
  cListItem& List() const;
  int Ask(const char* japanese, const char* english, const cString& name, UINT type) const;

  SETUP m_setup;
  cString m_strFolder;
  cString m_strPattern;
  cVector<ENTRY> m_vEntries;  // as the list shows them
  cString m_strPath;
  cVector<cString> m_vChosen;
};

// A name matches a pattern of '*' (any run of characters) and '?' (one character) without regard
// to the case of Latin letters; several patterns are separated by ';'.
bool MatchesFilePattern(const cString& name, const cString& pattern);
