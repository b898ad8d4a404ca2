#include "stagedata/StageDataHost.h"

namespace {

class cStandInHost : public cStageDataHost {
 public:
  int DatabaseCount(eDatabase) const override { return 3; }
  cVector<std::int32_t> SwordFrameDurations(int) const override { return {1}; }
  bool KeepTestPlayFlows() const override { return false; }
};

const cStandInHost standIn;
const cStageDataHost* installed = nullptr;

}  // namespace

const cStageDataHost& StageDataHost() { return installed ? *installed : standIn; }

void SetStageDataHost(const cStageDataHost* host) { installed = host; }

bool DatabaseIndexValid(eDatabase database, int index) {
  return index >= 0 && index < StageDataHost().DatabaseCount(database);
}
