// The replay saves of the game scene: the automatic save at the end of a play (its refusals, the
// user's option, the free space, once a play) and the F1/F2 keys (the refusal sound and its
// quiet calls, "Replay_On" 2, the dialog requests).
#include "play/ReplaySave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "PlayFixture.h"
#include "flow/StageCommands.h"
#include "foundation/AppGlobals.h"
#include "foundation/Report.h"
#include "media/Sound.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "play/SceneMgr.h"
#include "play/UiRequests.h"
#include "project/OptionData.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "project/SystemIni.h"
#include "stagedata/CmdTable.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

constexpr std::int32_t kEnoughSpace = kReplaySaveFreeBytes;

class ReplaySaveTest : public play_fixture::cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    // The main window: sounds, and the replay-save dialog, which closes at once.
    m_hWindow = CreateMessageWindow([this](HWND, UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
      if (msg == WM_PLAYSE) m_vSounds.push_back(static_cast<int>(wParam));
      if (msg == WM_REQ_REPLAY_SAVE) {
        m_vDialogs.push_back(static_cast<int>(wParam));
        bReplaySaveDone = 1;
      }
      return 0;
    });
    hWndMain = m_hWindow;
    Defaults();
  }
  // A free play of a stage that allows saving, the option "always", five frames recorded.
  void Defaults() {
    fs::remove_all(m_dir.Path() / "user_data" / "rpl4");
    fs::create_directories(m_dir.Path() / "user_data" / "rpl4");
    m_vSounds.clear();
    m_vDialogs.clear();
    smMain.m_nEntryItem = ENTRY_FREE;
    bStartFilePlay = bEditorLaunch = bTestPlay = 0;
    sysProject.m_bReplayOn = sysProject.m_bReplayKeys = 1;
    sysProject.m_bFileDialogs = 0;
    iniSystem.Replay[REPLAYINI_ON] = REPLAYINIKEY{0, 0};
    optUser.m_nReplayAutoSave = 2;
    stgPlay.m_bReplaySave = 1;
    stgInitial.CopyHeader(stgPlay);
    strPlayStage = "data\\stg4\\Forest.stg4_001";
    rpNow.Reset();
    rpPrev.Reset();
    Record(rpNow, 5);
    BeginReplayPlay();
    ReleaseAllKeys();
    QuietKeys();
  }
  void TearDown() override {
    ReleaseAllKeys();
    hWndMain = m_hWnd;
    DestroyMessageWindow(m_hWindow);
    rpNow.Reset();
    rpPrev.Reset();
    optUser = cOptionData();
    iniSystem.Replay[REPLAYINI_ON] = REPLAYINIKEY{0, 0};
    smMain.m_nEntryItem = ENTRY_FREE;
    cPlayTest::TearDown();
  }

  // The stage with a hero, set up: a new play.
  void SetUpStage() {
    stgPlay.m_vChara.push_back(play_fixture::NpcParam());
    stgPlay.m_vChara.back().m_byControl = CONTROL_PLAYER;
    stgInitial.CopyHeader(stgPlay);
    prmHero = stgPlay.m_vChara.back();
    Scene().SetupStage(0, 0);
  }
  static void Record(cReplay& replay, int nFrames) {
    const std::int16_t words[2] = {2, 1};
    for (int i = 0; i < nFrames; ++i) replay.RecordFrame(words);
  }
  // Calls without a key until a refused key would sound again.
  static void QuietKeys() {
    for (int i = 0; i < 60; ++i) CheckReplaySaveKeys();
  }
  int SavedFiles() const {
    const auto files = fs::directory_iterator(m_dir.Path() / "user_data" / "rpl4");
    return static_cast<int>(std::distance(fs::begin(files), fs::end(files)));
  }
  int Sounds(int n) const { return static_cast<int>(std::count(m_vSounds.begin(), m_vSounds.end(), n)); }

  cTempDir m_dir;
  cScopedCurrentDir m_cwd{m_dir.Path()};
  HWND m_hWindow = nullptr;
  std::vector<int> m_vDialogs;
};

// Every condition that keeps a play from the automatic save, each alone.
TEST_F(ReplaySaveTest, AutomaticSaveRefusals) {
  struct CASE {
    const char* pszName;
    std::function<void()> change;
  };
  const CASE cases[] = {
      {"replay played back", [] { smMain.m_nEntryItem = ENTRY_REPLAY; }},
      {"no recording", [] { sysProject.m_bReplayOn = 0; }},
      {"start file", [] { bStartFilePlay = 1; }},
      {"editor", [] { bEditorLaunch = 1; }},
      {"stage forbids", [] { stgPlay.m_bReplaySave = 0; }},
      {"stage forbids, Replay_On 1", [] { stgPlay.m_bReplaySave = 0, iniSystem.Replay[REPLAYINI_ON] = {1, 1}; }},
      {"option never", [] { optUser.m_nReplayAutoSave = 0; }},
      {"option cleared only, not cleared", [] { optUser.m_nReplayAutoSave = 1; }},
      {"nothing recorded", [] { rpNow.Reset(); }},
  };
  for (const CASE& c : cases) {
    Defaults();
    c.change();
    EXPECT_EQ(AutoSaveReplayWithFreeSpace(kEnoughSpace), 0) << c.pszName;
    EXPECT_EQ(SavedFiles(), 0) << c.pszName;
  }
}

// Options 1 and 2 against cleared plays and game overs; "Replay_On" 2 overrides a stage that
// forbids saving. The file is the replay of this play under its name.
TEST_F(ReplaySaveTest, AutomaticSaveByOptionAndClearedFlag) {
  struct CASE {
    std::int32_t nOption, bCleared, bStageAllows, nReplayOn;
    const char* pszEnd;  // the end of the file name; empty: nothing saved
  };
  const CASE cases[] = {
      {1, 1, 1, -1, "_CLEAR_.rpl4_991"}, {1, 0, 1, -1, ""},
      {2, 1, 1, -1, "_CLEAR_.rpl4_991"}, {2, 0, 1, -1, "Forest.rpl4_991"},
      {2, 0, 0, 2, "Forest.rpl4_991"},   {0, 1, 1, -1, ""},
  };
  for (const CASE& c : cases) {
    Defaults();
    optUser.m_nReplayAutoSave = c.nOption;
    rpNow.m_bCleared = c.bCleared;
    stgPlay.m_bReplaySave = c.bStageAllows;
    if (c.nReplayOn >= 0) iniSystem.Replay[REPLAYINI_ON] = {1, c.nReplayOn};
    const bool saves = *c.pszEnd != '\0';
    EXPECT_EQ(AutoSaveReplayWithFreeSpace(kEnoughSpace), saves ? 1 : 0) << c.nOption << c.bCleared;
    ASSERT_EQ(SavedFiles(), saves ? 1 : 0);
    if (saves) {
      const fs::path file = fs::directory_iterator(m_dir.Path() / "user_data" / "rpl4")->path();
      const std::string name = file.filename().string();
      EXPECT_TRUE(name.ends_with(c.pszEnd)) << name;
      cReplay read;
      cStage stage, header;
      cSaveData save;
      ASSERT_EQ(read.LoadFile(("user_data\\rpl4\\" + name).c_str(), stage, header, save), 1);
      EXPECT_EQ(read.m_vDirRun, cVector<std::int32_t>{5});
      EXPECT_EQ(read.m_bCleared, c.bCleared);
    }
  }
}

// Only the stage-clear command that ended this stage marks its replay cleared. The first stage
// of a play ends by a command that asks for it and is saved as "_CLEAR_"; the next stage of the
// same play, cleared another way (a goal item, a chara's death), is saved without the mark.
TEST_F(ReplaySaveTest, ALaterStageClearedAnotherWayIsNotSavedAsCleared) {
  optUser.m_nReplayAutoSave = 2;
  SetUpStage();
  Record(rpNow, 3);
  cFlowCommand clear;
  clear.m_byType = CMD_STAGE_CLEAR;
  clear.m_vParam.assign(FindCmdInfo(CMDSET_CHARA, CMD_STAGE_CLEAR)->nParamCount, 0);
  clear.m_vParam[0] = 3;   // nothing follows
  clear.m_vParam[10] = 1;  // the replay is marked cleared
  ASSERT_EQ(ExecStageClear(Scene().PlayerHero(), &clear), END_CLEAR);
  Scene().BeginStageClear();
  EXPECT_EQ(rpNow.m_bCleared, 1);
  ASSERT_EQ(AutoSaveReplayWithFreeSpace(kEnoughSpace), 1);
  SetUpStage();
  Record(rpNow, 3);
  Scene().BeginStageClear();
  EXPECT_EQ(rpNow.m_bCleared, 0);
  ASSERT_EQ(AutoSaveReplayWithFreeSpace(kEnoughSpace), 1);
  std::vector<std::string> names;
  for (const fs::directory_entry& file : fs::directory_iterator(m_dir.Path() / "user_data" / "rpl4"))
    names.push_back(file.path().filename().string());
  ASSERT_EQ(names.size(), 2u);
  const auto cleared = [](const std::string& name) { return name.ends_with("_CLEAR_.rpl4_991"); };
  EXPECT_EQ(std::count_if(names.begin(), names.end(), cleared), 1) << names[0] << " " << names[1];
}

// Too little free space: the message in the error box and the report, no file, and the play
// counts as saved. At exactly the limit the file is written.
TEST_F(ReplaySaveTest, AutomaticSaveNeedsFreeSpace) {
  ASSERT_EQ(ReportInit("Report_Game.txt"), 1);
  cBoxRecorder boxes;
  EXPECT_EQ(AutoSaveReplayWithFreeSpace(kReplaySaveFreeBytes - 1), 0);
  EXPECT_EQ(SavedFiles(), 0);
  const std::string message = Sjis(u8"リプレイファイルの保存に失敗しました...ストレージを100MB以上空けてください。");
  EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{message});
  EXPECT_NE(ReadText(m_dir.Path() / "Report_Game.txt").find(Utf8(u8"ストレージを100MB以上空けてください。")),
            std::string::npos);
  EXPECT_EQ(AutoSaveReplayWithFreeSpace(kEnoughSpace), 0);
  BeginReplayPlay();
  EXPECT_EQ(AutoSaveReplayWithFreeSpace(kEnoughSpace), 1);
  EXPECT_EQ(bFatalError, 0);
}

// Several ends of one play save once; the next play (a stage set-up) saves again, beside the
// first file.
TEST_F(ReplaySaveTest, AutomaticSaveOncePerPlay) {
  EXPECT_EQ(AutoSaveReplayWithFreeSpace(kEnoughSpace), 1);
  EXPECT_EQ(AutoSaveReplayWithFreeSpace(kEnoughSpace), 0);
  EXPECT_EQ(SavedFiles(), 1);
  SetUpStage();
  Record(rpNow, 3);
  EXPECT_EQ(AutoSaveReplayWithFreeSpace(kEnoughSpace), 1);
  EXPECT_EQ(SavedFiles(), 2);
}

// F1 saves this play, F2 the play before, each through the replay-save dialog of the main
// window with its target.
TEST_F(ReplaySaveTest, SaveKeysAskForTheDialog) {
  Record(rpPrev, 2);
  SetKeyHeld(VK_F1, true);
  EXPECT_EQ(CheckReplaySaveKeys(), 1);
  SetKeyHeld(VK_F1, false);
  SetKeyHeld(VK_F2, true);
  EXPECT_EQ(CheckReplaySaveKeys(), 1);
  EXPECT_EQ(nReplaySaveWhich, 1);
  EXPECT_EQ(m_vDialogs, (std::vector<int>{0, 1}));
  EXPECT_EQ(m_vSounds, (std::vector<int>{1, 1}));
  SetKeyHeld(VK_F2, false);
  EXPECT_EQ(CheckReplaySaveKeys(), 0);
  EXPECT_EQ(nReplaySaveWhich, 0);
}

// A frame of play whose key was handled advances nothing, not even the frame count.
TEST_F(ReplaySaveTest, AHandledKeyEndsThePlayFrame) {
  SetUpStage();
  Scene().SetPhase(PHASE_PLAY);
  Record(rpNow, 1);
  SetKeyHeld(VK_F1, true);
  Scene().Run();
  EXPECT_EQ(Scene().m_nFrame, 0);
  EXPECT_EQ(Scene().m_nSubStepTotal, 0);
  EXPECT_EQ(m_vDialogs, std::vector<int>{0});
  SetKeyHeld(VK_F1, false);
  Scene().Run();
  EXPECT_EQ(Scene().m_nFrame, 1);
}

// With the project's file dialogs the save-as dialog is asked for through its request flag.
TEST_F(ReplaySaveTest, SaveKeysWithFileDialogs) {
  sysProject.m_bFileDialogs = 1;
  std::atomic<bool> stop{false};
  std::thread ui([&stop] {
    while (!stop) {
      if (bReqReplaySaveDlg.exchange(0)) bUiDone = 1;
      std::this_thread::yield();
    }
  });
  SetKeyHeld(VK_F1, true);
  EXPECT_EQ(CheckReplaySaveKeys(), 1);
  stop = true;
  ui.join();
  EXPECT_EQ(bUiDone, 1);
  EXPECT_TRUE(m_vDialogs.empty());
  EXPECT_EQ(nReplaySaveWhich, 0);
}

// Refused keys: nothing recorded (F1 on an empty play, F2 before a second play) or a stage that
// forbids saving; sound 3 at most once in 60 calls while the key is held. "Replay_On" 2 allows
// the forbidden stage.
TEST_F(ReplaySaveTest, RefusedSaveKeysSoundOnceIn60Calls) {
  SetKeyHeld(VK_F2, true);
  for (int i = 0; i < 121; ++i) EXPECT_EQ(CheckReplaySaveKeys(), 0);
  EXPECT_EQ(Sounds(3), 3);
  SetKeyHeld(VK_F2, false);
  QuietKeys();
  m_vSounds.clear();
  rpNow.Reset();
  SetKeyHeld(VK_F1, true);
  for (int i = 0; i < 60; ++i) CheckReplaySaveKeys();
  EXPECT_EQ(m_vSounds, std::vector<int>{3});
  SetKeyHeld(VK_F1, false);
  QuietKeys();
  m_vSounds.clear();
  Record(rpNow, 1);
  stgPlay.m_bReplaySave = 0;
  SetKeyHeld(VK_F1, true);
  EXPECT_EQ(CheckReplaySaveKeys(), 0);
  EXPECT_EQ(m_vSounds, std::vector<int>{3});
  iniSystem.Replay[REPLAYINI_ON] = {1, 2};
  EXPECT_EQ(CheckReplaySaveKeys(), 1);
  EXPECT_EQ(m_vDialogs.size(), 1u);
}

// Playback, no recording or no save keys: the keys do nothing at all.
TEST_F(ReplaySaveTest, SaveKeysOff) {
  const std::function<void()> offs[] = {
      [] { smMain.m_nEntryItem = ENTRY_REPLAY; },
      [] { sysProject.m_bReplayOn = 0; },
      [] { sysProject.m_bReplayKeys = 0; },
  };
  for (const auto& off : offs) {
    Defaults();
    SetKeyHeld(VK_F1, true);
    off();
    EXPECT_EQ(CheckReplaySaveKeys(), 0);
    EXPECT_TRUE(m_vSounds.empty());
    EXPECT_TRUE(m_vDialogs.empty());
  }
}

}  // namespace
