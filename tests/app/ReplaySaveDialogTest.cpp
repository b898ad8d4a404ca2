// The replay-save dialog: its texts by language and play, the two names and the paths its
// buttons hand back, and the main window's request that saves the replay.
#include "app/ReplaySaveDialog.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <regex>

#include "../stagedata/StageDataFixture.h"
#include "DialogFixture.h"
#include "app/DlgItemText.h"
#include "app/MainWindow.h"
#include "app/ProgramDialogs.h"
#include "app/WindowRegistry.h"
#include "foundation/FatalError.h"
#include "foundation/FullPath.h"
#include "platform/MessageQueue.h"
#include "platform/TextCodec.h"
#include "play/UiRequests.h"
#include "project/SystemIni.h"
#include "stagedata/Stage.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Each test gets an rpl4 replay folder under user_data, a played stage and Japanese texts for the
// current play; TearDown restores the language, play choice and stage and removes the request
// dialogs, so later tests start without them.
class ReplaySaveDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    fs::create_directories(m_dir / "user_data" / "rpl4");
    // The stage's base name, Stage01, is what the suggested replay names carry, as the regexes
    // below expect.
    strPlayStage = "data\\stg4\\Stage01.stg4_991";
    iniSystem.English = 0;
    nReplaySaveWhich = 0;
  }
  void TearDown() override {
    iniSystem.English = 0;
    nReplaySaveWhich = 0;
    strPlayStage.clear();
    SetRequestDialogs(nullptr);
    DialogFixture::TearDown();
  }
  stagedata_test::cTestHost m_host;
  // m_installed is built from m_host, which is declared first and so is constructed before it and
  // destroyed after it.
  stagedata_test::cScopedHost m_installed{m_host};

  // The request of the replay-save keys, its dialog answered as policy says; bReplaySaveDone
  // afterwards.
  int RequestSave(const char* policy, WPARAM nWhich) const {
    ::setenv("VARNOKE_MSGBOX", policy, 1);
    ::testing::internal::CaptureStderr();
    // Cleared first, so a 1 afterwards can only come from this request.
    bReplaySaveDone = 0;
    SendMessage(m_hWnd, WM_REQ_REPLAY_SAVE, nWhich, 0);
    ::testing::internal::GetCapturedStderr();
    ::unsetenv("VARNOKE_MSGBOX");
    return bReplaySaveDone;
  }
  static std::string Text(const cDialog& dialog, int nId) { return SjisToUtf8(dialog.GetDlgItem(nId)->Text()); }
  // Keeps what follows the last backslash, converted to UTF-8; for "data\stg4\Stage01.stg4_991"
  // that is "Stage01.stg4_991".
  static std::string Name(const cString& path) {
    cString name = path;
    return SjisToUtf8(name.substr(name.rfind('\\') + 1));
  }
};

struct TEXTCASE {
  int bEnglish;
  int nWhich;
  const char8_t* pszTitle;
  const char8_t* pszQuestion;
  const char8_t* pszCleared;  // the button's first line, then the name after this
  const char8_t* pszNotCleared;
  const char8_t* pszCancel;
};

// Both languages times both plays: only title and question change with the play, while the button
// texts change with the language alone.
const TEXTCASE kTexts[] = {
    {0, 0, u8"今回のプレイを保存", u8"今回のプレイを保存しますか？",
     u8"ステージクリアしたリプレイデータとして保存\nファイル名： ",
     u8"ステージクリアしていないリプレイデータとして保存\nファイル名： ", u8"キャンセル"},
    {0, 1, u8"1つ前のプレイを保存", u8"1つ前のプレイを保存しますか？",
     u8"ステージクリアしたリプレイデータとして保存\nファイル名： ",
     u8"ステージクリアしていないリプレイデータとして保存\nファイル名： ", u8"キャンセル"},
    {1, 0, u8"Save the Current Play", u8"Save the current play?",
     u8"Save as cleared replay (passed replay)\nFile name: ",
     u8"Save as not cleared replay (not passed replay)\nFile name: ", u8"Cancel"},
    {1, 1, u8"Save the Previous Play", u8"Save the previous play?",
     u8"Save as cleared replay (passed replay)\nFile name: ",
     u8"Save as not cleared replay (not passed replay)\nFile name: ", u8"Cancel"},
};

// The char8_t literals are reinterpreted as plain char so they compare with the UTF-8 strings
// SjisToUtf8 returns.
std::string Utf8Text(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST_F(ReplaySaveDialogTest, TheTextsFollowTheLanguageAndThePlayAndTheButtonsShowBothNames) {
  for (const TEXTCASE& c : kTexts) {
    SCOPED_TRACE(Utf8Text(c.pszTitle));
    iniSystem.English = c.bEnglish;
    nReplaySaveWhich = c.nWhich;
    cString path;
    cReplaySaveDialog dialog(wndMain, 1, wrMain, path);
    ASSERT_TRUE(dialog.Begin());
    EXPECT_EQ(SjisToUtf8(dialog.Caption()), Utf8Text(c.pszTitle));
    EXPECT_EQ(Text(dialog, IDC_SAVE_QUESTION), Utf8Text(c.pszQuestion));
    // A save button's text is its fixed first line followed by the bare file name of the path it
    // would hand back, so the expected text is built from ClearedPath and NotClearedPath.
    EXPECT_EQ(Text(dialog, IDC_SAVE_CLEARED), Utf8Text(c.pszCleared) + Name(dialog.ClearedPath()));
    EXPECT_EQ(Text(dialog, IDC_SAVE_NOT_CLEARED), Utf8Text(c.pszNotCleared) + Name(dialog.NotClearedPath()));
    EXPECT_EQ(Text(dialog, IDC_SAVE_CANCEL), Utf8Text(c.pszCancel));
    dialog.End(0);
    dialog.Finish();
  }
}

TEST_F(ReplaySaveDialogTest, TheNamesAreTheClearedThenTheNotClearedReplayOfThePlayedStage) {
  cString path;
  cReplaySaveDialog dialog(wndMain, 1, wrMain, path);
  ASSERT_TRUE(dialog.Begin());
  // Digit groups of four, four and six, the stage's base name, "_CLEAR_" only for the cleared
  // replay, then the ".rpl4_991" extension.
  const std::regex cleared(R"(\d{4}_\d{4}_\d{6}_Stage01_CLEAR_\.rpl4_991)");
  const std::regex notCleared(R"(\d{4}_\d{4}_\d{6}_Stage01\.rpl4_991)");
  EXPECT_TRUE(std::regex_match(Name(dialog.ClearedPath()), cleared)) << dialog.ClearedPath();
  EXPECT_TRUE(std::regex_match(Name(dialog.NotClearedPath()), notCleared)) << dialog.NotClearedPath();
  // Both are full paths into the replay folder.
  cString folder;
  ASSERT_TRUE(GetCurrentFolderGamePath(folder));
  // rfind with position 0 finds the folder only at the start, so 0 means the path begins with the
  // replay folder.
  EXPECT_EQ(dialog.ClearedPath().rfind(folder + "\\user_data\\rpl4\\", 0), 0u) << dialog.ClearedPath();
  EXPECT_EQ(dialog.NotClearedPath().rfind(folder + "\\user_data\\rpl4\\", 0), 0u);
  dialog.End(0);
  dialog.Finish();
}

TEST_F(ReplaySaveDialogTest, EachButtonHandsBackItsFullPathAndCancelNone) {
  for (const int id : {IDC_SAVE_CLEARED, IDC_SAVE_NOT_CLEARED, IDC_SAVE_CANCEL}) {
    cString path;
    cReplaySaveDialog dialog(wndMain, 1, wrMain, path);
    ASSERT_TRUE(dialog.Begin());
    const cString cleared = dialog.ClearedPath(), notCleared = dialog.NotClearedPath();
    ClickItem(dialog, id);
    // Run returns false once the click has ended the dialog; Finish then gives 1 with path set for
    // a save button, or 0 with path left empty for Cancel.
    EXPECT_FALSE(Run(dialog));
    const int result = dialog.Finish();
    if (id == IDC_SAVE_CANCEL) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(path, "");
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(path, id == IDC_SAVE_CLEARED ? cleared : notCleared);
    }
  }
}

// The cleared-replay button has no tab stop: from the first focus (the not-cleared button) the
// arrows reach it within the group of buttons, and Enter hands back its path.
TEST_F(ReplaySaveDialogTest, TheArrowsReachTheClearedButtonAndEnterHandsBackItsPath) {
  cString path;
  cReplaySaveDialog dialog(wndMain, 1, wrMain, path);
  ASSERT_TRUE(dialog.Begin());
  EXPECT_EQ(dialog.Focus()->Id(), IDC_SAVE_NOT_CLEARED);
  // Each pair is a key and the button expected to have the focus after it; arrows move within the
  // group without ending the dialog, so each Run must return true.
  const std::pair<int, int> steps[] = {{SDL_SCANCODE_DOWN, IDC_SAVE_CANCEL},
                                       {SDL_SCANCODE_DOWN, IDC_SAVE_CLEARED},
                                       {SDL_SCANCODE_RIGHT, IDC_SAVE_NOT_CLEARED},
                                       {SDL_SCANCODE_UP, IDC_SAVE_CLEARED}};
  for (const auto& [key, id] : steps) {
    Key(key);
    ASSERT_TRUE(Run(dialog));
    EXPECT_EQ(dialog.Focus()->Id(), id);
  }
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 1);
  EXPECT_EQ(path, dialog.ClearedPath());
  EXPECT_NE(path.find("_CLEAR_"), cString::npos);
}

// The request answered from the keyboard: Up from the first focus, then Enter, saves the play as
// a cleared replay.
TEST_F(ReplaySaveDialogTest, TheRequestSavesAClearedReplayFromTheKeyboard) {
  // With the program's dialogs installed the request really opens the replay-save dialog, which
  // then reads the keys queued before SendMessage.
  SetRequestDialogs(&dlgProgram);
  Key(SDL_SCANCODE_UP);
  Key(SDL_SCANCODE_RETURN);
  bReplaySaveDone = 0;
  SendMessage(m_hWnd, WM_REQ_REPLAY_SAVE, 0, 0);
  EXPECT_EQ(bReplaySaveDone, 1);
  ASSERT_EQ(std::distance(fs::directory_iterator(m_dir / "user_data" / "rpl4"), fs::directory_iterator()), 1);
  const fs::path saved = fs::directory_iterator(m_dir / "user_data" / "rpl4")->path();
  EXPECT_TRUE(std::regex_match(saved.filename().string(), std::regex(R"(.*_Stage01_CLEAR_\.rpl4_991)"))) << saved;
}

TEST_F(ReplaySaveDialogTest, ItIsPlacedByItsEstimatedSizeWithTheCursorAboveTheCentre) {
  cString path;
  cReplaySaveDialog dialog(wndMain, 1, wrMain, path);
  ASSERT_TRUE(dialog.Begin());
  // 290 x 170 dialog units are estimated as 507 x 255 pixels.
  ExpectPlaced(dialog, POINT{320 - 253, 240 - 127}, POINT{320, 240 - 80});
  dialog.End(0);
  dialog.Finish();
}

TEST_F(ReplaySaveDialogTest, TheRequestSavesTheChosenReplayOrNothing) {
  SetRequestDialogs(&dlgProgram);
  // The request counts as done even when cancelled; that no file was written is checked by the
  // empty folder.
  EXPECT_EQ(RequestSave("cancel", 0), 1);
  EXPECT_TRUE(fs::is_empty(m_dir / "user_data" / "rpl4"));
  // Enter presses the focused button: the first with a tab stop, the not-cleared replay.
  EXPECT_EQ(RequestSave("ok", 0), 1);
  ASSERT_EQ(std::distance(fs::directory_iterator(m_dir / "user_data" / "rpl4"), fs::directory_iterator()), 1);
  const fs::path saved = fs::directory_iterator(m_dir / "user_data" / "rpl4")->path();
  EXPECT_TRUE(std::regex_match(saved.filename().string(), std::regex(R"(.*_Stage01\.rpl4_991)"))) << saved;
}

TEST_F(ReplaySaveDialogTest, AFailedSaveShowsItsMessageAndThePlayGoesOn) {
  SetRequestDialogs(&dlgProgram);
  // With user_data gone there is no folder to write the replay into, so the save fails.
  fs::remove_all(m_dir / "user_data");
  cBoxRecorder boxes;
  EXPECT_EQ(RequestSave("ok", 1), 1);
  // The failure shows just the one message box, in Shift_JIS, and bFatalError stays 0, so play
  // goes on.
  EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{Sjis(u8"リプレイファイルの保存に失敗しました...")});
  EXPECT_EQ(bFatalError, 0);
}

}  // namespace
