// The dialog toolkit: its controls under keyboard, mouse and typed text, the edit limiter of the
// control records, and moving text in and out of controls.
#include "app/Dialog.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "app/DialogCtrl.h"
#include "app/DlgItemText.h"
#include "app/EditItem.h"
#include "app/ListItem.h"
#include "app/MainWindow.h"
#include "app/WindowRegistry.h"
#include "platform/Clipboard.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "platform/TextInput.h"

using namespace testing_support;

namespace {

constexpr int IDC_EDIT = 10;
constexpr int IDC_OK = 11;
constexpr int IDC_CANCEL = 12;
constexpr int IDC_RADIO1 = 13;
constexpr int IDC_RADIO2 = 14;
constexpr int IDC_RADIO3 = 15;
constexpr int IDC_CHECK = 16;
constexpr int IDC_LIST = 17;

const DLGTEMPLATE kLayout{0, 200, 120, DS_VISIBLE | DS_CAPTION, "Test",
                          {
                              {IDC_EDIT, DLGITEM_EDIT, 10, 10, 100, 14, "", DIS_BORDER | DIS_AUTOHSCROLL | DIS_TABSTOP},
                              {IDC_RADIO1, DLGITEM_RADIO, 10, 30, 40, 10, "one", DIS_TABSTOP},
                              {IDC_RADIO2, DLGITEM_RADIO, 60, 30, 40, 10, "two", 0},
                              {IDC_RADIO3, DLGITEM_RADIO, 110, 30, 40, 10, "three", 0},
                              {IDC_CHECK, DLGITEM_CHECK, 10, 45, 80, 10, "check", DIS_TABSTOP},
                              {IDC_LIST, DLGITEM_LIST, 10, 58, 100, 30, "", DIS_TABSTOP},
                              {IDC_OK, DLGITEM_BUTTON, 120, 95, 30, 14, "OK", DIS_DEFAULT | DIS_TABSTOP},
                              {IDC_CANCEL, DLGITEM_BUTTON, 160, 95, 30, 14, "Cancel", DIS_TABSTOP},
                          }};

// A dialog over that layout: an edit record with the limits given, the radio buttons bound to
// one value, the check box to another; OK stores and ends with 1, Cancel ends with 2.
class cTestDialog : public cDialog {
 public:
  cTestDialog(int bModal, cString* pText, int nBuffer, int nMaxChars, int nMaxLines, int bPairs)
      : cDialog(kLayout, wndMain, bModal, wrMain),
        m_edit(pText, nBuffer, nMaxChars, nMaxLines, bPairs),
        m_radio1(&m_nRadio, 1),
        m_radio2(&m_nRadio, 2),
        m_radio3(&m_nRadio, 3),
        m_check(&m_nCheck) {}
  explicit cTestDialog(cString* pText = nullptr) : cTestDialog(1, pText, 4096, 1024, 32, 0) {}

  cEditItem& Edit() const { return *static_cast<cEditItem*>(GetDlgItem(IDC_EDIT)); }
  std::vector<WPARAM> m_vCommands;
  std::int32_t m_nRadio = 2;
  std::int32_t m_nCheck = 0;
  // Text the control holds before the record attaches (for the attach check).
  cString m_strBeforeAttach;

 protected:
  void OnInitDialog() override {
    cDialog::OnInitDialog();
    if (!m_strBeforeAttach.empty()) GetDlgItem(IDC_EDIT)->SetText(m_strBeforeAttach);
    m_edit.Attach(*this, IDC_EDIT);
    m_radio1.Attach(*this, IDC_RADIO1);
    m_radio2.Attach(*this, IDC_RADIO2);
    m_radio3.Attach(*this, IDC_RADIO3);
    m_check.Attach(*this, IDC_CHECK);
    LoadControls();
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    cDialog::OnCommand(wParam, lParam);
    m_vCommands.push_back(wParam);
    if (HIWORD(wParam) != BN_CLICKED) return;
    if (LOWORD(wParam) == IDC_OK) {
      StoreControls();
      End(1);
    } else if (LOWORD(wParam) == IDC_CANCEL) {
      End(2);
    }
  }

 private:
  cEditCtrl m_edit;
  cRadioCtrl m_radio1, m_radio2, m_radio3;
  cCheckCtrl m_check;
};

class DialogTest : public DialogFixture {};

std::string EditText(const cTestDialog& dialog) { return dialog.Edit().Text(); }

TEST_F(DialogTest, TabAndShiftTabWalkTheTabStopsAndWrap) {
  cTestDialog dialog;
  ASSERT_TRUE(dialog.Begin());
  EXPECT_EQ(dialog.Focus()->Id(), IDC_EDIT);  // the first tab stop
  const std::vector<int> forward = {IDC_RADIO1, IDC_CHECK, IDC_LIST, IDC_OK, IDC_CANCEL, IDC_EDIT};
  for (int id : forward) {
    Key(SDL_SCANCODE_TAB);
    ASSERT_TRUE(Run(dialog));
    EXPECT_EQ(dialog.Focus()->Id(), id);
  }
  Press(SDL_SCANCODE_LSHIFT);
  Key(SDL_SCANCODE_TAB);
  Release(SDL_SCANCODE_LSHIFT);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(dialog.Focus()->Id(), IDC_CANCEL);
  // Esc does nothing; Enter presses the focused push button.
  Key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(Run(dialog));
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 2);
}

TEST_F(DialogTest, ArrowsMoveWithinTheRadioGroupAndSpaceTicksTheBox) {
  cTestDialog dialog;
  ASSERT_TRUE(dialog.Begin());
  const auto checked = [&](int id) { return static_cast<cButtonItem*>(dialog.GetDlgItem(id))->GetCheck(); };
  EXPECT_EQ(checked(IDC_RADIO2), 1);  // loaded from the bound value
  EXPECT_EQ(checked(IDC_RADIO1), 0);
  dialog.SetFocus(dialog.GetDlgItem(IDC_RADIO2));
  Key(SDL_SCANCODE_RIGHT);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(dialog.Focus()->Id(), IDC_RADIO3);
  EXPECT_EQ(checked(IDC_RADIO3), 1);
  EXPECT_EQ(checked(IDC_RADIO2), 0);
  Key(SDL_SCANCODE_DOWN);  // wraps within the group
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(dialog.Focus()->Id(), IDC_RADIO1);
  Key(SDL_SCANCODE_TAB);
  Key(SDL_SCANCODE_SPACE);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(checked(IDC_CHECK), 1);
  // Enter away from a push button presses the default one, which stores.
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 1);
  EXPECT_EQ(dialog.m_nRadio, 1);
  EXPECT_EQ(dialog.m_nCheck, 1);
}

// Outside a radio group the arrows move the focus over the other controls of the group, buttons
// included, and wrap; an edit and a list keep the arrows for themselves.
TEST_F(DialogTest, ArrowsMoveOverTheButtonsOfTheirGroupAndEditsAndListsKeepThem) {
  cTestDialog dialog;
  ASSERT_TRUE(dialog.Begin());
  dialog.SetFocus(dialog.GetDlgItem(IDC_OK));
  const std::pair<int, int> steps[] = {{SDL_SCANCODE_RIGHT, IDC_CANCEL}, {SDL_SCANCODE_DOWN, IDC_CHECK},
                                       {SDL_SCANCODE_UP, IDC_CANCEL},    {SDL_SCANCODE_LEFT, IDC_OK},
                                       {SDL_SCANCODE_LEFT, IDC_LIST},    {SDL_SCANCODE_LEFT, IDC_LIST}};
  for (const auto& [key, id] : steps) {
    Key(key);
    ASSERT_TRUE(Run(dialog));
    EXPECT_EQ(dialog.Focus()->Id(), id);
  }
  dialog.SetFocus(dialog.GetDlgItem(IDC_EDIT));
  Key(SDL_SCANCODE_DOWN);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(dialog.Focus()->Id(), IDC_EDIT);
  EXPECT_EQ(static_cast<cButtonItem*>(dialog.GetDlgItem(IDC_CHECK))->GetCheck(), 0);  // passed over, not ticked
  // Enter presses the push button the arrows reached.
  dialog.SetFocus(dialog.GetDlgItem(IDC_CHECK));
  Key(SDL_SCANCODE_UP);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 2);
}

TEST_F(DialogTest, TheMouseClicksControlsOnTheScreen) {
  cTestDialog dialog;
  ASSERT_TRUE(dialog.Begin());
  ClickItem(dialog, IDC_RADIO3);
  ClickItem(dialog, IDC_CHECK);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(dialog.Focus()->Id(), IDC_CHECK);
  // A press that leaves the button before the release is no click.
  const RECT ok = ItemOnScreen(dialog, IDC_OK);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.windowID = GetScreenWindowEventId(m_hWnd);
  down.button.button = SDL_BUTTON_LEFT;
  down.button.clicks = 1;
  down.button.x = ok.left + 2;
  down.button.y = ok.top + 2;
  SDL_PushEvent(&down);
  MoveMouse(ok.left - 20, ok.top - 20);
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  up.button.x = ok.left - 20;
  up.button.y = ok.top - 20;
  SDL_PushEvent(&up);
  ASSERT_TRUE(Run(dialog));
  ClickItem(dialog, IDC_OK);
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 1);
  EXPECT_EQ(dialog.m_nRadio, 3);
  EXPECT_EQ(dialog.m_nCheck, 1);
}

TEST_F(DialogTest, TheOwnersCloseButtonIsTheDialogsCloseBox) {
  cTestDialog dialog;
  ASSERT_TRUE(dialog.Begin());
  CloseOwner();
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 0);
  EXPECT_TRUE(IsWindow(m_hWnd));  // the program goes on
}

TEST_F(DialogTest, TheScreenShowsTheDialogOverTheFrozenFrameAndTheFrameAfterIt) {
  std::vector<std::uint32_t> frame(640 * 480);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
  SubmitScreenFrame(m_hWnd, frame.data(), 640, 480, 640);
  cTestDialog dialog;
  ASSERT_TRUE(dialog.Begin());
  const std::vector<std::uint32_t> shot = Screenshot();
  EXPECT_EQ(shot, dialog.Picture());
  const POINT pos = dialog.FramePos();
  EXPECT_EQ(pos.x, 320 - dialog.OuterWidth() / 2);  // centred until placed
  EXPECT_EQ(dialog.OuterWidth(), 200 * 7 / 4 + 6);
  EXPECT_EQ(dialog.OuterHeight(), 120 * 3 / 2 + 6 + 18);
  // Outside the dialog the frame shows; inside, the dialog.
  EXPECT_EQ(shot[0], frame[0]);
  EXPECT_EQ(shot[(pos.y - 1) * 640 + pos.x], frame[(pos.y - 1) * 640 + pos.x]);
  EXPECT_NE(shot[(pos.y + 40) * 640 + pos.x + 40], frame[(pos.y + 40) * 640 + pos.x + 40]);
  dialog.End(0);
  dialog.Finish();
  EXPECT_EQ(Screenshot(), frame);
}

TEST_F(DialogTest, TypedTextIsShiftJisAndCharactersWithoutOneAreRefused) {
  cTestDialog dialog;
  ASSERT_TRUE(dialog.Begin());
  EXPECT_TRUE(IsScreenTextInputActive());  // the edit has the focus
  Type(u8"あ");
  Type(u8"€");
  Type(u8"😀");
  Type(u8"a€b");
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(EditText(dialog), "\x82\xA0" "ab");
  dialog.SetFocus(dialog.GetDlgItem(IDC_OK));
  EXPECT_FALSE(IsScreenTextInputActive());
  Type(u8"x");  // nobody takes text now
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(EditText(dialog), "\x82\xA0" "ab");
  dialog.End(0);
  dialog.Finish();
}

TEST_F(DialogTest, TheCompositionIsDrawnInTheEditWhileItLasts) {
  cTestDialog dialog;
  ASSERT_TRUE(dialog.Begin());
  const RECT edit = ItemOnScreen(dialog, IDC_EDIT);
  const auto inEdit = [&](const std::vector<std::uint32_t>& shot) {
    std::vector<std::uint32_t> area;
    for (int y = edit.top; y < edit.bottom; ++y)
      for (int x = edit.left; x < edit.right; ++x) area.push_back(shot[y * 640 + x]);
    return area;
  };
  const auto empty = inEdit(Screenshot());
  Compose(u8"かな");
  ASSERT_TRUE(Run(dialog));
  const auto composing = inEdit(Screenshot());
  EXPECT_NE(composing, empty);
  EXPECT_EQ(EditText(dialog), "");  // nothing is committed yet
  Type(u8"仮名");
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(GetScreenComposition(nullptr), "");
  EXPECT_EQ(EditText(dialog), Sjis(u8"仮名"));
  dialog.End(0);
  dialog.Finish();
}

TEST_F(DialogTest, EditKeysAndTheClipboard) {
  cTestDialog dialog;
  ASSERT_TRUE(dialog.Begin());
  Type(u8"abcあ");
  Key(SDL_SCANCODE_LEFT);
  Key(SDL_SCANCODE_BACKSPACE);  // the c
  Key(SDL_SCANCODE_HOME);
  Key(SDL_SCANCODE_DELETE);  // the a
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(EditText(dialog), Sjis(u8"bあ"));
  Ctrl(SDL_SCANCODE_A);
  Ctrl(SDL_SCANCODE_C);
  Key(SDL_SCANCODE_END);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(GetClipboardUtf8(), "b\xE3\x81\x82");
  Ctrl(SDL_SCANCODE_V);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(EditText(dialog), Sjis(u8"bあbあ"));
  // A clipboard text with a character outside Shift-JIS is refused whole; a line break ends it.
  SetClipboardUtf8("x\xE2\x82\xAC");
  Ctrl(SDL_SCANCODE_V);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(EditText(dialog), Sjis(u8"bあbあ"));
  SetClipboardUtf8("yz\r\nw");
  Ctrl(SDL_SCANCODE_V);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(EditText(dialog), Sjis(u8"bあbあyz"));
  dialog.End(0);
  dialog.Finish();
}

// The limiter on one line of three characters, a double-byte character counting as one.
class cNameLimits : public cTestDialog {
 public:
  explicit cNameLimits(cString* pText) : cTestDialog(1, pText, 4, 3, 1, 1) {}
};

TEST_F(DialogTest, OneLineOfThreeRefusesAFourthCharacterAndALineBreak) {
  cString name = "ab";
  cNameLimits dialog(&name);
  ASSERT_TRUE(dialog.Begin());
  EXPECT_EQ(EditText(dialog), "ab");
  dialog.Edit().SetSel(2, 2);
  Type(u8"cd");  // two characters, one message each
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(EditText(dialog), "abc");
  int start = 0, end = 0;
  dialog.Edit().GetSel(start, end);
  EXPECT_EQ(start, 3);  // the caret stays where the refused character would have gone
  // A text with a line break has two lines.
  dialog.Edit().SetText("ab\r\n");
  EXPECT_EQ(EditText(dialog), "abc");
  // A pasted text of three characters is kept; one of four leaves the text as it was.
  SetClipboardUtf8("xyz");
  dialog.Edit().SetSel(0, -1);
  Ctrl(SDL_SCANCODE_V);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(EditText(dialog), "xyz");
  SetClipboardUtf8("wxyz");
  dialog.Edit().SetSel(0, -1);
  Ctrl(SDL_SCANCODE_V);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(EditText(dialog), "xyz");
  // Three double-byte characters fit (six bytes); a fourth is refused.
  dialog.Edit().SetSel(0, -1);
  Type(u8"あいうえ");
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(EditText(dialog), Sjis(u8"あいう"));
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 1);
  EXPECT_EQ(name, Sjis(u8"あいう"));
}

// The limiter on three lines of five characters, counted in bytes.
struct WRAPCASE {
  const char* pszName;
  const char* pszBefore;  // the text as the limiter left it
  int nCaret;             // where the caret is
  const char* pszTyped;   // typed there ("\b": Backspace)
  const char* pszAfter;
  int nCaretAfter;
};

class DialogWrapTest : public DialogFixture, public ::testing::WithParamInterface<WRAPCASE> {};

TEST_P(DialogWrapTest, ThreeLinesOfFiveWrapAndJoinOnBackspace) {
  const WRAPCASE& c = GetParam();
  cString text = c.pszBefore;
  cTestDialog dialog(1, &text, 4096, 5, 3, 0);
  ASSERT_TRUE(dialog.Begin());
  ASSERT_EQ(EditText(dialog), c.pszBefore);
  dialog.Edit().SetSel(c.nCaret, c.nCaret);
  if (std::string(c.pszTyped) == "\b") {
    Key(SDL_SCANCODE_BACKSPACE);
  } else {
    Type(std::u8string(reinterpret_cast<const char8_t*>(c.pszTyped)));
  }
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(EditText(dialog), c.pszAfter);
  int start = 0, end = 0;
  dialog.Edit().GetSel(start, end);
  EXPECT_EQ(start, c.nCaretAfter);
  EXPECT_EQ(end, c.nCaretAfter);
  dialog.End(0);
  dialog.Finish();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogWrapTest,
    ::testing::Values(
        WRAPCASE{"TypingAtAFullLineRunsOnIntoTheNext", "abcde\r\nfg", 5, "X", "abcde\r\nXfg", 8},
        WRAPCASE{"TypingInsideAFullLinePushesItsEndOn", "abcde\r\nfg", 2, "X", "abXcd\r\nefg", 3},
        WRAPCASE{"TheLastLineWrapsIntoANewLine", "abcde\r\nfghij", 12, "k", "abcde\r\nfghij\r\nk", 15},
        WRAPCASE{"AFourthLineIsRefused", "abcde\r\nfghij\r\nklmno", 19, "p", "abcde\r\nfghij\r\nklmno", 19},
        WRAPCASE{"BackspaceJoinsWhenTheFirstLineHasRoom", "abc\r\nfgh", 5, "\b", "abcfg\r\nh", 3},
        WRAPCASE{"BackspaceDoesNotJoinOntoAFullLine", "abcde\r\nfgh", 7, "\b", "abcde\r\nfgh", 5},
        WRAPCASE{"BackspaceInsideALineDeletesOneCharacter", "abcde\r\nfgh", 9, "\b", "abcde\r\nfh", 8}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(DialogTest, TheAttachCheckCutsATextWithTooManyLines) {
  cTestDialog dialog(1, nullptr, 4096, 5, 3, 0);
  dialog.m_strBeforeAttach = "abcdefghijklmnopq";  // four lines once wrapped
  ASSERT_TRUE(dialog.Begin());
  EXPECT_EQ(EditText(dialog), "abcde");
  int start = 0, end = 0;
  dialog.Edit().GetSel(start, end);
  EXPECT_EQ(start, 0);
  dialog.End(0);
  dialog.Finish();

  cTestDialog fits(1, nullptr, 4096, 5, 3, 0);
  fits.m_strBeforeAttach = "abcdefgh";
  ASSERT_TRUE(fits.Begin());
  EXPECT_EQ(EditText(fits), "abcde\r\nfgh");
  fits.End(0);
  fits.Finish();
}

TEST_F(DialogTest, DialogItemTextsKeepDoubleByteCharactersWhole) {
  cTestDialog dialog;
  ASSERT_TRUE(dialog.Begin());
  SetDlgItemString(dialog, IDC_EDIT, Sjis(u8"aあい"));
  cString out;
  GetDlgItemString(dialog, IDC_EDIT, out, 5);  // four bytes and the NUL
  EXPECT_EQ(out, Sjis(u8"aあ"));
  GetDlgItemString(dialog, IDC_EDIT, out, 6);
  EXPECT_EQ(out, Sjis(u8"aあい"));
  GetDlgItemString(dialog, 999, out, 100);
  EXPECT_EQ(out, "");
  // No limit of its own: a long text passes whole.
  const cString longText(20000, 'x');
  SetDlgItemString(dialog, IDC_CHECK, longText);
  GetDlgItemString(dialog, IDC_CHECK, out, 30000);
  EXPECT_EQ(out, longText);
  dialog.End(0);
  dialog.Finish();
}

TEST_F(DialogTest, AListChoosesByKeysAndMouse) {
  cTestDialog dialog;
  ASSERT_TRUE(dialog.Begin());
  auto& list = *static_cast<cListItem*>(dialog.GetDlgItem(IDC_LIST));
  cVector<cString> rows;
  for (int i = 0; i < 10; ++i) rows.push_back("row " + std::to_string(i));
  list.SetRows(rows);
  dialog.SetFocus(&list);
  Key(SDL_SCANCODE_DOWN);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(list.CaretRow(), 1);
  EXPECT_TRUE(list.IsSelected(1));
  Key(SDL_SCANCODE_END);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(list.CaretRow(), 9);
  const RECT r = ItemOnScreen(dialog, IDC_LIST);
  dialog.m_vCommands.clear();
  Click(r.left + 10, r.top + 2 + 14 / 2, true);
  ASSERT_TRUE(Run(dialog));
  EXPECT_EQ(dialog.m_vCommands.back(), MAKEWPARAM(IDC_LIST, LBN_DBLCLK));
  EXPECT_TRUE(list.IsSelected(9 - list.RowsInView() + 1));
  dialog.End(0);
  dialog.Finish();
}

TEST_F(DialogTest, AModelessDialogKeepsItselfInTheRegistry) {
  {
    cTestDialog dialog(0, nullptr, 4096, 1024, 32, 0);
    ASSERT_TRUE(dialog.Begin());
    ASSERT_EQ(wrMain.Modeless().size(), 1u);
    EXPECT_EQ(wrMain.Modeless()[0], &dialog);
    EXPECT_EQ(dialog.DoModal(0), 0);  // it exists already
    dialog.End(0);
    dialog.Finish();
  }
  EXPECT_TRUE(wrMain.Modeless().empty());
  cBoxRecorder boxes;
  cTestDialog stranger;
  wrMain.RemoveModeless(&stranger);
  EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{Sjis(u8"ウインドウの破棄に失敗！")});
}

TEST_F(DialogTest, WithoutAPersonTheDialogAnswersByThePolicy) {
  ::setenv("VARNOKE_MSGBOX", "ok", 1);
  cTestDialog ok;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ok.DoModal(0), 1);  // Enter: the default button
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("[Test] one | two | three | check | OK | Cancel"), std::string::npos) << printed;
  ::setenv("VARNOKE_MSGBOX", "cancel", 1);
  cTestDialog cancel;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(cancel.DoModal(0), 0);
  ::testing::internal::GetCapturedStderr();
  ::unsetenv("VARNOKE_MSGBOX");
}

}  // namespace
