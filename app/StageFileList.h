#pragma once
// The stage files of the stage folder, as the free stage list shows them.
#include "foundation/String.h"
#include "foundation/Vector.h"

struct STAGEFILEINFO {
  cString strPath;  // folder and file name, as found
  cString strName;  // the file name with its extension
};

extern cVector<STAGEFILEINFO> vStageFileInfo;

// Lists every stage file ("*.stg4*") of "data\stg4\" anew, sorted by name without regard to case.
void BuildStageFileList();
