#pragma once
// System.dat images for the tests: written at the current version, or as a kit of an older
// format version wrote them, and read back the way LoadFile reads them.
#include <cstring>

#include "project/SystemData.h"
#include "support/TestSupport.h"

namespace system_data_fixture {

using testing_support::Bytes;

// The whole file at the current version.
inline Bytes Serialize(cSystemData& data) {
  cRecordFile file = cRecordFile::Writer();
  file.WriteInt32(nVersion);
  data.Write(file);
  return file.Bytes();
}

inline void WriteStrings(const cVector<cString>& strings, cRecordFile& file) {
  file.WriteInt32(strings.Count());
  for (const cString& text : strings) file.WriteString(text);
}

// The file as format version v laid it out: the body with that version's registration, then
// only the lists that version stored.
inline Bytes SerializeAtVersion(cSystemData& data, std::int32_t v) {
  const std::int32_t current = nVersion;
  nVersion = v;
  cRecordFile file = cRecordFile::Writer();
  file.WriteInt32(v);
  data.cRecord::Write(file);
  WriteValueVector(data.m_vCarry, file);
  if (v >= 501) WriteValueVector(data.m_vCarryReset, file);
  WriteRecordVector(data.m_vStatusItem, file);
  WriteValueVector(data.m_vStartLives, file);
  if (v >= 191) WriteValueVector(data.m_vInfiniteLives, file);
  if (v >= 186) WriteRecordVector(data.m_vPlayMode, file);
  WriteStrings(data.m_vText, file);
  WriteStrings(data.m_vSystemSound, file);
  WriteValueVector(data.m_vSceneBgm, file);
  if (v >= 202) WriteValueVector(data.m_vSceneBgmLoop, file);
  WriteRecordVector(data.m_vTitleMenu, file);
  WriteRecordVector(data.m_vMapMenu, file);
  WriteRecordVector(data.m_vOptionMenu, file);
  if (v >= 674) WriteStrings(data.m_vRankingModeLabel, file);
  if (v >= 961) {
    WriteStrings(data.m_vReplaySaveLabel, file);
    WriteStrings(data.m_vReplayOrderLabel, file);
  }
  WriteRecordVector(data.m_vIniKey, file);
  nVersion = current;
  return file.Bytes();
}

// Reads a whole file image (version word first) as LoadFile does; false when it fails.
inline bool ReadImage(cSystemData& data, const Bytes& bytes) {
  std::int32_t version;
  std::memcpy(&version, bytes.data(), 4);
  nFileVersion = version;
  cRecordFile file = cRecordFile::Reader(bytes, 4);
  return data.ReadChecked(file);
}

}  // namespace system_data_fixture
