// The ranking-name dialog: what it is bound to, its label, its placement, OK and the close box.
#include "app/NameDialog.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "app/MainWindow.h"
#include "app/WindowRegistry.h"
#include "platform/MessageQueue.h"
#include "play/SceneMgr.h"
#include "project/OptionData.h"
#include "project/SystemIni.h"

using namespace testing_support;

namespace {

// A game scene that has only its name.
class cNamedGameScene : public cScene, public cGameSceneLink {
 public:
  // A game scene that holds only a ranking name; its other members give fixed answers.
  cNamedGameScene() : cScene(SCENE_GAME) {}
  int StageFrameRate() const override { return 60; }
  void SetMeasuredFps(int) override {}
  bool IsInPlayPhase() const override { return false; }
  void Abort() override {}
  cString& RankingName() override { return m_strName; }
  cString m_strName;
};

class NameDialogTest : public DialogFixture {
 protected:
  // The options name starts as "opt", so each test can show whether the dialog wrote it.
  void SetUp() override {
    DialogFixture::SetUp();
    iniSystem.English = 0;
    smMain.m_nEntryItem = 0;
    optUser.m_strRankingName = "opt";
  }
  void TearDown() override {
    smMain.DeleteAll();
    smMain.m_nEntryItem = 0;
    DialogFixture::TearDown();
  }
  static cString Text(const cDialog& dialog, int nId) { return dialog.GetDlgItem(nId)->Text(); }
};

TEST_F(NameDialogTest, FromTheOptionsSceneItEditsTheOptionsName) {
  // Opened from the options entry, the dialog is bound to the options name rather than the game
  // scene's.
  smMain.m_nEntryItem = kEntryItemOptions;
  cNameDialog dialog(wndMain, 1, wrMain);
  ASSERT_TRUE(dialog.Begin());
  EXPECT_EQ(Text(dialog, IDC_NAME_EDIT), "opt");
  EXPECT_EQ(Text(dialog, IDC_NAME_LABEL), Sjis(u8"登録名(3文字まで)"));
  // The whole name is chosen, so typing replaces it; a fourth character is refused.
  Type(u8"xyzw");
  Key(SDL_SCANCODE_RETURN);
  // Return ends the dialog, so Run reports false, and Finish gives 1 for OK.
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 1);
  // Only the first three characters are kept.
  EXPECT_EQ(optUser.m_strRankingName, "xyz");
}

TEST_F(NameDialogTest, ElsewhereItEditsTheGameScenesNameAndTheCloseBoxKeepsIt) {
  smMain.RegisterScene(SCENE_GAME, [] { return std::unique_ptr<cScene>(std::make_unique<cNamedGameScene>()); });
  smMain.EnsureScene(SCENE_GAME);
  ASSERT_NE(smMain.GameScene(), nullptr);
  smMain.GameScene()->RankingName() = Sjis(u8"あい");
  cNameDialog dialog(wndMain, 1, wrMain);
  ASSERT_TRUE(dialog.Begin());
  EXPECT_EQ(Text(dialog, IDC_NAME_EDIT), Sjis(u8"あい"));
  Type(u8"ab");
  // Run is still true: typing leaves the dialog open.
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(Text(dialog, IDC_NAME_EDIT), "ab");
  PostMessage(m_hWnd, WM_CLOSE, 0, 0);  // the owner's close comes to the dialog
  EXPECT_FALSE(Run(dialog));
  // The close box gives 0 and writes nothing back, so both names keep their values.
  EXPECT_EQ(dialog.Finish(), 0);
  EXPECT_EQ(smMain.GameScene()->RankingName(), Sjis(u8"あい"));
  EXPECT_EQ(optUser.m_strRankingName, "opt");
}

// Neither from the options nor with a game scene, the edit starts empty, and OK writes nothing
// anywhere.
TEST_F(NameDialogTest, WithoutAGameSceneNothingIsBound) {
  cNameDialog dialog(wndMain, 1, wrMain);
  ASSERT_TRUE(dialog.Begin());
  EXPECT_EQ(Text(dialog, IDC_NAME_EDIT), "");
  Type(u8"abc");
  ClickItem(dialog, IDC_NAME_OK);
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 1);
  EXPECT_EQ(optUser.m_strRankingName, "opt");
}

TEST_F(NameDialogTest, EnglishPadsTheLabelAndTheEditStillTakesThreeCharacters) {
  iniSystem.English = 1;
  smMain.m_nEntryItem = kEntryItemOptions;
  cNameDialog dialog(wndMain, 1, wrMain);
  ASSERT_TRUE(dialog.Begin());
  // The English label is padded with five leading spaces.
  EXPECT_EQ(Text(dialog, IDC_NAME_LABEL), "     Name");
  Type(u8"あいうえ");
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 1);
  // The limit counts characters, not bytes: three Shift-JIS characters are kept though each is two
  // bytes.
  EXPECT_EQ(optUser.m_strRankingName, Sjis(u8"あいう"));
  iniSystem.English = 0;
}

TEST_F(NameDialogTest, ItIsPlacedByItsEstimatedSizeWithTheCursorBelowTheCentre) {
  cNameDialog dialog(wndMain, 1, wrMain);
  ASSERT_TRUE(dialog.Begin());
  // 100 x 65 dialog units are estimated as 175 x 97 pixels.
  ExpectPlaced(dialog, POINT{320 - 87, 240 - 48}, POINT{320, 240 + 20});
  // End and Finish close the dialog, which this test opened only to check its placement.
  dialog.End(0);
  dialog.Finish();
}

}  // namespace
