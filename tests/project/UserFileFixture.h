#pragma once
// Shared by the tests of the user files (saves, rankings, replays): a fresh current folder with
// the user_data folders, the project globals as constructed, and bodies written as an older
// format version wrote them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/FatalError.h"
#include "foundation/Record.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"
#include "stagedata/Stage.h"
#include "../stagedata/StageDataFixture.h"
#include "support/TestSupport.h"

namespace project_test {

using testing_support::Bytes;

// What write puts into a writer while the program's format version is version.
template <class F>
Bytes WrittenAt(std::int32_t version, F write) {
  const std::int32_t current = nVersion;
  nVersion = version;
  cRecordFile file = cRecordFile::Writer();
  write(file);
  nVersion = current;
  return file.Bytes();
}

// A record's body at the current version.
template <class T>
Bytes Body(T& record) {
  return WrittenAt(kFormatVersion, [&record](cRecordFile& file) { record.Write(file); });
}

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline Bytes Int32s(std::initializer_list<std::int32_t> values) {
  Bytes bytes;
  for (std::int32_t value : values) testing_support::AppendInt32(bytes, value);
  return bytes;
}

// A stage body as a file of the version holds it (the trailer from 173).
inline Bytes StageBodyAt(cStage& stage, std::int32_t version) {
  Bytes body = WrittenAt(version, [&stage](cRecordFile& file) { stage.Write(file); });
  if (version < 173) body.resize(body.size() - 4);
  return body;
}

// A save body as a file of the version holds it: the stored-flag list from 501, the backup of
// the common variables from 915.
inline Bytes SaveBodyAt(cSaveData& save, std::int32_t version) {
  return WrittenAt(version, [&save, version](cRecordFile& file) {
    save.cRecord::Write(file);
    file.Write(&save.m_stTime, sizeof save.m_stTime);
    if (version >= 501) WriteValueVector(save.m_vCarryStored, file);
    WriteRecordVector(save.m_vSaveChara, file);
    WriteRecordVector(save.m_vStageScore, file);
    WriteRecordVector(save.m_vChallenge, file);
    WriteValueVector(save.m_vCleared, file);
    WriteValueVector(save.m_vCommonVar, file);
    if (version >= 915) WriteValueVector(save.m_vCommonVarBackup, file);
  });
}

class cUserFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nVersion = kFormatVersion;
    nFileVersion = kFormatVersion;
    bStripCR = 1;
    bFatalError = 0;
    sysProject = cSystemData();
    wmProject = cWorldMap();
    svPlay = cSaveData();
    stgPlay = cStage();
    for (const char* folder : {"user_data", "user_data/story", "user_data/challenge", "user_data/free", "user_data/rpl4"})
      std::filesystem::create_directory(m_dir / folder);
  }
  void TearDown() override {
    bFatalError = 0;
    nFileVersion = kFormatVersion;
  }

  testing_support::cTempDir m_dir;
  testing_support::cScopedCurrentDir m_cwd{m_dir.Path()};
  stagedata_test::cTestHost m_host;
  stagedata_test::cScopedHost m_installed{m_host};
};

}  // namespace project_test
