#pragma once
// Choosing a file to open or a name to save under, in the program's own chooser (a dialog over
// the screen): the files of one folder that match the filter (without regard to case) and its
// folders to enter, a name field, the open or save button and cancel. Paths are game paths; the
// chosen one is absolute and shorter than 260 bytes (a longer one is refused in the chooser).
// Esc does nothing here, as in every dialog.
#include "foundation/String.h"
#include "foundation/Vector.h"

class cWindow;

// A description shown to the user and the pattern of names it stands for ("*.stg4_*"; several
// patterns separated by ';'). The chooser uses the first filter.
struct FILEFILTER {
  cString strDescription;
  cString strPattern;
};

// 1 when a file that exists was chosen: its path in path (and, when results is given, every
// chosen file in it; with bMultiSelect several can be chosen together); 0 when cancelled, path
// then empty. A typed name that names no file is refused and the chooser stays.
int OpenFileDialog(cWindow& owner, cString& path, const char* initialFolder, const char* title,
                   const cVector<FILEFILTER>& filters, const char* defaultExt, int bMultiSelect,
                   cVector<cString>* pResults);
// 1 when a name was chosen (in path); an existing file is replaced only after the user agreed.
// With bKeep 1 the name field starts with path (a path with a folder also starts the chooser
// there), with 0 path is emptied first. A name without an extension gets the default extension
// when that has no wildcard. 0 when cancelled, path then as it was at the start.
int SaveFileDialog(cWindow& owner, cString& path, const char* initialFolder, const char* title,
                   const cVector<FILEFILTER>& filters, const char* defaultExt, int bKeep);
