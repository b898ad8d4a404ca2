#pragma once
// The stage files of the stage folder, as the free stage list shows them.
#include "foundation/Vector.h"
#include "project/FolderFiles.h"

using STAGEFILEINFO = FOLDERFILE;

extern cVector<STAGEFILEINFO> vStageFileInfo;

// Lists every stage file ("*.stg4*") of "data\stg4\" anew, sorted by name without regard to case.
void BuildStageFileList();
