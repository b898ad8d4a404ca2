/*
 * Fills a chooser setup from the arguments, with null strings becoming empty and only the first
 * filter kept. It then runs the chooser modally and copies the chosen path back into path only
 * when the user confirms.
 */
#include "app/SystemFileDialogs.h"

#include "app/FileChooser.h"
#include "foundation/PathName.h"

namespace {

cFileChooser::SETUP Setup(const char* initialFolder, const char* title, const cVector<FILEFILTER>& filters,
                          const char* defaultExt) {
  cFileChooser::SETUP setup;
  setup.strFolder = initialFolder ? initialFolder : "";
  setup.strTitle = title ? title : "";
  // An empty filter list leaves the setup's default filter.
  if (!filters.empty()) setup.filter = filters[0];
  setup.strDefaultExt = defaultExt ? defaultExt : "";
  return setup;
}

}  // namespace

int OpenFileDialog(cWindow& owner, cString& path, const char* initialFolder, const char* title,
                   const cVector<FILEFILTER>& filters, const char* defaultExt, int bMultiSelect,
                   cVector<cString>* pResults) {
  cFileChooser::SETUP setup = Setup(initialFolder, title, filters, defaultExt);
  setup.bMultiSelect = bMultiSelect != 0;
  cFileChooser chooser(owner, std::move(setup));
  // Cleared before running, so a cancel leaves path empty.
  path.clear();
  if (!chooser.DoModal(0)) return 0;
  path = chooser.Path();
  // The results are written only on success.
  if (pResults) *pResults = chooser.Chosen();
  return 1;
}

int SaveFileDialog(cWindow& owner, cString& path, const char* initialFolder, const char* title,
                   const cVector<FILEFILTER>& filters, const char* defaultExt, int bKeep) {
  cFileChooser::SETUP setup = Setup(initialFolder, title, filters, defaultExt);
  setup.bSave = true;
  if (!bKeep) path.clear();
  if (bKeep) {
    // A proposed path names its folder as well.
    setup.strName = path;
    StripFolderStr(setup.strName);
    // If stripping leaves "a.rpl" of "save\a.rpl", the start folder becomes "save\", the rest with
    // its backslash. A bare name leaves the given folder.
    if (setup.strName.size() < path.size()) setup.strFolder = path.substr(0, path.size() - setup.strName.size());
  }
  cFileChooser chooser(owner, std::move(setup));
  if (!chooser.DoModal(0)) return 0;
  path = chooser.Path();
  return 1;
}
