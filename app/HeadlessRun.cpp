#include "app/HeadlessRun.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/InitApplication.h"
#include "app/MainWindow.h"
#include "foundation/AppGlobals.h"
#include "foundation/DebugLog.h"
#include "foundation/FileIO.h"
#include "foundation/FatalError.h"
#include "foundation/Files.h"
#include "foundation/FullPath.h"
#include "foundation/Int32.h"
#include "foundation/Report.h"
#include "media/KeyConfig.h"
#include "media/gfx/GfxState.h"
#include "platform/BmpFile.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "platform/SoftDevice.h"
#include "platform/TextCodec.h"
#include "platform/Time.h"
#include "play/PlaySeed.h"
#include "play/PlayTrace.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "play/StageStart.h"
#include "project/Paths.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "stagedata/Stage.h"

namespace {

// Key names of the keys file; the buttons b1 ... b5 are looked up in the key configuration.
constexpr int kButtonKey = -1;
struct KEYNAME {
  const char* pszName;
  int nCode;  // a virtual-key code, or kButtonKey - button index
};
constexpr KEYNAME kKeyNames[] = {
    {"left", VK_LEFT},  {"right", VK_RIGHT}, {"up", VK_UP},         {"down", VK_DOWN},     {"space", VK_SPACE},
    {"f1", VK_F1},      {"f2", VK_F2},      {"f3", VK_F3},     {"b1", kButtonKey},    {"b2", kButtonKey - 1},
    {"b3", kButtonKey - 2}, {"b4", kButtonKey - 3}, {"b5", kButtonKey - 4},
};
constexpr int kFirstButtonBind = 4;

void HoldKeys(const std::vector<int>& keys) {
  ReleaseAllKeys();
  for (int key : keys) SetKeyHeld(key < 0 ? ButtonKey(kButtonKey - key) : key, true);
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// The phase the game scene is in, -1 when there is none.
int GamePhase() {
  if (smMain.m_nCurrentType != SCENE_GAME) return -1;
  const auto* scene = dynamic_cast<const cSceneGame*>(smMain.Scene(SCENE_GAME));
  return scene ? scene->Phase() : -1;
}

// The game scene comes next in that mode, as the title starts it, without rankings.
void EnterGameScene(int nPlayMode, int nEntryItem) {
  smMain.m_bRanking = 0;
  smMain.m_nPlayMode = nPlayMode;
  smMain.m_nEntryItem = nEntryItem;
  smMain.m_nCurrentType = SCENE_GAME;
  smMain.m_nPrevType = SCENE_TITLE;
}

// The stage as the start file of the project: its newest numbered file, played directly,
// without rankings. 0 after the message when it cannot be started.
int StartStage(const std::string& stage) {
  cString file;
  if (!FindNewestNumbered(file, Utf8ToSjis(stage).c_str(), strExt[EXT_STAGE].c_str())) {
    std::fprintf(stderr, "varnoke-run: no stage file %s\n", stage.c_str());
    return 0;
  }
  bTestPlay = 1;
  bStartFilePlay = 0;
  if (!StartStageFile(file.c_str(), 1)) {
    std::fprintf(stderr, "varnoke-run: the stage %s cannot be loaded\n", SjisToUtf8(file.c_str()).c_str());
    return 0;
  }
  EnterGameScene(PLAYMODE_FREE, ENTRY_FREE);
  return 1;
}

// A replay file played back as the replay list plays it, without rankings.
int StartReplay(const std::string& replay) {
  bTestPlay = 0;
  bStartFilePlay = 0;
  if (!StartReplayFile(Utf8ToSjis(replay).c_str())) {
    std::fprintf(stderr, "varnoke-run: the replay %s cannot be loaded\n", replay.c_str());
    return 0;
  }
  EnterGameScene(PLAYMODE_REPLAY, ENTRY_REPLAY);
  return 1;
}

// The replay of the run's last play, as an automatic save writes it; a play that had only just
// begun, with nothing recorded yet, gives way to the play before it.
int SaveRunReplay(const std::string& path) {
  const bool previous = rpNow.m_vDir.empty() && !rpPrev.m_vDir.empty();
  cReplay& replay = previous ? rpPrev : rpNow;
  cSaveData& snapshot = previous ? svReplayPrev : svReplayNow;
  if (replay.SaveFile(Utf8ToSjis(path).c_str(), stgPlay, stgInitial, snapshot)) return 1;
  std::fprintf(stderr, "varnoke-run: cannot write the replay %s\n", path.c_str());
  return 0;
}

// Takes the messages of the main window's queue; true when the game asked for the close.
bool PumpMessages() {
  bool closed = false;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_CLOSE || msg.message == WM_QUIT) {
      closed = true;
      continue;
    }
    DispatchMessage(&msg);
  }
  return closed;
}

// Every input poll is a frame, whether the game thread or a sub-loop runs it: the frame's keys
// are held before its poll and its trace line is written once: a sub-loop's frame at its
// present, a frame of the scene manager when it is over; a frame without either (one that
// started a sub-loop or the last one of a sub-loop) at the next poll or when the scene manager's
// frame is over; the dump of the back buffer goes with its frame's line. A sub-loop still running
// at the end of the run is closed as the main window closes it.
class cRunObserver : public cFrameObserver {
 public:
  cRunObserver(const HEADLESSRUN& run, const std::vector<KEYSCRIPTLINE>& keys, std::FILE* trace)
      : m_nFrames(run.nFrames), m_run(run), m_keys(keys), m_trace(trace) {}

  void BeforePoll() override {
    WriteLine();
    ++m_nFrame;
    m_nBefore = GamePhase();
    m_nLoop = smMain.m_nLoop;
    while (m_nNextKeys < m_keys.size() && m_keys[m_nNextKeys].nFrame <= m_nFrame) HoldKeys(m_keys[m_nNextKeys++].vKeys);
    if (m_nFrame > m_nFrames && m_nLoop != FRAMELOOP_GAME) {
      if (cGameSceneLink* game = smMain.GameScene()) game->Abort();
      PostThreadMessage(GetCurrentThreadId(), WM_QUIT, 0, 0);
    }
  }
  void AfterPresent() override {
    if (smMain.m_nLoop != FRAMELOOP_GAME) WriteLine();
  }
  // The line of the last frame when it is still due.
  void WriteLine() {
    if (m_nWritten == m_nFrame || m_nFrame > m_nFrames) return;
    m_nWritten = m_nFrame;
    const int ran = smMain.m_nCurrentType == SCENE_GAME || m_nBefore >= 0 ? std::max(m_nBefore, 0) : -1;
    const auto* scene = dynamic_cast<const cSceneGame*>(smMain.Scene(SCENE_GAME));
    std::fprintf(m_trace, "%s\n", TraceLine(m_nFrame, ran, scene, m_nLoop, m_run.bTraceAll).c_str());
    if (m_nFrame == m_run.nDumpFrame && !DumpBackBuffer(m_run.strDumpFile))
      std::fprintf(stderr, "varnoke-run: cannot write %s\n", m_run.strDumpFile.c_str());
  }
  int Frames() const { return std::min(m_nFrame, m_nFrames); }
  bool Done() const { return m_nFrame >= m_nFrames; }

 private:
  int m_nFrames;
  const HEADLESSRUN& m_run;
  const std::vector<KEYSCRIPTLINE>& m_keys;
  std::FILE* m_trace;
  std::size_t m_nNextKeys = 0;
  int m_nFrame = 0;
  int m_nWritten = 0;
  int m_nBefore = -1;
  int m_nLoop = FRAMELOOP_GAME;
};

// The frames of the scene manager until the run's frames are done or the game asks to close;
// the number run.
int RunFrames(const HEADLESSRUN& run, const std::vector<KEYSCRIPTLINE>& keys, std::FILE* trace) {
  cRunObserver observer(run, keys, trace);
  smMain.m_pObserver = &observer;
  while (!observer.Done()) {
    const int ran = smMain.Frame();
    observer.WriteLine();
    if (!ran || PumpMessages() || bFatalError) break;
  }
  smMain.m_pObserver = nullptr;
  return observer.Frames();
}

}  // namespace

int ButtonKey(int n) {
  const KEYBIND& bind = kcKeyConfig.aBind[kFirstButtonBind + n];
  if (kcKeyConfig.bEnabled && bind.nSource == kKeySourceKeyboard) return bind.wCode;
  KEYCONFIG defaults{};
  DefaultKeyConfig(defaults);
  return defaults.aBind[kFirstButtonBind + n].wCode;
}

std::optional<HEADLESSRUN> ParseRunCommandLine(const std::vector<std::string>& args, std::string& error) {
  HEADLESSRUN run;
  std::vector<std::string> positional;
  // An option in a value's place means the value was left out: it is not taken as a file name.
  auto isOption = [](const std::string& text) { return text.starts_with("--"); };
  auto value = [&](std::size_t& i, const char* option) -> const std::string* {
    if (i + 1 >= args.size() || isOption(args[i + 1])) {
      error = std::string(option) + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  auto number = [&](const std::string& text, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && errno == 0 && out >= lo && out <= hi;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    long long n = 0;
    if (arg == "--help" || arg == "-h") {
      run.bHelp = true;
      return run;
    } else if (arg == "--frames") {
      const std::string* v = value(i, "--frames");
      if (!v) return std::nullopt;
      if (!number(*v, 0, 100000000, n)) {
        error = "--frames needs a number of frames";
        return std::nullopt;
      }
      run.nFrames = static_cast<int>(n);
    } else if (arg == "--seed") {
      const std::string* v = value(i, "--seed");
      if (!v) return std::nullopt;
      if (!number(*v, INT32_MIN, UINT32_MAX, n)) {
        error = "--seed needs a 32-bit number";
        return std::nullopt;
      }
      run.nSeed = WrapToInt(n);
    } else if (arg == "--dump") {
      const std::string* frame = value(i, "--dump");
      if (!frame) return std::nullopt;
      if (!number(*frame, 1, 100000000, n) || i + 1 >= args.size() || isOption(args[i + 1])) {
        error = "--dump needs a frame number and a file";
        return std::nullopt;
      }
      run.nDumpFrame = static_cast<int>(n);
      run.strDumpFile = args[++i];
    } else if (arg == "--trace-all") {
      run.bTraceAll = true;
    } else if (arg == "--keys" || arg == "--trace" || arg == "--replay" || arg == "--save-replay") {
      const std::string* v = value(i, arg.c_str());
      if (!v) return std::nullopt;
      std::string& target = arg == "--keys"     ? run.strKeysFile
                            : arg == "--trace"  ? run.strTraceFile
                            : arg == "--replay" ? run.strReplayFile
                                                : run.strSaveReplayFile;
      target = *v;
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  // A replay brings its own stage.
  const std::size_t wanted = run.strReplayFile.empty() ? 2 : 1;
  if (positional.size() != wanted) {
    error = wanted == 2 ? "a project folder and a stage file are needed" : "a project folder and no stage file are needed";
    return std::nullopt;
  }
  run.strProjectDir = positional[0];
  if (wanted == 2) run.strStageFile = positional[1];
  return run;
}

const char* RunUsage() {
  return "usage: varnoke-run PROJECT_DIR STAGE_FILE [--frames N] [--keys FILE] [--seed S] [--trace FILE]"
         " [--trace-all] [--save-replay FILE] [--dump FRAME FILE]\n"
         "       varnoke-run PROJECT_DIR --replay FILE [--frames N] [--trace FILE] [--trace-all]"
         " [--save-replay FILE] [--dump FRAME FILE]\n";
}

std::optional<std::vector<KEYSCRIPTLINE>> ParseKeyScript(const std::string& text, std::string& error) {
  std::vector<KEYSCRIPTLINE> lines;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word[0] == '#') continue;
    KEYSCRIPTLINE entry;
    char* end = nullptr;
    entry.nFrame = static_cast<int>(std::strtol(word.c_str(), &end, 10));
    if (*end != '\0' || entry.nFrame < 1 || (!lines.empty() && entry.nFrame < lines.back().nFrame)) {
      error = "line " + std::to_string(number) + ": a frame number from 1 on, in order";
      return std::nullopt;
    }
    while (words >> word) {
      std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
      const auto key = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                    [&](const KEYNAME& k) { return word == k.pszName; });
      if (key == std::end(kKeyNames)) {
        error = "line " + std::to_string(number) + ": unknown key " + word;
        return std::nullopt;
      }
      entry.vKeys.push_back(key->nCode);
    }
    lines.push_back(entry);
  }
  return lines;
}

bool DumpBackBuffer(const std::string& path) {
  const cSoftSurface* surface = sdBackBuffer.Surface();
  if (!surface) return false;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface->Width()) * surface->Height());
  SurfaceToXrgb(*surface, lpDD ? lpDD->Palette().data() : nullptr, pixels.data());
  return WriteFileAtomic(path, EncodeBmp24(surface->Width(), surface->Height(), pixels));
}

int RunHeadless(const HEADLESSRUN& run) {
  std::vector<KEYSCRIPTLINE> keys;
  if (!run.strKeysFile.empty()) {
    std::string text, error;
    if (!ReadFile(run.strKeysFile, text)) {
      std::fprintf(stderr, "varnoke-run: cannot read the keys file %s\n", run.strKeysFile.c_str());
      return 2;
    }
    auto parsed = ParseKeyScript(text, error);
    if (!parsed) {
      std::fprintf(stderr, "varnoke-run: %s: %s\n", run.strKeysFile.c_str(), error.c_str());
      return 2;
    }
    keys = std::move(*parsed);
  }
  std::FILE* trace = stdout;
  if (!run.strTraceFile.empty()) {
    trace = std::fopen(run.strTraceFile.c_str(), "w");
    if (!trace) {
      std::fprintf(stderr, "varnoke-run: cannot write %s\n", run.strTraceFile.c_str());
      return 1;
    }
  }
  // No display and no sound device; paths named here stay valid in the project folder.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto absolute = [](const std::string& path) {
    return path.empty() ? path : std::filesystem::absolute(path).lexically_normal().string();
  };
  const std::string stage = absolute(run.strStageFile);
  const std::string replay = absolute(run.strReplayFile);
  const std::string saveReplay = absolute(run.strSaveReplayFile);
  // The picture is named from the folder the runner was started in.
  HEADLESSRUN frames = run;
  frames.strDumpFile = absolute(run.strDumpFile);
  if (::chdir(run.strProjectDir.c_str()) != 0) {
    const int error = errno;
    std::fprintf(stderr, "varnoke-run: cannot open the project folder %s: %s\n", absolute(run.strProjectDir).c_str(),
                 std::strerror(error));
    if (trace != stdout) std::fclose(trace);
    return 1;
  }
  DebugLogInit(0, "EC_Game.txt");
  char reportPath[kMaxPath] = "Report_Game.txt";
  MakeAbsolutePath(reportPath);
  ReportInit(reportPath);
  bEditorLaunch = 0;
  SetFixedPlaySeed(run.nSeed);
  smMain.m_bUnpaced = 1;

  int exitCode = 1;
  const HWND hWnd = CreateMainWindow();
  if (hWnd && InitApplication(SW_HIDE) && (replay.empty() ? StartStage(stage) : StartReplay(replay))) {
    const DWORD start = timeGetTime();
    const int ran = RunFrames(frames, keys, trace);
    const double seconds = (timeGetTime() - start) / 1000.0;
    std::fprintf(stderr, "varnoke-run: %d frames, %.0f frames per second\n", ran, seconds > 0 ? ran / seconds : 0.0);
    exitCode = bFatalError ? 1 : 0;
    if (!saveReplay.empty() && !SaveRunReplay(saveReplay)) exitCode = 1;
  }
  ReleaseAllKeys();
  ShutdownApplication();
  if (hWnd) CloseMainWindow(hWnd);
  if (trace != stdout) std::fclose(trace);
  return exitCode;
}
