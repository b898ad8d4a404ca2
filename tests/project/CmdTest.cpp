/*
 * Tests cCmd menu entries: the record written for one entry, the mapping from a visible line to an
 * entry index that counts only enabled entries, the x that centres the box on the widest enabled
 * caption, and drawing the framed box with its cursor column into a font session surface.
 */
#include "project/Cmd.h"

#include <gtest/gtest.h>

#include "FontSession.h"
#include "foundation/DebugLog.h"
#include "foundation/ErrorBox.h"
#include "support/TestSupport.h"

using namespace testing_support;
using project_test::cFontSession;
using project_test::PaintedRect;

namespace {

TEST(CmdTest, BodyIsTheEnabledFlagThenTheCaption) {
  cCmd entry;
  EXPECT_EQ(entry.m_bEnabled, 1);
  EXPECT_EQ(entry.m_strCaption, "");
  entry.m_bEnabled = 0;
  entry.m_strCaption = "ab";
  cRecordFile file = cRecordFile::Writer();
  entry.Write(file);
  EXPECT_EQ(ToHex(file.Bytes()), "01 00 00 00 00 00 00 00 01 00 00 00 03 00 00 00 61 62 00");

  cCmd copy;
  // The copy carries both fields, so its record matches byte for byte.
  copy = entry;
  cRecordFile again = cRecordFile::Writer();
  copy.Write(again);
  EXPECT_EQ(again.Bytes(), file.Bytes());
}

// Builds a menu from enabled flags and UTF-8 captions converted with Sjis.
cVector<cCmd> Menu(std::initializer_list<std::pair<int, std::u8string_view>> entries) {
  cVector<cCmd> menu;
  for (const auto& [enabled, caption] : entries) menu.emplace_back(enabled, Sjis(caption));
  return menu;
}

TEST(CmdTest, LinesAreTheEnabledEntries) {
  const cVector<cCmd> menu = Menu({{1, u8"a"}, {0, u8"b"}, {1, u8"c"}});
  EXPECT_EQ(cCmd::CountEnabled(menu), 2);
  EXPECT_EQ(cCmd::GetCmdNum(0, menu), 0);
  EXPECT_EQ(cCmd::GetCmdNum(1, menu), 2);
  EXPECT_EQ(cCmd::CountEnabled(Menu({{0, u8"a"}, {0, u8"b"}})), 0);
  EXPECT_EQ(cCmd::CountEnabled({}), 0);
}

// A line the menu does not have gives entry 0, with a message only the developer's log shows.
TEST(CmdTest, ALineTheMenuDoesNotHaveGivesEntryZero) {
  const cVector<cCmd> menu = Menu({{1, u8"a"}, {0, u8"b"}, {1, u8"c"}});
  cBoxRecorder recorder;
  const std::vector<std::string>& boxes = recorder.m_vTexts;
  EXPECT_EQ(cCmd::GetCmdNum(2, menu), 0);
  EXPECT_EQ(cCmd::GetCmdNum(-1, menu), 0);
  EXPECT_TRUE(boxes.empty());
  cTempDir dir;
  // With the debug log on, the same bad line shows one message box, which the recorder takes.
  DebugLogInit(1, dir.Game("EC_Game.txt").c_str());
  EXPECT_EQ(cCmd::GetCmdNum(2, menu), 0);
  DebugLogInit(0, "");
  EXPECT_EQ(boxes, std::vector<std::string>{Sjis(u8"cCmd::GetCmdNum 番号が不正です！")});
}

TEST(CmdTest, BoxIsCentredOnTheWidestEnabledCaption) {
  // Two and three characters: four 16-dot columns with the cursor column.
  EXPECT_EQ(cCmd::GetCenteredX(320, Menu({{1, u8"はい"}, {0, u8"とても長い見出し"}, {1, u8"いいえ"}})), 288);
  EXPECT_EQ(cCmd::GetCenteredX(320, Menu({{1, u8"ab"}, {1, u8"abc"}})), 288);
  // One caption column plus the cursor column make 32 dots; half of that, 16, is taken from 320 to
  // give 304.
  EXPECT_EQ(cCmd::GetCenteredX(320, Menu({{1, u8"a"}})), 304);
  // With no enabled caption the width is 0, and the centre itself is returned.
  EXPECT_EQ(cCmd::GetCenteredX(320, Menu({{0, u8"abc"}})), 320);
  EXPECT_EQ(cCmd::GetCenteredX(7, {}), 7);
}

TEST(CmdTest, DrawingFramesTheBoxOfTheEnabledLines) {
  cFontSession session;
  ASSERT_TRUE(session.Opened());
  const cVector<cCmd> menu = Menu({{1, u8"はい"}, {0, u8"とても長い見出し"}, {1, u8"いいえ"}});
  DDSURFACEDATA* target = session.Target(640, 80);
  const int x = cCmd::GetCenteredX(320, menu);
  cCmd::Draw(target, x, 20, menu);
  // The 64 x 32 box at (288, 20) inside its one-dot frame.
  const project_test::PAINTED painted = PaintedRect(*target, session.BackgroundPixel());
  EXPECT_EQ((std::vector<int>{painted.nLeft, painted.nTop, painted.nRight, painted.nBottom}),
            (std::vector<int>{287, 19, 352, 52}));
  // The rows are 66 dots wide: the 64-dot box with one frame dot on each side.
  for (int i = 0; i < 66; ++i) {
    EXPECT_EQ(target->Surface()->Pixel(287 + i, 19), session.FramePixel()) << i;
    EXPECT_EQ(target->Surface()->Pixel(287 + i, 52), session.FramePixel()) << i;
  }
  // The cursor column shows the skin; the captions are drawn right of it, one per line.
  int ink[2] = {0, 0};
  for (int y = 20; y < 52; ++y)
    for (int x2 = 288; x2 < 352; ++x2) {
      const std::uint32_t pixel = target->Surface()->Pixel(x2, y);
      if (x2 < 304) {
        EXPECT_EQ(pixel, session.SkinPixel()) << x2 << "," << y;
      } else if (pixel != session.SkinPixel()) {
        // Each 16-dot row is one line, so the ink is counted per caption.
        ++ink[(y - 20) / 16];
      }
    }
  EXPECT_GT(ink[0], 0);
  EXPECT_GT(ink[1], 0);

  DDSURFACEDATA* untouched = session.Target(64, 64);
  // The only enabled caption is empty, so nothing is painted and no rectangle is found.
  cCmd::Draw(untouched, 0, 0, Menu({{0, u8"a"}, {1, u8""}}));
  EXPECT_EQ(PaintedRect(*untouched, session.BackgroundPixel()).nRight, -1);
}

}  // namespace
