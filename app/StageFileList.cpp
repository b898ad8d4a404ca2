/*
 * Holds the stage folder's files, replaced as a whole on each build.
 */
#include "app/StageFileList.h"

cVector<STAGEFILEINFO> vStageFileInfo;

void BuildStageFileList() { vStageFileInfo = ListFolderFiles(PATH_STAGE_FOLDER, EXT_STAGE); }
