#pragma once
// The headless runner: start-up, then one stage played as a start file (or a replay file played
// back) without a display, sound or pacing, with scripted keys and a fixed seed, writing one
// JSON line per frame; at the end the run's replay may be written.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HEADLESSRUN {
  std::string strProjectDir;  // UTF-8
  std::string strStageFile;   // UTF-8; relative to the folder the runner was started in
  std::string strReplayFile;  // UTF-8; a replay played back instead of the stage
  std::string strSaveReplayFile;  // UTF-8; where the replay of the run is written at its end
  int nFrames = 600;
  std::string strKeysFile;  // empty: no key is ever held
  std::int32_t nSeed = 1;
  std::string strTraceFile;  // empty: standard output
  bool bTraceAll = false;     // each line adds every object and the presentation objects
  int nDumpFrame = 0;         // 0: no picture is written
  std::string strDumpFile;    // the back buffer after that frame, as a 24-bit bitmap
  bool bHelp = false;         // only the usage is asked for
};

// From frame nFrame on exactly these virtual-key codes are held, until the next entry.
struct KEYSCRIPTLINE {
  int nFrame = 0;
  std::vector<int> vKeys;
};

// The keyboard key of game button n (0-4): the configured key when the configuration binds it
// to the keyboard, else the default key.
int ButtonKey(int n);

std::optional<HEADLESSRUN> ParseRunCommandLine(const std::vector<std::string>& args, std::string& error);
const char* RunUsage();
// Lines "FRAME KEY..." with the keys left right up down, b1 ... b5 (as the key configuration
// maps the buttons), space f1 f2 f3; blank lines and lines starting with '#' are skipped.
std::optional<std::vector<KEYSCRIPTLINE>> ParseKeyScript(const std::string& text, std::string& error);
// The back buffer as a 24-bit bitmap file; false when there is none or the file cannot be written.
bool DumpBackBuffer(const std::string& path);
// The run; the process exit code: 0 after the frames or a close the game asked for, 1 when the
// project, the stage or the replay cannot be loaded or the replay cannot be written, 2 for a
// bad keys file.
int RunHeadless(const HEADLESSRUN& run);
