// The parts of a message box without a display: its buttons and the answers of the keyboard, the
// body wrapped to lines, and where everything goes.
#include "platform/MessageBoxLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBoxPicture.h"
#include "platform/TextCodec.h"
#include "support/TestSupport.h"

using testing_support::Sjis;

namespace {

constexpr UINT kDefaultButton3 = 0x200;

struct BUTTONCASE {
  UINT type;
  std::vector<int> ids;
  int defaultIndex;
  int escape;
  int close;
};

TEST(MessageBoxButtonsTest, EachTypeHasItsButtonsDefaultAndEscape) {
  const BUTTONCASE cases[] = {
      {MB_OK, {IDOK}, 0, IDOK, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, 0, IDCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0, 0, IDABORT},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, 0, IDCANCEL, IDCANCEL},
      {MB_YESNO, {IDYES, IDNO}, 0, 0, IDNO},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, 0, IDCANCEL, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, 1, 0, IDNO},
      {MB_YESNOCANCEL | kDefaultButton3, {IDYES, IDNO, IDCANCEL}, 2, IDCANCEL, IDCANCEL},
      {MB_YESNO | kDefaultButton3, {IDYES, IDNO}, 0, 0, IDNO},  // no third button: the first
      {MB_OK | MB_ICONERROR, {IDOK}, 0, IDOK, IDOK},
  };
  for (const BUTTONCASE& c : cases) {
    std::vector<int> ids;
    for (const BOXBUTTON& b : MessageBoxButtons(c.type)) ids.push_back(b.nId);
    EXPECT_EQ(ids, c.ids) << c.type;
    EXPECT_EQ(MessageBoxDefaultButton(c.type), c.defaultIndex) << c.type;
    EXPECT_EQ(MessageBoxEscapeAnswer(c.type), c.escape) << c.type;
    EXPECT_EQ(MessageBoxCloseAnswer(c.type), c.close) << c.type;
  }
}

class MessageBoxTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_text); }
  std::vector<std::string> Wrap(std::u8string_view utf8, int width) { return m_text->Wrap(Sjis(utf8), width); }
  static std::vector<std::string> Lines(const std::vector<std::u8string>& utf8) {
    std::vector<std::string> lines;
    for (const std::u8string& line : utf8) lines.push_back(Sjis(line));
    return lines;
  }
  std::unique_ptr<cBoxText> m_text = cBoxText::Open(kBoxTextCell);
};

TEST_F(MessageBoxTextTest, LineFeedsBreakAndTheEmptyLinesAtTheEndGo) {
  EXPECT_EQ(Wrap(u8"終了しますか？\n", 400), Lines({u8"終了しますか？"}));
  EXPECT_EQ(Wrap(u8"既に起動しています。\r\n再起動しますか？\n\nWould you like to restart?", 400),
            Lines({u8"既に起動しています。", u8"再起動しますか？", u8"", u8"Would you like to restart?"}));
  EXPECT_EQ(Wrap(u8"\n\n", 400), Lines({}));
  EXPECT_EQ(Wrap(u8"  indented\n", 400), Lines({u8"  indented"}));
}

TEST_F(MessageBoxTextTest, JapaneseWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
  const std::u8string text =
      u8"データが存在しません！デフォルトデータを作成しますか？「はい」で作成、「いいえ」で終了します。";
  const int width = 10 * kBoxTextCell;
  const std::vector<std::string> lines = Wrap(text, width);
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) {
    // Punctuation kept with the character before it may reach one character past the width.
    EXPECT_LE(m_text->Width(line), width + kBoxTextCell);
    for (const char8_t* closing : {u8"！", u8"？", u8"、", u8"。", u8"」"})
      EXPECT_NE(line.rfind(Sjis(closing), 0), 0u) << "a line begins with closing punctuation";
    EXPECT_FALSE(line.size() >= 2 && line.substr(line.size() - 2) == Sjis(u8"「")) << "a line ends with a bracket";
    joined += line;
  }
  EXPECT_EQ(joined, Sjis(text));
}

struct WRAPCASE {
  const char8_t* text;
  const char8_t* widest;  // the widest text that a line may hold
  std::vector<std::u8string> lines;
};

// Closing punctuation, full-width or half-width, never begins a line: the character before it goes
// down with it, in Japanese, after a space, and in a word broken between its characters.
TEST_F(MessageBoxTextTest, NoLineBeginsWithClosingPunctuation) {
  const WRAPCASE cases[] = {
      {u8"破損しています！", u8"破損しています", {u8"破損していま", u8"す！"}},
      {u8"破損しています!", u8"破損しています", {u8"破損していま", u8"す!"}},
      {u8"はい、", u8"はい", {u8"は", u8"い、"}},
      {u8"終了。", u8"終了", {u8"終", u8"了。"}},
      {u8"（テスト）", u8"（テスト", {u8"（テス", u8"ト）"}},
      {u8"「はい」。", u8"「はい", {u8"「は", u8"い」。"}},
      {u8"ｱｲｳ｡", u8"ｱｲｳ", {u8"ｱｲ", u8"ｳ｡"}},
      {u8"ｱｲｳ､", u8"ｱｲｳ", {u8"ｱｲ", u8"ｳ､"}},
      {u8"｢ｱｲｳ｣", u8"｢ｱｲｳ", {u8"｢ｱｲ", u8"ｳ｣"}},
      {u8"quit now ?", u8"quit now", {u8"quit", u8"now ?"}},
      {u8"quit now!", u8"quit now", {u8"quit", u8"now!"}},
      {u8"abcdefgh.", u8"abcdefgh", {u8"abcdefg", u8"h."}},
      {u8"abcdefgh)!", u8"abcdefgh", {u8"abcdefg", u8"h)!"}},
  };
  for (const WRAPCASE& c : cases) {
    EXPECT_EQ(Wrap(c.text, m_text->Width(Sjis(c.widest))), Lines(c.lines)) << SjisToUtf8(Sjis(c.text));
  }
}

struct WIDTHCASE {
  int screenWidth;  // 0: not known
  std::string body;
  bool oneLine;
};

// A box grows to three quarters of the screen before its body wraps, so that a line the screen
// has room for stays whole; a screen of unknown size or a small one wraps at a reading width.
TEST_F(MessageBoxTextTest, ABoxWidensToThreeQuartersOfTheScreenBeforeItWraps) {
  const std::string damaged = Sjis(u8"ステージファイル ") +
                              "C:\\Users\\player\\Documents\\Games\\MyActionGame\\stage\\stage_final_boss.stg4_991" +
                              Sjis(u8" が破損しています！");
  const std::string firstStart = Sjis(u8"データが存在しません！デフォルトデータを作成しますか？\n");
  const std::string quit = Sjis(u8"終了しますか？\n");
  const WIDTHCASE cases[] = {
      {1600, damaged, true}, {1920, damaged, true}, {1024, damaged, false}, {640, damaged, false},
      {0, damaged, false},   {1600, firstStart, true}, {1600, quit, true},   {640, quit, true},
  };
  const std::vector<std::string> closing = Lines({u8"！", u8"？", u8"、", u8"。", u8"」", u8"）", u8"!", u8"."});
  for (const WIDTHCASE& c : cases) {
    const std::string what = std::to_string(c.screenWidth) + " " + SjisToUtf8(c.body);
    const BOXLAYOUT layout = LayOutMessageBox(*m_text, c.body, Sjis(u8"エラー"), MessageBoxButtons(MB_OK), 1, 0,
                                              c.screenWidth);
    EXPECT_EQ(layout.vLines.size() == 1, c.oneLine) << what;
    EXPECT_LE(layout.nWidth, std::max(c.screenWidth * 3 / 4, 488)) << what;
    std::string joined;
    for (const std::string& line : layout.vLines) {
      for (const std::string& mark : closing) EXPECT_NE(line.rfind(mark, 0), 0u) << what;
      joined += line;
    }
    // Only spaces at the breaks and the line feed at the end are gone.
    std::string body = c.body;
    if (!body.empty() && body.back() == '\n') body.pop_back();
    std::erase(body, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, body) << what;
  }
  // A short body keeps the box as small as it was.
  EXPECT_EQ(LayOutMessageBox(*m_text, quit, "c", MessageBoxButtons(MB_YESNO), 1, 0, 1600).nWidth,
            LayOutMessageBox(*m_text, quit, "c", MessageBoxButtons(MB_YESNO), 1).nWidth);
}

TEST_F(MessageBoxTextTest, EnglishWrapsBetweenWords) {
  const std::u8string text = u8"The data folder could not be made from the default folder, which may be damaged.";
  const int width = m_text->Width("The data folder could not");
  const std::vector<std::string> lines = Wrap(text, width);
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(m_text->Width(line), width) << line;
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ');
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, Sjis(text));
  // A word wider than the line is broken between its characters.
  const std::vector<std::string> broken = m_text->Wrap("abcdefghijklmnopqrstuvwxyz", m_text->Width("abcdefgh"));
  ASSERT_GT(broken.size(), 2u);
  for (const std::string& line : broken) EXPECT_LE(m_text->Width(line), m_text->Width("abcdefgh")) << line;
}

TEST_F(MessageBoxTextTest, TheLayoutHoldsTheBodyTheCaptionAndTheButtons) {
  const std::string body = Sjis(u8"一行目\n二行目\n三行目");
  const BOXLAYOUT layout = LayOutMessageBox(*m_text, body, "c", MessageBoxButtons(MB_YESNOCANCEL), 1);
  ASSERT_EQ(layout.vLines.size(), 3u);
  EXPECT_GT(layout.nLineHeight, kBoxTextCell);
  EXPECT_GE(layout.nBandTop, layout.nTextTop + 3 * layout.nLineHeight - (layout.nLineHeight - kBoxTextCell));
  ASSERT_EQ(layout.vButtons.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const RECT& r = layout.vButtons[i];
    EXPECT_GE(r.top, layout.nBandTop);
    EXPECT_LE(r.bottom, layout.nHeight);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, layout.nWidth);
    if (i > 0) {
      EXPECT_LT(layout.vButtons[i - 1].right, r.left) << "in order, apart";
    }
    EXPECT_EQ(MessageBoxButtonAt(layout, (r.left + r.right) / 2, (r.top + r.bottom) / 2), static_cast<int>(i));
  }
  EXPECT_EQ(MessageBoxButtonAt(layout, layout.nTextLeft, layout.nTextTop), -1);

  // A long caption widens the box so that the title bar can show it; twice the scale doubles it.
  const std::string caption = Sjis(u8"デフォルトデータ作成の確認");
  const BOXLAYOUT captioned = LayOutMessageBox(*m_text, "a", caption, MessageBoxButtons(MB_OK), 1);
  EXPECT_GT(captioned.nWidth, m_text->Width(caption));
  auto twice = cBoxText::Open(2 * kBoxTextCell);
  ASSERT_TRUE(twice);
  const BOXLAYOUT doubled = LayOutMessageBox(*twice, "a", caption, MessageBoxButtons(MB_OK), 2);
  EXPECT_NEAR(doubled.nWidth, 2 * captioned.nWidth, 4);
  EXPECT_NEAR(doubled.nHeight, 2 * captioned.nHeight, 4);
}

// A body taller than the screen keeps the lines that fit, so that the buttons stay reachable.
TEST_F(MessageBoxTextTest, ABodyTooTallForTheScreenIsCut) {
  std::string body;
  for (int i = 0; i < 2000; ++i) body += "line\n";
  const BOXLAYOUT layout = LayOutMessageBox(*m_text, body, "c", MessageBoxButtons(MB_OK), 1, 600);
  EXPECT_LE(layout.nHeight, 600);
  EXPECT_GT(layout.vLines.size(), 5u);
  EXPECT_EQ(layout.vLines.back(), Sjis(u8"…"));
  EXPECT_EQ(layout.vLines.front(), "line");
  const std::vector<std::uint32_t> picture = PaintMessageBox(*m_text, layout, MessageBoxButtons(MB_OK), BOXSTATE{});
  EXPECT_EQ(picture.size(), static_cast<std::size_t>(layout.nWidth) * layout.nHeight);
}

}  // namespace
