#pragma once
// Dialogs run on this thread over a screen window under SDL's dummy driver, driven by SDL key,
// mouse and text events made here, as a person's would come.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/Dialog.h"
#include "support/TestSupport.h"

class DialogFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A key pressed and released (held keys stay held until Release).
  void Key(int scancode);
  void Press(int scancode);
  void Release(int scancode);
  // A key with Ctrl held.
  void Ctrl(int scancode);
  // Committed text and the composition of the input method, UTF-8.
  void Type(const std::u8string& text);
  void Compose(const std::u8string& text);
  // A click (or a double click) at a pixel of the screen.
  void Click(int x, int y, bool bDouble = false);
  void MoveMouse(int x, int y);
  // The close button of the owner window.
  void CloseOwner();
  // Runs the dialog over every event made so far; false once it has ended.
  bool Run(cDialog& dialog);
  // A dialog from start to end over the events made before: its result.
  int RunWhole(cDialog& dialog);
  // The screen as the window shows it now.
  std::vector<std::uint32_t> Screenshot();
  // The screen's pixel where the item lies (its client rectangle in the dialog, on the screen).
  static RECT ItemOnScreen(const cDialog& dialog, int nId);
  static POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  void ClickItem(const cDialog& dialog, int nId, bool bDouble = false);
  // The dialog's outer top-left on the screen, and the mouse cursor (the window shows the screen
  // unscaled here).
  static void ExpectPlaced(const cDialog& dialog, POINT pos, POINT cursor);

  HWND m_hWnd = nullptr;
  testing_support::cTempDir m_dir;
  testing_support::cScopedCurrentDir m_cwd{m_dir.Path()};

 private:
  std::string m_strPolicy;
  bool m_bHadPolicy = false;
};
