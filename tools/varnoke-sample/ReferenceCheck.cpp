/*
 * Finds out whether writing a record cuts any of its database references by writing it twice and
 * comparing the bytes. The first write runs under a host that reports unbounded databases, so
 * nothing is cut; the second runs under the project's real host. The project host is restored
 * before the second write, so it stays installed even when the check fails.
 */
#include "ReferenceCheck.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "stagedata/StageDataHost.h"

namespace sample {

namespace {

// The project as it is, but with databases that end nowhere.
class cUnboundedHost : public cStageDataHost {
 public:
  explicit cUnboundedHost(const cStageDataHost& project) : m_project(project) {}
  // Every database reports the int32 maximum as its size, so no reference can point past the end;
  // the other overrides pass straight through to the project.
  int DatabaseCount(eDatabase) const override { return std::numeric_limits<std::int32_t>::max(); }
  cVector<std::int32_t> SwordFrameDurations(int swordType) const override {
    return m_project.SwordFrameDurations(swordType);
  }
  bool KeepTestPlayFlows() const override { return m_project.KeepTestPlayFlows(); }

 private:
  const cStageDataHost& m_project;
};

}  // namespace

bool ReferencesHold(cRecord& record, const char* what) {
  const cStageDataHost& project = StageDataHost();
  const cUnboundedHost unbounded(project);
  SetStageDataHost(&unbounded);
  cRecordFile unboundedWrite = cRecordFile::Writer();
  record.Write(unboundedWrite);
  SetStageDataHost(&project);
  cRecordFile projectWrite = cRecordFile::Writer();
  record.Write(projectWrite);
  if (unboundedWrite.Bytes() == projectWrite.Bytes()) return true;
  std::fprintf(stderr, "varnoke-sample: %s refers to a database entry the sample does not have\n", what);
  return false;
}

}  // namespace sample
