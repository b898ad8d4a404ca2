#pragma once
// The main window's own menu in the place of its system menu, which a Linux desktop's window
// manager keeps to itself: the window-size items of the windowed Direct3D screen ("100%
// (640*480)" with command id 1, "200% (1280*960)" with id 2, ... up to the largest scale, then a
// separator) and the window commands (restore or maximise, minimise, close). It is drawn over a
// frozen copy of the last frame, at its top-left, as the dialogs are drawn, and scales with the
// frame. The arrow keys move the cursor, Enter chooses, Esc closes; the mouse chooses
// with its left button and closes the menu with a click outside it.
#include <cstdint>
#include <vector>

#include "app/FrozenFrame.h"
#include "app/Window.h"
#include "foundation/String.h"

struct MSG;

struct SYSMENUITEM {
  WPARAM wCommand = 0;  // the WM_SYSCOMMAND id; 0 for a separator
  cString strText;
};

// The size items as they are added to the window's menu: a separator, then before it each
// scale from nMaxScale down to 1, so that the menu begins with 1; none when nMaxScale is 0.
std::vector<SYSMENUITEM> ScaleMenuItems(int nMaxScale);
// The items: the size items, then restore (when maximised) or maximise (when it may be),
// minimise and close, in English or in Japanese.
std::vector<SYSMENUITEM> SystemMenuItems(const std::vector<SYSMENUITEM>& sizes, bool bMaximized, bool bMaximizable,
                                         bool bEnglish);

class cSystemMenu {
 public:
  cSystemMenu(cWindow& owner, std::vector<SYSMENUITEM> items);

  // Runs the menu until it ends: the chosen item's command, 0 when it was closed.
  WPARAM Run();
  // Run in its steps: the start (the cursor on the first item), one pass over the waiting events
  // and messages (false once the menu has ended; bWait waits for something to happen when
  // nothing did), and the end, which shows the frame again and gives the command.
  void Begin();
  bool Step(bool bWait);
  WPARAM Finish();

  int Cursor() const { return m_nCursor; }
  // The item's rectangle on the frame.
  RECT ItemRect(int nItem) const;
  // The picture drawn last (frame pixels).
  const std::vector<std::uint32_t>& Picture() const { return m_Frozen.Picture(); }

 private:
  // Input that came to the owner window: true when the menu took it.
  bool TakeMessage(const MSG& msg);
  void OnKey(int vk);
  void MoveCursor(int nStep);
  int ItemAt(POINT frame) const;
  void End(WPARAM wCommand);
  void Paint();

  cWindow& m_owner;
  std::vector<SYSMENUITEM> m_vItems;
  RECT m_rcMenu{};
  int m_nCursor = 0;
  bool m_bEnded = false;
  WPARAM m_wCommand = 0;
  cFrozenFrame m_Frozen{m_owner};
};
