#pragma once
// The headless runner: start-up, then one stage played as a start file without a display,
// sound or pacing, with scripted keys and a fixed seed, writing one JSON line per frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HEADLESSRUN {
  std::string strProjectDir;  // UTF-8
  std::string strStageFile;   // UTF-8; relative to the folder the runner was started in
  int nFrames = 600;
  std::string strKeysFile;  // empty: no key is ever held
  std::int32_t nSeed = 1;
  std::string strTraceFile;  // empty: standard output
};

// From frame nFrame on exactly these virtual-key codes are held, until the next entry.
struct KEYSCRIPTLINE {
  int nFrame = 0;
  std::vector<int> vKeys;
};

std::optional<HEADLESSRUN> ParseRunCommandLine(const std::vector<std::string>& args, std::string& error);
const char* RunUsage();
// Lines "FRAME KEY..." with the keys left right up down, b1 ... b5 (as the key configuration
// maps the buttons), space f1 f2 f3; blank lines and lines starting with '#' are skipped.
std::optional<std::vector<KEYSCRIPTLINE>> ParseKeyScript(const std::string& text, std::string& error);
// The run; the process exit code: 0 after the frames or a close the game asked for, 1 when the
// project or the stage cannot be loaded, 2 for a bad keys file.
int RunHeadless(const HEADLESSRUN& run);
