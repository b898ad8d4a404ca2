// Message windows: the escapes of their texts, their sizes and surfaces, their countdown,
// anchors, pins and the rising icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontSession.h"
#include "GfxTestSupport.h"
#include "PlayFixture.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "play/GfxSource.h"
#include "play/MsgWnd.h"
#include "project/SaveData.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemFonts.h"
#include "support/TestSupport.h"

using namespace play_fixture;
using testing_support::Sjis;

namespace {

// Gives the medium font a 16-dot advance and line height, so every size and pen position below is
// a multiple of 16, and sets common variable 3 to 42 for the value escapes.
class MsgWndTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    // The medium system font's grid, as start-up makes it.
    Font& font = ftSystem[kMediumFont];
    m_nSavedAdvance = font.m_nAdvance;
    m_nSavedLine = font.m_nLineHeight;
    font.m_nAdvance = 16;
    font.m_nLineHeight = 16;
    svPlay.m_vCommonVar[3] = 42;
  }
  void TearDown() override {
    ftSystem[kMediumFont].m_nAdvance = m_nSavedAdvance;
    ftSystem[kMediumFont].m_nLineHeight = m_nSavedLine;
    // Clearing the windows also empties lstMsgSD and lstMsgParam, as the draw tests check, so the
    // next test starts with no message surfaces.
    Scene().m_lstMsgWnd.clear();
    cPlayTest::TearDown();
  }

  // Expands a copy of the text. bEscapes turns on the #C, #S, #V and #F value escapes, bBranches
  // the #R marks, pBranches collects the marks' places, and bRefresh expands as a refresh pass.
  static std::string Expand(const std::string& text, int bEscapes = 1, int bBranches = 1,
                            cVector<MSGBRANCH>* pBranches = nullptr, int bRefresh = 0) {
    cString s = text;
    ExpandMsgText(s, bEscapes, bBranches, pBranches, bRefresh);
    return s;
  }

  // A window without text: kind 0, or an icon.
  static MSGSETUP Blank(int nKind, int nCloseMode, int nTime, int bCountWhilePaused) {
    MSGSETUP s;
    s.nKind = nKind;
    s.nCloseMode = nCloseMode;
    s.nTime = nTime;
    s.bCountWhilePaused = bCountWhilePaused;
    s.bScreenFixed = 1;
    return s;
  }
  // A screen-fixed text window that closes only by MSGCLOSE_STAY's rule, anchored by nPosKind.
  static MSGSETUP Text(const char* text, int nPosKind = 0) {
    MSGSETUP s;
    s.nKind = MSGKIND_TEXT;
    s.pszText = text;
    s.nPosKind = nPosKind;
    s.nCloseMode = MSGCLOSE_STAY;
    s.bScreenFixed = 1;
    return s;
  }

  int m_nSavedAdvance = 0;
  int m_nSavedLine = 0;
};

TEST_F(MsgWndTest, ValueEscapesTakeWidthSignAndZeros) {
  struct CASE {
    std::int32_t value;
    const char* text;
    const char* shown;
  };
  const CASE cases[] = {
      {42, "#C3_4Z.", "0042"},
      {42, "#C3_4.", "  42"},
      {42, "#C3_4P.", "+  42"},
      {42, "#C3_P4Z.", "+0042"},
      {-5, "#C3_3.", "-  5"},
      {-5, "#C3_3Z.", "-005"},
      {42, "#C3_29.", "       42"},  // a later width digit replaces an earlier one
      {42, "#c3_4z.", "0042"},        // letters in either case
      {42, "#C3.x", "42x"},           // the closing dot goes with the escape
      {42, "#C3x", "42x"},
      {42, "#C3_", "42"},
      {123456, "#C3_2", "123456"},  // never fewer digits than the value has
  };
  for (const CASE& c : cases) {
    svPlay.m_vCommonVar[3] = c.value;
    // #C3 prints common variable 3. After _, digits give the width and P and Z add a plus sign and
    // zero padding. The width counts digits only and the sign goes in front: -5 at width 3 is "-
    // 5" or "-005".
    EXPECT_EQ(Expand(c.text), c.shown) << c.text;
  }
}

TEST_F(MsgWndTest, EscapesThatDoNotFitStayAsWritten) {
  Scene().m_vStageVar[999] = 7;
  const char* const unchanged[] = {
      "a#Qb", "ab#", "#", "#C", "#C.", "#R", "#R_C1",
      "#C0.", "#C1001.", "#S1000", "#F1", "#V1",  // out of range, or no flow running
      "#C99999999999.",                           // many digits saturate and stay out of range
  };
  // #C0 and #C1001 fall outside the common variables and #S1000 outside the stage variables, while
  // #S999 reads the stage variable 999. #F and #V need a running flow, so here they stay as
  // written.
  for (const char* text : unchanged) EXPECT_EQ(Expand(text), text) << text;
  EXPECT_EQ(Expand("#S999"), "7");
  // Each switch only turns on its own escapes.
  EXPECT_EQ(Expand("#C3 #R1", 0, 0), "#C3 #R1");
  EXPECT_EQ(Expand("#C3 #R1", 1, 0), "42 #R1");
  // With only branches on, #C3 stays and the #R1 mark becomes a space, giving two spaces after
  // "#C3".
  EXPECT_EQ(Expand("#C3 #R1", 0, 1), "#C3  ");
}

TEST_F(MsgWndTest, CharaAndFlowVariablesComeFromTheRunningFlow) {
  cNpc& chara = AddChara(NpcParam(), 100, 100);
  chara.m_vVars.assign(5, 0);
  chara.m_vVars[4] = -12;
  std::int32_t flowVars[2] = {7, 8};
  Scene().m_pFlowObj = &chara;
  Scene().m_pFlowVars = flowVars;
  // #V4 reads m_vVars[4] of the flow's chara, and #V5 is past its five variables. #F1 and #F2 read
  // flowVars[0] and flowVars[1]. Escapes out of range stay as written.
  EXPECT_EQ(Expand("#V4 #F1 #F2 #F3 #V5"), "-12 7 8 #F3 #V5");
  // A refresh pass no longer knows the flow: chara and flow variables show as "?".
  EXPECT_EQ(Expand("#V4 #F1 #C3_3", 1, 1, nullptr, 1), "? ?  42");
  // Both pointers are reset so later tests see no running flow.
  Scene().m_pFlowObj = nullptr;
  Scene().m_pFlowVars = nullptr;
}

TEST_F(MsgWndTest, BranchMarksBecomeASpaceAndRecordTheirPlace) {
  cVector<MSGBRANCH> branches;
  const std::string shown = Expand("#R2_C7.\n" + Sjis(u8"あ") + "b#R5_D#r-3_s0 #R9999999_F9.#R1_V#R4", 1, 1, &branches);
  // Each mark becomes one space and records the pen position of that space, 16 dots per character
  // and per line. "#R5_D" comes after "あb" at x 32. A value of more digits is kept as 999999.
  EXPECT_EQ(shown, " \n" + Sjis(u8"あ") + "b      ");
  ASSERT_EQ(branches.size(), 6u);
  EXPECT_EQ(branches[0], (MSGBRANCH{0, 0, 2, BRANCH_COMMON_VAR, 7}));
  // A double-byte character advances the pen by one character.
  EXPECT_EQ(branches[1], (MSGBRANCH{32, 16, 5, BRANCH_PRESELECTED, 0}));
  EXPECT_EQ(branches[2], (MSGBRANCH{48, 16, -3, BRANCH_STAGE_VAR, 1}));
  EXPECT_EQ(branches[3], (MSGBRANCH{80, 16, 999999, BRANCH_FLOW_VAR, 2}));
  EXPECT_EQ(branches[4], (MSGBRANCH{96, 16, 1, BRANCH_CHARA_VAR, 1}));
  EXPECT_EQ(branches[5], (MSGBRANCH{112, 16, 4, BRANCH_PLAIN, 0}));
  // A value escape's characters advance the pen too, and a mark without value digits does not
  // count as a mark.
  branches.clear();
  // " 42" is three characters wide, so the one real mark lies at x 3 * 16 = 48.
  EXPECT_EQ(Expand("#C3_3#R1#Rx", 1, 1, &branches), " 42 #Rx");
  ASSERT_EQ(branches.size(), 1u);
  EXPECT_EQ(branches[0].nX, 48);
}

TEST_F(MsgWndTest, TheSizeIsTheTextsPlusTwo) {
  int w = 0, h = 0;
  // The width is the longest line in advances plus 2 and the height is the line count in line
  // heights plus 2. "abc\nabcdef" gives 6 * 16 + 2 = 98 by 2 * 16 + 2 = 34, and a double-byte
  // character counts as one advance.
  GetMsgTextSize(w, h, "abc\n" "abcdef");
  EXPECT_EQ(w, 6 * 16 + 2);
  EXPECT_EQ(h, 2 * 16 + 2);
  GetMsgTextSize(w, h, Sjis(u8"あい").c_str());
  EXPECT_EQ(w, 2 * 16 + 2);
  // Texts are not cut at any length.
  const std::string longText(6000, 'a');
  cString text = longText + "#C3";
  ExpandMsgText(text, 1, 0, nullptr, 0);
  EXPECT_EQ(text, longText + "42");
}

TEST_F(MsgWndTest, CountdownEndsTheWindowAndFrozenFramesCountOnlyWhenAsked) {
  cMsgWnd wait(Blank(MSGKIND_WAIT, MSGCLOSE_TIME, 3, 1));
  // Draw's second argument marks a frozen frame. With bCountWhilePaused even frozen draws count
  // down: three draws take the time from 3 to 0 while still returning 0, and the next draw returns
  // 1 to end the window.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(wait.Draw(nullptr, 1), 0);
  EXPECT_EQ(wait.m_nTime, 0);
  EXPECT_EQ(wait.Draw(nullptr, 1), 1);

  cMsgWnd notice(Blank(MSGKIND_WAIT, MSGCLOSE_TIME, 3, 0));
  // Without bCountWhilePaused, frozen draws leave the time at 3, and only an unfrozen draw takes
  // it to 2.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(notice.Draw(nullptr, 1), 0);
  EXPECT_EQ(notice.m_nTime, 3);
  EXPECT_EQ(notice.Draw(nullptr, 0), 0);
  EXPECT_EQ(notice.m_nTime, 2);

  // Other closings never end by themselves.
  cMsgWnd stays(Blank(MSGKIND_WAIT, MSGCLOSE_STAY, 0, 1));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stays.Draw(nullptr, 0), 0);
}

TEST_F(MsgWndTest, SetUpSwitchesBranchesAndOpeningByTheClosing) {
  MSGSETUP s = Blank(MSGKIND_WAIT, MSGCLOSE_KEY, 0, 0);
  s.bBranches = 1;
  cMsgWnd keyed(s);
  EXPECT_EQ(keyed.m_bBranches, 1);
  EXPECT_EQ(keyed.m_bOpening, 1);
  s.bNoOpening = 1;
  // Setup can run again on a built window; bNoOpening then turns the opening off.
  keyed.Setup(s, 0);
  EXPECT_EQ(keyed.m_bOpening, 0);
  s.nCloseMode = MSGCLOSE_TIME;
  s.bNoOpening = 0;
  cMsgWnd timed(s);
  // A time-closed window drops both branches and the opening, even with bBranches set in its
  // set-up.
  EXPECT_EQ(timed.m_bBranches, 0);
  EXPECT_EQ(timed.m_bOpening, 0);
  cMsgWnd icon(Blank(MSGKIND_EXTRA_LIFE, MSGCLOSE_TIME, 30, 1));
  EXPECT_EQ(icon.m_nWidth, 16);
  EXPECT_EQ(icon.m_nHeight, 16);
}

TEST_F(MsgWndTest, AnchorsPlaceTheWindow) {
  cSceneGame& scene = Scene();
  scene.m_ScrollX.m_dPos = 400;
  scene.m_ScrollY.m_dPos = 330;
  cNpc& chara = AddChara(NpcParam(), 500, 420);
  chara.m_nId = 7;
  chara.UpdateScreenRect();
  const HITBOX g = chara.m_HitBox;
  struct CASE {
    int kind, unit, px, py, x, y;
  };
  // A 50 x 18 window ("abc"), offsets (3, 4).
  const CASE cases[] = {
      {0, 0, 0, 0, 320 - 25 + 3, 240 - 9 + 4},
      {11, 0, 5, 5, 320 - 25 + 3, 240 - 9 + 4},  // past the table: as kind 0
      {1, 0, 0, 0, g.nLeft + g.nWidth / 2 - 25 + 3, g.nTop - 18 + 4},
      {2, 0, 0, 0, g.nLeft + g.nWidth / 2 - 25 + 3, g.nTop + g.nHeight + 1 + 4},
      {3, 0, 0, 0, g.nLeft + g.nWidth / 2 - 25 + 3, g.nTop + g.nHeight / 2 - 9 + 4},
      {7, 0, 2, 3, 64 + 3, 96 + 4},
      {7, 1, 2, 3, 2 + 3, 3 + 4},
      {7, 5, 2, 3, 2 + 3, 3 + 4},  // any unit but cells counts dots
      {8, 0, 2, 3, 64 + 16 - 25 + 3, 96 + 16 - 9 + 4},
      {8, 1, 100, 100, 100 - 25 + 3, 100 - 9 + 4},
      {9, 0, 2, 3, (10 + 2) * 32 + 3 - 400, (10 + 3) * 32 + 4 - 330},
      {9, 1, 2, 3, 320 + 2 + 3 - 400, 320 + 3 + 4 - 330},
      {10, 0, 2, 3, (10 + 2) * 32 + 16 - 25 + 3 - 400, (10 + 3) * 32 + 16 - 9 + 4 - 330},
      {10, 1, 2, 3, 320 + 2 - 25 + 3 - 400, 320 + 3 - 9 + 4 - 330},
  };
  // The screen is 640 x 480, and the 50 x 18 window is centred by subtracting 25 and 9. Kind 1
  // sits above the target chara, 2 one dot below it, and 3 on its centre. Kinds 7 and 8 take a
  // screen position in 32-dot cells or dots, as top-left or centre. Kinds 9 and 10 take a stage
  // position (cell + 10) minus the scroll. For example, kind 8 in cells at (2, 3) gives 64 + 16 -
  // 25 + 3 = 58.
  for (const CASE& c : cases) {
    MSGSETUP s = Text("abc", c.kind);
    s.nKind = MSGKIND_WAIT;  // the placement of a text window, without its surface
    s.nPosUnit = c.unit;
    s.nPosX = c.px;
    s.nPosY = c.py;
    s.nOffsetX = 3;
    s.nOffsetY = 4;
    s.nTargetId = 7;
    // Screen anchors are fixed on the screen here; without that, Place would shift them by the
    // scroll, as the pin test shows.
    s.bScreenFixed = c.kind == 0 || c.kind == 7 || c.kind == 8 || c.kind == 11;
    cMsgWnd wnd(s);
    wnd.m_nWidth = 50;
    wnd.m_nHeight = 18;
    int x = 0, y = 0;
    ASSERT_EQ(wnd.Place(x, y), 1) << c.kind;
    EXPECT_EQ(x, c.x) << c.kind << " " << c.unit;
    EXPECT_EQ(y, c.y) << c.kind << " " << c.unit;
  }
}

TEST_F(MsgWndTest, PinsKeepAWindowOnTheStageOrOnTheScreen) {
  cSceneGame& scene = Scene();
  scene.m_ScrollX.m_dPos = 400;
  scene.m_ScrollY.m_dPos = 330;
  struct CASE {
    int kind;
    int bFix;
    int dx, dy;  // the move on the screen after the view moved by (+10, +20)
  };
  const CASE cases[] = {
      {0, 0, -10, -20},  // a screen anchor stays where it was on the stage
      {0, 1, 0, 0},      // unless fixed on the screen
      {9, 0, -10, -20},  // a stage anchor follows its place
      {9, 1, 0, 0},      // unless fixed: it keeps its first screen position
  };
  for (const CASE& c : cases) {
    scene.m_ScrollX.m_dPos = 400;
    scene.m_ScrollY.m_dPos = 330;
    MSGSETUP s = Blank(MSGKIND_WAIT, MSGCLOSE_STAY, 0, 0);
    s.nPosKind = c.kind;
    s.bScreenFixed = c.bFix;
    cMsgWnd wnd(s);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    wnd.Place(x0, y0);
    scene.m_ScrollX.m_dPos = 410;
    scene.m_ScrollY.m_dPos = 350;
    // The view moves by (+10, +20) between the two Place calls, so an unfixed window shows (-10,
    // -20) on the screen.
    wnd.Place(x1, y1);
    EXPECT_EQ(x1 - x0, c.dx) << c.kind << " " << c.bFix;
    EXPECT_EQ(y1 - y0, c.dy) << c.kind << " " << c.bFix;
  }
}

TEST_F(MsgWndTest, KeepOnScreenClampsBelowTheStatusBar) {
  struct CASE {
    int px, py, x, y;
  };
  // A 50 x 50 window at a dot position (kind 7, unit 1).
  const CASE cases[] = {
      {-1, 19, 0, 20},      {0, 20, 0, 20},       {588, 428, 588, 428},
      {589, 429, 590, 430},  // x + W = 639 and y + H = 479 already count as outside
      {700, 600, 590, 430},
  };
  for (const CASE& c : cases) {
    MSGSETUP s = Blank(MSGKIND_WAIT, MSGCLOSE_STAY, 0, 0);
    s.nPosKind = 7;
    s.nPosUnit = 1;
    s.nPosX = c.px;
    s.nPosY = c.py;
    s.bKeepOnScreen = 1;
    cMsgWnd wnd(s);
    wnd.m_nWidth = wnd.m_nHeight = 50;
    int x = 0, y = 0;
    // With bKeepOnScreen, the 50 x 50 window stays at x 0 or more and at y 20 or more. A window
    // whose right or bottom edge falls at or past 639 or 479 is set to x 590 or y 430.
    wnd.Place(x, y);
    EXPECT_EQ(x, c.x) << c.px;
    EXPECT_EQ(y, c.y) << c.py;
  }
}

class MsgWndDrawTest : public MsgWndTest {
 protected:
  void SetUp() override {
    // The font session is opened before the base SetUp and released after the base TearDown has
    // cleared the windows, so text windows render and free their surfaces while it is open.
    m_pSession = std::make_unique<project_test::cFontSession>();
    MsgWndTest::SetUp();
  }
  void TearDown() override {
    MsgWndTest::TearDown();
    m_pSession.reset();
  }
  std::unique_ptr<project_test::cFontSession> m_pSession;
};

TEST_F(MsgWndDrawTest, ATextWindowOwnsOneSurfaceOfItsSize) {
  ASSERT_TRUE(m_pSession->Opened());
  cList<cMsgWnd>& list = Scene().m_lstMsgWnd;
  // Each text window adds one surface to lstMsgSD and one entry to lstMsgParam. Its m_lpSurface
  // points at its entry, sized 3 * 16 + 2 = 50 for "abc", and SurfaceIndex is its place in the
  // list.
  list.emplace_back(Text("abc"));
  list.emplace_back(Text("de"));
  ASSERT_EQ(lstMsgSD.Count(), 2);
  ASSERT_EQ(lstMsgParam.Count(), 2);
  EXPECT_EQ(list.front().m_lpSurface, &lstMsgSD.front());
  EXPECT_EQ(list.front().m_lpSurface->nWidth, 50);
  EXPECT_EQ(list.back().SurfaceIndex(), 1);
  // Removing the first window frees its surface and moves the later window down to index 0.
  Scene().RemoveMsgWnd(&list.front());
  EXPECT_EQ(lstMsgSD.Count(), 1);
  EXPECT_EQ(list.front().SurfaceIndex(), 0);
  list.clear();
  EXPECT_EQ(lstMsgSD.Count(), 0);
  EXPECT_EQ(lstMsgParam.Count(), 0);
}

TEST_F(MsgWndDrawTest, ARefreshedTextOfAnotherWidthKeepsItsListPosition) {
  ASSERT_TRUE(m_pSession->Opened());
  cList<cMsgWnd>& list = Scene().m_lstMsgWnd;
  list.emplace_back(Text("a"));
  MSGSETUP s = Text("#C3");
  s.bEscapes = s.bRefresh = 1;
  s.nRefreshInterval = 2;
  list.emplace_back(s);
  list.emplace_back(Text("b"));
  cMsgWnd& refreshed = *std::next(list.begin());
  EXPECT_EQ(refreshed.m_nWidth, 2 * 16 + 2);
  svPlay.m_vCommonVar[3] = 12345;
  Scene().m_nFrame = 1;  // not a refresh frame
  // With an interval of 2, frame 1 is not a refresh frame and the text stays "42". Frame 4
  // re-expands it to "12345" and resizes both the window and its surface to 5 * 16 + 2 = 82. The
  // window keeps index 1 among the three surfaces.
  refreshed.Draw(&sdBackBuffer, 0);
  EXPECT_EQ(refreshed.m_strText, "42");
  Scene().m_nFrame = 4;
  refreshed.Draw(&sdBackBuffer, 0);
  EXPECT_EQ(refreshed.m_strText, "12345");
  EXPECT_EQ(refreshed.m_nWidth, 5 * 16 + 2);
  EXPECT_EQ(refreshed.m_lpSurface->nWidth, 5 * 16 + 2);
  EXPECT_EQ(refreshed.SurfaceIndex(), 1);
  EXPECT_EQ(lstMsgSD.Count(), 3);
}

TEST_F(MsgWndDrawTest, AWindowThatFollowsACharaGoesTheFrameAfterIt) {
  ASSERT_TRUE(m_pSession->Opened());
  cNpc& chara = AddChara(NpcParam(), 500, 420);
  chara.m_nId = 3;
  Scene().m_World.m_lstChara.begin()->UpdateScreenRect();
  MSGSETUP s = Text("abc", 1);
  s.nTargetId = 3;
  Scene().m_lstMsgWnd.emplace_back(s);
  Scene().DrawMsgWnds(&sdBackBuffer, 0);
  EXPECT_EQ(Scene().m_lstMsgWnd.size(), 1u);
  // The window follows chara 3 while that chara exists. After RemoveChara, the next DrawMsgWnds
  // removes the window and its surface.
  Scene().RemoveChara(Scene().m_World.m_lstChara.begin());
  Scene().DrawMsgWnds(&sdBackBuffer, 0);
  EXPECT_TRUE(Scene().m_lstMsgWnd.empty());
  EXPECT_EQ(lstMsgSD.Count(), 0);
}

TEST_F(MsgWndDrawTest, TheIconsRiseEveryFourFrames) {
  ASSERT_TRUE(m_pSession->Opened());
  const std::uint32_t icon = gfx_test::ScreenRaw(0x123456);
  // The sheet is filled with one colour, so the first row in column 12 that matches is the top of
  // the drawn icon.
  std::vector<std::uint32_t> sheet(128 * 128, icon);
  DDSURFACEDATA* target = m_pSession->Target(64, 64);
  // The extra-life icon, and an item's picture (item cell 0) for the pick-up notice.
  for (const int kind : {MSGKIND_EXTRA_LIFE, MSGKIND_ICON}) {
    const int bitmap = kind == MSGKIND_ICON ? SYSBMP_ITEM_MINI : SYSBMP_ACCESSORY;
    gfx_test::MakeRawSurface(&sdSystem[bitmap], 128, 128, sheet);
    MSGSETUP s = Blank(kind, MSGCLOSE_TIME, 30, 1);
    s.nIconKind = SHEET_ITEM;
    s.nPosKind = 7;
    s.nPosUnit = 1;
    s.nPosX = 10;
    s.nPosY = 40;
    cMsgWnd wnd(s);
    auto top = [&] {
      for (int y = 0; y < 64; ++y)
        if (gfx_test::Raw(*target, 12, y) == icon) return y;
      return -1;
    };
    const int expected[] = {40, 40, 40, 39, 39, 39, 39, 38};  // (30 - time) >> 2 after each draw
    for (int frame = 0; frame < 8; ++frame) {
      DDFillPal(target, 0);
      // These draws are frozen, but the window counts anyway because bCountWhilePaused is set. The
      // icon drawn at y 40 rises one dot for every four frames counted.
      wnd.Draw(target, 1);
      EXPECT_EQ(top(), expected[frame]) << kind << " " << frame;
    }
    // The sheet is released so the next kind, and later tests, start without it.
    DDReleaseSurface(&sdSystem[bitmap]);
  }
}

}  // namespace
