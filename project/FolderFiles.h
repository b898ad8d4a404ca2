#pragma once
// The files of one of the game's folders with one of its extensions, as the free stage list and
// the replay list show them.
#include "foundation/String.h"
#include "foundation/Vector.h"
#include "project/Paths.h"

struct FOLDERFILE {
  cString strPath;  // folder and file name, as found
  cString strName;  // the file name with its extension
};

// Every file of the folder whose extension starts with the extension's ("*.stg4*"), in name
// order without regard to case.
cVector<FOLDERFILE> ListFolderFiles(ePath folder, eExt ext);
