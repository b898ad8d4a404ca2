/*
 * Holds the five ranking lists of one stage and play mode as one record, saved and loaded under a
 * path built from the mode folder, the stage's file name and, in story mode, the challenge suffix.
 * LoadForStage falls back to the default lists on any failure. Read and LoadForStage pad short
 * files to five lists, so every list index play uses exists. Drawing passes straight to the chosen
 * list.
 */
#include "project/RankingFile.h"

#include "foundation/GlobalOrder.h"
#include "foundation/PathName.h"
#include "project/Paths.h"
#include "stagedata/StageKey.h"

namespace {

constexpr std::int32_t kFiveListsAfter = 180;
constexpr std::int32_t kStoryMode = 0;
constexpr std::int32_t kRankedModes = 3;

}  // namespace

cRankingFile rkStage GLOBAL_ORDER(GLOBAL_RK_STAGE);

cRankingFile::cRankingFile() { Reset(); }

void cRankingFile::Reset() {
  Clear();
  m_vList.assign(kRankingLists, cRankingList());
  for (int i = 0; i < kRankingLists; ++i) m_vList[i].m_bHighFirst = i == kClearTimeList ? 0 : 1;
}

void cRankingFile::Read(cRecordFile& file) {
  cRecord::Read(file);
  // The lists are read only after the record part reads cleanly.
  if (!file.Failed()) ReadRecordVector(m_vList, file);
  // The HP and SP lists came later, ranking larger values higher.
  if (!VersionAtLeast(nFileVersion, kFiveListsAfter + 1)) {
    // resize fills with default lists, whose m_bHighFirst is 0, so lists 3 and 4 need their flag
    // set here. A file from 181 on keeps its stored flags.
    m_vList.resize(kRankingLists);
    m_vList[3].m_bHighFirst = m_vList[4].m_bHighFirst = 1;
  }
}

void cRankingFile::Write(cRecordFile& file) {
  cRecord::Write(file);
  WriteRecordVector(m_vList, file);
}

int cRankingFile::LoadForStage(std::int32_t nPlayMode, const char* stagePath, std::int32_t flag, std::int32_t number,
                               std::int32_t value) {
  cString path;
  if (RankingFilePath(path, nPlayMode, stagePath, flag, number, value) && LoadWholeFile(*this, path.c_str())) {
    // Play reaches all five lists; a file keeps as many as it holds until play writes it again.
    if (m_vList.Count() < kRankingLists) m_vList.resize(kRankingLists);
    return 1;
  }
  // Any failure, including a mode without rankings, leaves the default lists rather than what was
  // there before.
  Reset();
  return 0;
}

int cRankingFile::SaveForStage(std::int32_t nPlayMode, const char* stagePath, std::int32_t flag, std::int32_t number,
                               std::int32_t value) {
  cString path;
  if (!RankingFilePath(path, nPlayMode, stagePath, flag, number, value)) return 0;
  return SaveFile(path.c_str());
}

void cRankingFile::Draw(DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y, std::int32_t nList,
                        std::int32_t nCursorRow, std::int32_t nPlayMode) {
  m_vList[nList].Draw(lpDst, x, y, nList, nCursorRow, nPlayMode);
}

int RankingFilePath(cString& out, std::int32_t nPlayMode, const char* stagePath, std::int32_t flag,
                    std::int32_t number, std::int32_t value) {
  // Only modes 0 to 2 keep rankings; mode 3, for one, returns 0 and leaves out untouched.
  if (nPlayMode < 0 || nPlayMode >= kRankedModes) return 0;
  // A null stage path gives an empty name, so the path is only the mode folder and the extension.
  cString name = stagePath ? stagePath : "";
  if (nPlayMode == kStoryMode) AppendChallengeSuffix(name, flag, number, value);
  StripFolderStr(name);
  out = strPath[PATH_RANKING_FOLDER_FIRST + nPlayMode] + name + strExt[EXT_RANKING];
  return 1;
}
