// The file dialog of the requests and the chooser behind it: each mode's title, folder, filter
// and default extension, choosing, refusing, the overwrite question, folders and several files.
#include "app/FileDialog.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <deque>

#include "DialogFixture.h"
#include "app/FileChooser.h"
#include "app/ListItem.h"
#include "app/MainWindow.h"
#include "app/ProgramDialogs.h"
#include "app/SystemFileDialogs.h"
#include "app/WindowRegistry.h"
#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/FullPath.h"
#include "platform/LocalTime.h"
#include "platform/MessageQueue.h"
#include "platform/TextCodec.h"
#include "play/UiRequests.h"
#include "project/Replay.h"
#include "project/SystemIni.h"
#include "stagedata/Stage.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Answers the boxes in turn (IDOK when none is left) and keeps their texts.
class cBoxAnswers : public cErrorBoxHost {
 public:
  explicit cBoxAnswers(std::deque<int> answers = {}) : m_answers(std::move(answers)) { SetErrorBoxHost(this); }
  ~cBoxAnswers() override { SetErrorBoxHost(nullptr); }
  int ShowBox(const char* text, const char*, UINT) override {
    m_vTexts.push_back(SjisToUtf8(text));
    if (m_answers.empty()) return IDOK;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  }
  std::vector<std::string> m_vTexts;

 private:
  std::deque<int> m_answers;
};

class FileDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    iniSystem.English = 0;
    fs::create_directories(m_dir / "data" / "stg4" / "old");
    fs::create_directories(m_dir / "user_data" / "rpl4");
    for (const char* name : {"a.stg4_991", "B.STG4_990", "notes.txt"}) WriteBytes(m_dir / "data" / "stg4" / name, {1});
    WriteBytes(m_dir / "user_data" / "rpl4" / "old.rpl4_991", {1});
    ASSERT_TRUE(GetCurrentFolderGamePath(m_strRoot));
  }
  void TearDown() override {
    iniSystem.English = 0;
    DialogFixture::TearDown();
  }
  // Runs the request's dialog over the events made so far.
  int RunFileDialog(int nMode, cString& path) {
    cFileDialog dialog(wndMain, 1, wrMain, path, nMode);
    return dialog.DoModal(0);
  }
  void Enter(const std::u8string& text) {
    Type(text);
    Key(SDL_SCANCODE_RETURN);
  }
  // A chooser of stage files that starts in "data\stg4\".
  static cFileChooser::SETUP StageFiles() {
    cFileChooser::SETUP setup;
    setup.strFolder = "data\\stg4\\";
    setup.filter = FILEFILTER{"StageFile ( *.stg4_* )", "*.stg4_*"};
    return setup;
  }
  static cListItem& List(const cFileChooser& chooser) {
    return *static_cast<cListItem*>(chooser.GetDlgItem(IDC_CHOOSER_LIST));
  }
  cString m_strRoot;  // the current folder as a game path
};

struct FILEMODECASE {
  int nMode;
  int bEnglish;
  const char8_t* pszTitle;
  const char* pszFolder;
  const char* pszFilter;
};

std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST_F(FileDialogTest, EachModeShowsItsTitleFolderAndFilterAndCancelChoosesNothing) {
  const FILEMODECASE cases[] = {
      {0, 0, u8"ステージファイルの読み込み", "\\data\\stg4\\", "StageFile ( *.stg4_* )"},
      {1, 0, u8"リプレイファイルの読み込み", "\\user_data\\rpl4\\", "ReplayFile ( *.rpl4_* )"},
      {2, 0, u8"リプレイファイルの保存", "\\user_data\\rpl4\\", "ReplayFile ( *.rpl4_991 )"},
      {0, 1, u8"load stage file", "\\data\\stg4\\", "StageFile ( *.stg4_* )"},
      {1, 1, u8"load replay file", "\\user_data\\rpl4\\", "ReplayFile ( *.rpl4_* )"},
      {2, 1, u8"save replay file", "\\user_data\\rpl4\\", "ReplayFile ( *.rpl4_991 )"},
  };
  ::setenv("VARNOKE_MSGBOX", "cancel", 1);
  for (const FILEMODECASE& c : cases) {
    SCOPED_TRACE(U8(c.pszTitle));
    iniSystem.English = c.bEnglish;
    cString path = c.nMode == 2 ? m_strRoot + "\\user_data\\rpl4\\proposed.rpl4_991" : cString();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunFileDialog(c.nMode, path), 0);
    const std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(path, "");
    const std::string folder = SjisToUtf8(m_strRoot) + c.pszFolder;
    EXPECT_EQ(shown.rfind("[" + U8(c.pszTitle) + "] ", 0), 0u) << shown;
    EXPECT_NE(shown.find(" | " + folder + " | "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" | " + std::string(c.pszFilter) + " | "), std::string::npos) << shown;
    // The save-as dialog proposes the name it was given.
    EXPECT_EQ(shown.find(" | proposed.rpl4_991 | ") != std::string::npos, c.nMode == 2) << shown;
  }
  ::unsetenv("VARNOKE_MSGBOX");
}

TEST_F(FileDialogTest, TheListMatchesTheFilterWithoutRegardToCaseAndChoosesAFile) {
  cFileChooser chooser(wndMain, StageFiles());
  ASSERT_TRUE(chooser.Begin());
  const cListItem& list = List(chooser);
  EXPECT_EQ(list.Rows(), (cVector<cString>{"[..]", "[old]", "a.stg4_991", "B.STG4_990"}));
  // Choosing a row puts its name in the name field; Enter opens it.
  ClickItem(chooser, IDC_CHOOSER_LIST);  // somewhere in the list first
  Key(SDL_SCANCODE_HOME);
  Key(SDL_SCANCODE_END);
  ASSERT_TRUE(Run(chooser));
  EXPECT_EQ(chooser.GetDlgItem(IDC_CHOOSER_NAME)->Text(), "B.STG4_990");
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(Run(chooser));
  EXPECT_EQ(chooser.Finish(), 1);
  EXPECT_EQ(chooser.Path(), m_strRoot + "\\data\\stg4\\B.STG4_990");
}

TEST_F(FileDialogTest, ATypedNameThatNamesNoFileIsRefusedAndEscDoesNothing) {
  cBoxAnswers boxes;
  Enter(u8"missing.stg4_991");
  Key(SDL_SCANCODE_ESCAPE);
  CloseOwner();
  cString path = "old";
  EXPECT_EQ(RunFileDialog(0, path), 0);
  EXPECT_EQ(path, "");
  EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{U8(u8"missing.stg4_991\nファイルが見つかりません。")});
}

TEST_F(FileDialogTest, FoldersAreEnteredAndATypedPatternFiltersTheList) {
  cFileChooser chooser(wndMain, StageFiles());
  ASSERT_TRUE(chooser.Begin());
  const cListItem& list = List(chooser);
  Enter(u8"*.TXT");
  ASSERT_TRUE(Run(chooser));
  EXPECT_EQ(list.Rows(), (cVector<cString>{"[..]", "[old]", "notes.txt"}));
  Enter(u8"old");  // a folder's name enters it
  ASSERT_TRUE(Run(chooser));
  EXPECT_EQ(chooser.Folder(), m_strRoot + "\\data\\stg4\\old\\");
  EXPECT_EQ(list.Rows(), cVector<cString>{"[..]"});
  // ".." in the list, by a double click.
  const RECT r = ItemOnScreen(chooser, IDC_CHOOSER_LIST);
  Click(r.left + 10, r.top + 8, true);
  ASSERT_TRUE(Run(chooser));
  EXPECT_EQ(chooser.Folder(), m_strRoot + "\\data\\stg4\\");
  chooser.End(0);
  EXPECT_EQ(chooser.Finish(), 0);
}

TEST_F(FileDialogTest, SavingProposesTheNameAddsTheExtensionAndAsksBeforeReplacing) {
  const cString proposed = m_strRoot + "\\user_data\\rpl4\\old.rpl4_991";
  // No, then Yes: the first choice stays in the chooser.
  cBoxAnswers boxes({IDNO, IDYES});
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_RETURN);
  cString path = proposed;
  EXPECT_EQ(RunFileDialog(2, path), 1);
  EXPECT_EQ(path, proposed);
  const std::string question = U8(u8"old.rpl4_991 は既に存在します。\n上書きしますか？");
  EXPECT_EQ(boxes.m_vTexts, (std::vector<std::string>{question, question}));
  iniSystem.English = 1;
  cBoxAnswers english({IDNO});
  Key(SDL_SCANCODE_RETURN);
  CloseOwner();
  path = proposed;
  EXPECT_EQ(RunFileDialog(2, path), 0);
  EXPECT_EQ(english.m_vTexts, std::vector<std::string>{"old.rpl4_991 already exists.\nDo you want to replace it?"});
  // A new name asks nothing and takes the default extension.
  Enter(u8"mine");
  path = proposed;
  EXPECT_EQ(RunFileDialog(2, path), 1);
  EXPECT_EQ(path, m_strRoot + "\\user_data\\rpl4\\mine.rpl4_991");
}

// The save-as request proposes the name that the replay it names would be saved under: the
// time, the stage in play and "_CLEAR_" when that replay (this play's for 0, the previous one's
// for 1) cleared the stage. The chooser shows it without its folder, in the replay folder.
TEST_F(FileDialogTest, SaveAsProposesTheNameOfTheChosenReplay) {
  struct SAVEASCASE {
    WPARAM nWhich;
    int bCleared;  // of the replay chosen; the other one has the other flag
    const char* pszName;
  };
  const SAVEASCASE cases[] = {
      {0, 0, "2024_0305_060708_Stage01.rpl4_991"},
      {0, 1, "2024_0305_060708_Stage01_CLEAR_.rpl4_991"},
      {1, 0, "2024_0305_060708_Stage01.rpl4_991"},
      {1, 1, "2024_0305_060708_Stage01_CLEAR_.rpl4_991"},
  };
  const cFixedLocalTime clock(SYSTEMTIME{2024, 3, 2, 5, 6, 7, 8, 900});
  SetRequestDialogs(&dlgProgram);
  strPlayStage = "data\\stg4\\Stage01.stg4_991";
  ::setenv("VARNOKE_MSGBOX", "cancel", 1);
  for (const SAVEASCASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.nWhich) + " " + c.pszName);
    (c.nWhich == 1 ? rpPrev : rpNow).m_bCleared = c.bCleared;
    (c.nWhich == 1 ? rpNow : rpPrev).m_bCleared = !c.bCleared;
    bUiDone = 0;
    ::testing::internal::CaptureStderr();
    SendMessage(m_hWnd, WM_REQ_REPLAY_SAVE_AS, c.nWhich, 0);
    const std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(bUiDone, 1);
    EXPECT_EQ(bUiResult, 0);
    EXPECT_NE(shown.find(" | " + SjisToUtf8(m_strRoot) + "\\user_data\\rpl4\\ | "), std::string::npos) << shown;
    EXPECT_NE(shown.find(std::string(" | ") + c.pszName + " | "), std::string::npos) << shown;
  }
  ::unsetenv("VARNOKE_MSGBOX");
  rpNow.m_bCleared = rpPrev.m_bCleared = 0;
  strPlayStage.clear();
  SetRequestDialogs(nullptr);
}

TEST_F(FileDialogTest, APathOf260BytesOrMoreIsRefused) {
  cBoxAnswers boxes;
  const std::string room(259 - (m_strRoot.size() + std::string("\\data\\stg4\\").size()), 'x');
  Enter(std::u8string(room.begin(), room.end()) + u8"y");
  CloseOwner();
  cString path;
  cVector<FILEFILTER> filters{FILEFILTER{"All", "*"}};
  EXPECT_EQ(SaveFileDialog(wndMain, path, "data\\stg4\\", "save", filters, "", 0), 0);
  ASSERT_EQ(boxes.m_vTexts.size(), 1u);
  EXPECT_NE(boxes.m_vTexts[0].find(U8(u8"パスが長すぎます。")), std::string::npos);
  // 259 bytes fit.
  Enter(std::u8string(room.begin(), room.end()));
  EXPECT_EQ(SaveFileDialog(wndMain, path, "data\\stg4\\", "save", filters, "", 0), 1);
  EXPECT_EQ(path.size(), 259u);
}

TEST_F(FileDialogTest, SeveralFilesCanBeChosenTogether) {
  cVector<FILEFILTER> filters{FILEFILTER{"StageFile", "*.stg4_*"}};
  // Rows: [..], [old], a.stg4_991, B.STG4_990.
  Key(SDL_SCANCODE_TAB);  // from the name field over the buttons round to the list
  Key(SDL_SCANCODE_TAB);
  Key(SDL_SCANCODE_TAB);
  Key(SDL_SCANCODE_END);
  Press(SDL_SCANCODE_LSHIFT);
  Key(SDL_SCANCODE_UP);
  Release(SDL_SCANCODE_LSHIFT);
  Key(SDL_SCANCODE_RETURN);
  cString path;
  cVector<cString> chosen;
  EXPECT_EQ(OpenFileDialog(wndMain, path, "data\\stg4\\", "open", filters, "stg4_*", 1, &chosen), 1);
  const cString folder = m_strRoot + "\\data\\stg4\\";
  EXPECT_EQ(chosen, (cVector<cString>{folder + "a.stg4_991", folder + "B.STG4_990"}));
  EXPECT_EQ(path, folder + "a.stg4_991");
}

// A chosen stage or replay that cannot be read shows its message; nothing is chosen and the play
// goes on.
TEST_F(FileDialogTest, AChosenFileThatCannotBeReadShowsItsMessageAndThePlayGoesOn) {
  struct USECASE {
    int nMode;
    const char* pszFile;
    const char8_t* pszMessage;
  };
  const USECASE cases[] = {
      {0, "\\data\\stg4\\a.stg4_991", u8"ステージファイル .\\data\\stg4\\a.stg4_991 の読み込みに失敗しました！"},
      {1, "\\user_data\\rpl4\\old.rpl4_991", u8"%s の読み込みに失敗しました！"},
  };
  for (const USECASE& c : cases) {
    SCOPED_TRACE(c.nMode);
    cBoxAnswers boxes;
    const cString path = m_strRoot + c.pszFile;
    EXPECT_EQ(dlgProgram.UseChosenFile(c.nMode, 0, path), 0);
    std::string message = U8(c.pszMessage);
    if (message.starts_with("%s")) message.replace(0, 2, SjisToUtf8(path));
    EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{message});
    EXPECT_EQ(bFatalError, 0);
  }
}

TEST(FilePatternTest, StarsAndQuestionMarksWithoutRegardToCase) {
  EXPECT_TRUE(MatchesFilePattern("Stage.STG4_991", "*.stg4_*"));
  EXPECT_TRUE(MatchesFilePattern("a.stg4_", "*.stg4_*"));
  EXPECT_FALSE(MatchesFilePattern("a.stg4", "*.stg4_*"));
  EXPECT_TRUE(MatchesFilePattern("ab", "a?"));
  EXPECT_FALSE(MatchesFilePattern("abc", "a?"));
  EXPECT_TRUE(MatchesFilePattern(Sjis(u8"表.txt"), "?.txt"));  // one double-byte character
  EXPECT_TRUE(MatchesFilePattern("x.txt", "*.bmp;*.txt"));
  EXPECT_FALSE(MatchesFilePattern(Sjis(u8"ａ.txt"), "A.txt"));  // full-width letters are not folded
}

}  // namespace
