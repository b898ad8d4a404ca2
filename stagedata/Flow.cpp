/*
 * Reads and writes a flow: its registered fields, then its conditions, key conditions and
 * commands, in that order. Read fails the file beyond sixteen nesting levels, renumbers the
 * trigger of older files, clears the name and validates the commands. RemoveTestPlayFlows drops
 * test-play flows unless launched from the editor or the host keeps them.
 */
#include "stagedata/Flow.h"

#include <algorithm>

#include "foundation/AppGlobals.h"
#include "stagedata/ByteValue.h"
#include "stagedata/StageDataHost.h"

namespace {

// Flows nest inside commands, which nest inside flows. The editor nests them two deep; a file
// nested far deeper is damaged and would only exhaust the stack.
constexpr int kMaxFlowNesting = 16;
// The count is per thread, so reads on other threads do not add to this depth.
thread_local int nFlowNesting = 0;

class cNestingGuard {
 public:
  cNestingGuard() { ++nFlowNesting; }
  // The destructor undoes the count on every exit from Read, including the early failure return.
  ~cNestingGuard() { --nFlowNesting; }
  cNestingGuard(const cNestingGuard&) = delete;
  cNestingGuard& operator=(const cNestingGuard&) = delete;
  bool TooDeep() const { return nFlowNesting > kMaxFlowNesting; }
};

void ShiftTrigger(std::uint8_t& trigger, int from, int by) {
  if (SignedByte(trigger) >= from) trigger = static_cast<std::uint8_t>(trigger + by);
}

}  // namespace

cFlow::cFlow() { DefineFields(nVersion); }

void cFlow::DefineFields(std::int32_t version) {
  ClearFields();
  AddField8(&m_byID);
  AddField8(&m_byFlagGroup);
  AddField8(&m_byTestPlayOnly);
  AddField8(&m_byCondMode);
  AddField8(&m_byOnce);
  AddField8(&m_byTrigger);
  if (VersionAtLeast(version, 762)) AddField8(&m_byStorePartner);
  if (VersionAtLeast(version, 767)) AddField8(&m_byPartnerSlot);
  AddField8(&m_byKeyStep);
  AddField8(&m_byKeyRepeat);
  if (VersionAtLeast(version, 676)) AddString(&m_strName);
}

void cFlow::Read(cRecordFile& file) {
  const cNestingGuard guard;
  // The guard counts before this test, so the seventeenth nested flow is the first one refused.
  if (guard.TooDeep()) {
    file.Fail();
    return;
  }
  cRecord::Read(file);
  ReadRecordVector(m_vCondition, file);
  ReadRecordVector(m_vKeyCondition, file);
  ReadRecordVector(m_vCommand, file);

  // The trigger list grew over the versions; each step renumbers what the one before left.
  const auto below = [](std::uint32_t threshold) { return !VersionAtLeast(nFileVersion, threshold); };
  if (below(kFormatVersion)) {
    // Example: a trigger 11 in a file below 132 becomes 12, then 14 at 164, then 15 and 16 from
    // the shifts at 2 and 4 below 900.
    if (below(132)) ShiftTrigger(m_byTrigger, 11, 1);
    // This test sees the trigger as already renumbered at 132.
    if (below(163) && m_byTrigger != 0) m_byFlagGroup = 0;
    if (below(164)) ShiftTrigger(m_byTrigger, 5, 2);
    if (below(762)) ShiftTrigger(m_byTrigger, 18, 3);
    if (below(900)) {
      ShiftTrigger(m_byTrigger, 2, 1);
      ShiftTrigger(m_byTrigger, 4, 1);
      ShiftTrigger(m_byTrigger, 21, 1);
      ShiftTrigger(m_byTrigger, 23, 1);
    }
  }
  // The name read from files of version 676 and later is cleared on every read, so a loaded flow
  // has no name.
  m_strName.clear();
  Validate();
}

void cFlow::Write(cRecordFile& file) {
  Validate();
  cRecord::Write(file);
  WriteRecordVector(m_vCondition, file);
  WriteRecordVector(m_vKeyCondition, file);
  WriteRecordVector(m_vCommand, file);
}

void cFlow::Validate() {
  for (cFlowCommand& command : m_vCommand) command.Validate();
}

void cFlow::ValidateRefs() {
  for (cFlowCommand& command : m_vCommand) command.ValidateRefs();
}

bool cFlow::IsEmpty() const {
  return m_byID == 0 && m_byFlagGroup == 0 && m_byTrigger == 0 && m_vCondition.empty() && m_vKeyCondition.empty() &&
         m_vCommand.empty();
}

void RemoveTestPlayFlows(cVector<cFlow>& flows) {
  if (bEditorLaunch || StageDataHost().KeepTestPlayFlows()) return;
  std::erase_if(flows, [](const cFlow& flow) { return flow.m_byTestPlayOnly != 0; });
}
