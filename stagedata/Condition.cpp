/*
 * Describes one condition's file layout for each version and, when an older file is read,
 * renumbers its fields to their present meaning. DefineFields chooses which fields exist for a
 * version. Read loads them through cRecord, then Repair applies its steps in version order, and
 * each step assumes the earlier ones have already run.
 */
#include "stagedata/Condition.h"

#include "stagedata/ByteValue.h"

cCondition::cCondition() { DefineFields(nVersion); }

void cCondition::DefineFields(std::int32_t version) {
  ClearFields();
  AddField8(&m_byKind);
  AddField32(&m_nValue);
  if (VersionAtLeast(version, 110)) {
    AddField32(&m_nRandomLow);
    AddField32(&m_nRandomHigh);
    AddField8(&m_byLeftSubject);
    AddField8(&m_byLeftStatus);
    AddField8(&m_byLeftSource);
    AddField8(&m_byLeftVarKind);
    AddField16(&m_nVarNumber);
    if (VersionAtLeast(version, 973)) AddField8(&m_byLeftFlowVar);
    AddField8(&m_byRightSource);
    AddField8(&m_byRightSubject);
    AddField8(&m_byRightStatus);
    AddField8(&m_byRightVarKind);
    AddField16(&m_nRightVarNumber);
    if (VersionAtLeast(version, 970)) AddField8(&m_byRightFlowVar);
  } else {
    AddField16(&m_anOldWords[0]);
    AddField16(&m_anOldWords[1]);
  }
  AddField8(&m_byOperator);
  if (VersionAtLeast(version, 43)) AddField8(&m_byPercent);
  if (VersionAtLeast(version, 883)) {
    AddField8(&m_byLeftCoord);
    AddField8(&m_byRightCoord);
  }
  if (VersionAtLeast(version, 893)) {
    AddField8(&m_byLeftCoordY);
    AddField8(&m_byRightCoordY);
  }
  AddField8(&m_byDistanceArea);
}

void cCondition::Read(cRecordFile& file) {
  cRecord::Read(file);
  // Repair runs only for files older than the current format. Fields absent at the file's version
  // keep their prior value, which is 0 for a new condition.
  if (!VersionAtLeast(nFileVersion, kFormatVersion)) Repair(nFileVersion);
}

namespace {

// A value at or above the place where choices were inserted moves up by the number inserted.
void ShiftValue(std::uint8_t& value, int from, int by) {
  // Example: a value 6 with from 5 and by 2 becomes 8, while a value 4 stays 4.
  if (SignedByte(value) >= from) value = static_cast<std::uint8_t>(value + by);
}

}  // namespace

// Each step brings the fields to the meaning they took at the version named.
void cCondition::Repair(std::int32_t version) {
  const auto below = [version](std::uint32_t threshold) { return !VersionAtLeast(version, threshold); };
  // Two kinds were inserted at 5 before 160, so an old kind 5 becomes 7, the distance kind, which
  // the later steps test.
  if (below(160)) ShiftValue(m_byKind, 5, 2);
  const auto is = [this](eConditionKind k) { return SignedByte(m_byKind) == k; };

  if (below(161) && is(COND_STATUS3) && SignedByte(m_byLeftStatus) == 2) m_byOperator ^= 1;
  // The steps at 168 and 203 run in that order, and a file below 168 passes both. For example, a
  // left status row 10 with source 0 and a subject other than 2 becomes 11 and then 12.
  for (const auto& [threshold, fromRow] : {std::pair{168u, 10}, std::pair{203u, 5}}) {
    if (!below(threshold) || !is(COND_STATUS)) continue;
    if (m_byLeftSource == 0 && SignedByte(m_byLeftSubject) != 2) ShiftValue(m_byLeftStatus, fromRow, 1);
    if (SignedByte(m_byRightSource) == 2 && SignedByte(m_byRightSubject) != 2)
      ShiftValue(m_byRightStatus, fromRow, 1);
  }
  if (below(210) && is(COND_STATUS2) && SignedByte(m_byLeftSubject) != 2) ShiftValue(m_byLeftStatus, 6, 1);
  if (below(657) && is(COND_DISTANCE)) m_byLeftSubject = 0;
  if (below(745) && is(COND_DISTANCE)) m_byLeftSource = 0;
  if (below(746) && is(COND_DISTANCE)) m_byRightSource = m_byRightSubject = 1;
  // Three subjects were inserted at 2, so subject 2 becomes 5. This is why the step at 883 tests
  // for subject 5 where the earlier steps tested for 2.
  if (below(767) && (is(COND_STATUS) || is(COND_STATUS2))) {
    ShiftValue(m_byLeftSubject, 2, 3);
    ShiftValue(m_byRightSubject, 2, 3);
  }
  if (below(883) && is(COND_STATUS)) {
    m_byLeftCoord = m_byRightCoord = 0;
    if (m_byLeftSource == 0 && SignedByte(m_byLeftSubject) != 5) ShiftValue(m_byLeftStatus, 6, 2);
    if (SignedByte(m_byRightSource) == 2 && SignedByte(m_byRightSubject) != 5) ShiftValue(m_byRightStatus, 6, 2);
  }
  if (below(892) && is(COND_STATUS)) m_byLeftCoordY = m_byRightCoordY = 0;
  // The setting is raised by one for these sources, and the step at 985 then lifts any 0 that
  // remains to 1.
  if (below(984) && is(COND_STATUS)) {
    if (SignedByte(m_byLeftSource) == 2) ++m_byLeftFlowVar;
    if (SignedByte(m_byRightSource) == 4) ++m_byRightFlowVar;
  }
  if (below(985) && is(COND_STATUS)) {
    if (m_byLeftFlowVar == 0) m_byLeftFlowVar = 1;
    if (m_byRightFlowVar == 0) m_byRightFlowVar = 1;
  }
}
