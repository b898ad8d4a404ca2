/*
 * Keeps a list of registered steps and runs them sorted by nOrder, stopping at the first failure.
 * Steps with equal numbers keep their registration order because the sort is stable.
 */
#include "SampleStep.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A function-local static exists before the first registration from any file's static initializer.
std::vector<SAMPLESTEP>& Steps() {
  static std::vector<SAMPLESTEP> steps;
  return steps;
}

}  // namespace

bool RegisterSampleStep(SAMPLESTEP step) {
  Steps().push_back(std::move(step));
  return true;
}

bool RunSampleSteps(const SAMPLECONTEXT& context) {
  std::vector<SAMPLESTEP> steps = Steps();
  std::stable_sort(steps.begin(), steps.end(),
                   [](const SAMPLESTEP& a, const SAMPLESTEP& b) { return a.nOrder < b.nOrder; });
  for (const SAMPLESTEP& step : steps) {
    if (!step.run(context)) {
      std::fprintf(stderr, "varnoke-sample: step \"%s\" failed\n", step.strName.c_str());
      return false;
    }
  }
  return true;
}
