#include "stagedata/StageDataHost.h"

#include <stdexcept>

namespace {

const cStageDataHost* installed = nullptr;

}  // namespace

const cStageDataHost& StageDataHost() {
  // Invented database sizes would pass or reset references at random: checking stage data
  // before the project is there is a mistake of the caller.
  if (!installed) throw std::logic_error("stage data checked before a stage data host was installed");
  return *installed;
}

void SetStageDataHost(const cStageDataHost* host) { installed = host; }

bool DatabaseIndexValid(eDatabase database, int index) {
  return index >= 0 && index < StageDataHost().DatabaseCount(database);
}
