#pragma once
// One step of writing the sample game project. Steps register themselves from their own source
// files and run in the order of their numbers.
#include <filesystem>
#include <functional>
#include <string>

struct SAMPLECONTEXT {
  std::filesystem::path root;  // the project folder being written
  // The variant whose title menu is drawn as text and has no "つづきから".
  bool bTextMenu = false;
};

struct SAMPLESTEP {
  int nOrder;
  std::string strName;
  // False, with a message on standard error, when the step failed.
  std::function<bool(const SAMPLECONTEXT&)> run;
};

bool RegisterSampleStep(SAMPLESTEP step);
// Runs every step in order; false at the first that fails.
bool RunSampleSteps(const SAMPLECONTEXT& context);
