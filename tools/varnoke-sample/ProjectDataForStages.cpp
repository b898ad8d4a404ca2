// Stages and the common palette are checked against the project's databases and system data
// when they are written, so those are loaded once they are written and before the stages are.
#include "SampleStep.h"
#include "project/ProjectStageDataHost.h"

namespace {

bool LoadWrittenProjectData(const SAMPLECONTEXT& context) {
  LoadProjectDataFolder(context.root / "default");
  return true;
}

const bool projectDataForStagesRegistered = RegisterSampleStep({35, "project data for the stages", LoadWrittenProjectData});

}  // namespace
