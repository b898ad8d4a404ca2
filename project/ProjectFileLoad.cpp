/*
 * Reads project records from the paths in strPath, reporting and answering false on a failed read.
 * The common palette is also refused and rolled back when its indexes do not fit play.
 */
#include "project/ProjectFileLoad.h"

#include "foundation/Report.h"
#include "project/Paths.h"
#include "stagedata/Palette.h"
#include "stagedata/PlayIndexRanges.h"

namespace {

bool RefuseProjectFile(int nPath) {
  ReportPrintfBox("%s のロードに失敗！", strPath[nPath].c_str());
  return false;
}

}  // namespace

bool LoadProjectFile(cRecord& record, int nPath) {
  return record.LoadFile(strPath[nPath].c_str()) || RefuseProjectFile(nPath);
}

bool LoadCommonPalette() {
  const cPalette held = pltCommon;
  if (!LoadProjectFile(pltCommon, PATH_COMMON_PALETTE)) return false;
  if (CommonPaletteIndexesFitPlay(pltCommon)) return true;
  // Puts back the palette held before the load, so a refused file leaves pltCommon as it was.
  pltCommon = held;
  return RefuseProjectFile(PATH_COMMON_PALETTE);
}
