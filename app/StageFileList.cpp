#include "app/StageFileList.h"

#include "foundation/Files.h"
#include "foundation/PathName.h"
#include "project/Paths.h"

cVector<STAGEFILEINFO> vStageFileInfo;

void BuildStageFileList() {
  vStageFileInfo.clear();
  cVector<cString> files;
  ListFiles(files, strPath[PATH_STAGE_FOLDER].c_str(), (strExt[EXT_STAGE] + "*").c_str());
  for (const cString& file : files) {
    STAGEFILEINFO info{file, file};
    StripFolderStr(info.strName);
    vStageFileInfo.push_back(info);
  }
}
