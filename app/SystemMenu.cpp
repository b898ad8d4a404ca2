/*
 * Draws a popup menu at the frame's top-left over a frozen copy of the frame, sized from its
 * items, and runs it modally. Begin freezes the frame and puts the cursor on the first item that
 * is not a separator. Step pumps the owner's messages into TakeMessage, and Finish restores the
 * frame and returns the command that End recorded. Keys and the mouse move m_nCursor and repaint;
 * every ending sets m_bEnded, which stops the pumping. ScaleMenuItems and SystemMenuItems build
 * the lists, where command 0 marks a separator.
 */
#include "app/SystemMenu.h"

#include <algorithm>

#include "app/DialogCanvas.h"
#include "app/ModalPump.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"

namespace {

// The menu rectangle is clipped to the 640 by 480 frame.
constexpr int kSysMenuScreenWidth = 640;
constexpr int kSysMenuScreenHeight = 480;
// The raised edge and the room inside it.
constexpr int kSysMenuBorder = 3;
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 8;
constexpr int kTextLeft = 20;
// Horizontal room left of the text and right of it, inside the border.
constexpr int kTextRight = 24;
constexpr int kMinWidth = 120;

bool IsSeparator(const SYSMENUITEM& item) { return item.wCommand == 0; }

}  // namespace

std::vector<SYSMENUITEM> ScaleMenuItems(int nMaxScale) {
  std::vector<SYSMENUITEM> items;
  if (nMaxScale <= 0) return items;
  // The separator goes in first, and each scale is inserted before everything. For 2 this gives
  // [sep], then [2, sep], then [1, 2, sep].
  items.push_back(SYSMENUITEM{});
  for (int n = nMaxScale; n >= 1; --n) {
    SYSMENUITEM item;
    item.wCommand = static_cast<WPARAM>(n);
    // A scale of 2 reads "200% (1280*960)".
    StrFormat(item.strText, "%d00%% (%d*%d)", n, n * 640, n * 480);
    items.insert(items.begin(), item);
  }
  return items;
}

std::vector<SYSMENUITEM> SystemMenuItems(const std::vector<SYSMENUITEM>& sizes, bool bMaximized, bool bMaximizable,
                                         bool bEnglish) {
  std::vector<SYSMENUITEM> items = sizes;
  if (bMaximized) items.push_back({SC_RESTORE, bEnglish ? "Restore" : "元のサイズに戻す(R)"});
  else if (bMaximizable) items.push_back({SC_MAXIMIZE, bEnglish ? "Maximize" : "最大化(X)"});
  items.push_back({SC_MINIMIZE, bEnglish ? "Minimize" : "最小化(N)"});
  items.push_back({SC_CLOSE, bEnglish ? "Close" : "閉じる(C)"});
  return items;
}

cSystemMenu::cSystemMenu(cWindow& owner, std::vector<SYSMENUITEM> items) : m_owner(owner), m_vItems(std::move(items)) {
  int width = kMinWidth;
  int height = 2 * kSysMenuBorder;
  for (const SYSMENUITEM& item : m_vItems) {
    // The menu must fit the widest caption plus 20 + 24 + 6 pixels and is never narrower than 120.
    width = std::max(width, kTextLeft + DialogTextWidth(item.strText) + kTextRight + 2 * kSysMenuBorder);
    // Six items and one separator give 6 + 6*18 + 8 = 122 pixels.
    height += IsSeparator(item) ? kSeparatorHeight : kItemHeight;
  }
  m_rcMenu = RECT{0, 0, std::min(width, kSysMenuScreenWidth), std::min(height, kSysMenuScreenHeight)};
}

WPARAM cSystemMenu::Run() {
  Begin();
  while (Step(true)) {
  }
  return Finish();
}

void cSystemMenu::Begin() {
  m_bEnded = false;
  m_wCommand = 0;
  m_nCursor = -1;
  MoveCursor(1);
  m_Frozen.Freeze();
  // With no selectable item (an empty or all-separator list), the cursor stays at -1, so the menu
  // ends with 0 at once and is never painted.
  if (m_nCursor < 0) End(0);
  else Paint();
}

bool cSystemMenu::Step(bool bWait) {
  if (m_bEnded) return false;
  const bool busy = PumpModalMessages(
      m_owner, [this] { return m_bEnded; }, [this](const MSG& msg) { return TakeMessage(msg); }, [this] { End(0); });
  // Only an idle pass waits, and for at most 100 ms.
  if (!busy && bWait && !m_bEnded) WaitScreenEvents(100);
  return !m_bEnded;
}

WPARAM cSystemMenu::Finish() {
  m_Frozen.Restore();
  // Set again so that a Step after Finish returns false at once.
  m_bEnded = true;
  return m_wCommand;
}

RECT cSystemMenu::ItemRect(int nItem) const {
  // Tops are summed item by item; item 2 after two normal items starts at 3 + 36 = 39. An index
  // out of range gives an empty rectangle.
  int top = m_rcMenu.top + kSysMenuBorder;
  for (int i = 0; i < static_cast<int>(m_vItems.size()); ++i) {
    const int height = IsSeparator(m_vItems[static_cast<std::size_t>(i)]) ? kSeparatorHeight : kItemHeight;
    if (i == nItem) return RECT{m_rcMenu.left + kSysMenuBorder, top, m_rcMenu.right - kSysMenuBorder, top + height};
    top += height;
  }
  return RECT{};
}

bool cSystemMenu::TakeMessage(const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN: OnKey(static_cast<int>(msg.wParam)); return true;
    case WM_KEYUP: return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
      // Window coordinates are read as signed 16-bit values and mapped to frame pixels, so the
      // menu works at any window scale.
      const POINT frame = ScreenWindowToFrame(m_owner.Handle(), static_cast<std::int16_t>(LOWORD(msg.lParam)),
                                              static_cast<std::int16_t>(HIWORD(msg.lParam)));
      const int item = ItemAt(frame);
      // Hovering over an item moves the cursor; separators and the space outside give -1 and leave
      // it.
      if (item >= 0 && item != m_nCursor) {
        m_nCursor = item;
        Paint();
      }
      const bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK || msg.message == WM_RBUTTONDOWN;
      const bool inside = frame.x >= m_rcMenu.left && frame.x < m_rcMenu.right && frame.y >= m_rcMenu.top &&
                          frame.y < m_rcMenu.bottom;
      // A press outside closes with 0. Only a left release over an item chooses it, so right
      // clicks never choose.
      if (down && !inside) End(0);
      else if (msg.message == WM_LBUTTONUP && item >= 0) End(m_vItems[static_cast<std::size_t>(item)].wCommand);
      return true;
    }
    case WM_ACTIVATEAPP:
      // An activation passes on; only deactivation closes the menu.
      if (msg.wParam) return false;
      [[fallthrough]];
    case WM_CLOSE:
      // The window closes or goes to the background: the menu closes first, and the message is
      // handled once the menu has gone.
      End(0);
      PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
      return true;
    default: return false;
  }
}

void cSystemMenu::OnKey(int vk) {
  switch (vk) {
    case VK_UP: MoveCursor(-1); break;
    case VK_DOWN: MoveCursor(1); break;
    case VK_HOME:
      // From -1, the forward search lands on the first selectable item.
      m_nCursor = -1;
      MoveCursor(1);
      break;
    case VK_END:
      // From one past the end, the backward search lands on the last selectable item.
      m_nCursor = static_cast<int>(m_vItems.size());
      MoveCursor(-1);
      break;
    // Enter and Esc end without a repaint, since Finish shows the frozen frame again.
    case VK_RETURN: End(m_vItems[static_cast<std::size_t>(m_nCursor)].wCommand); return;
    case VK_ESCAPE: End(0); return;
    default: return;
  }
  Paint();
}

// The next item in that direction that is not a separator, round the ends.
void cSystemMenu::MoveCursor(int nStep) {
  const int count = static_cast<int>(m_vItems.size());
  int at = m_nCursor;
  for (int tries = 0; tries < count; ++tries) {
    // The double modulo keeps negative values in range: with 5 items, 0 stepped by -1 gives ((-1 %
    // 5) + 5) % 5 = 4. With no items the loop never runs, so nothing is divided by zero.
    at = ((at + nStep) % count + count) % count;
    if (!IsSeparator(m_vItems[static_cast<std::size_t>(at)])) {
      m_nCursor = at;
      return;
    }
  }
}

int cSystemMenu::ItemAt(POINT frame) const {
  for (int i = 0; i < static_cast<int>(m_vItems.size()); ++i) {
    const RECT r = ItemRect(i);
    if (!IsSeparator(m_vItems[static_cast<std::size_t>(i)]) && frame.x >= r.left && frame.x < r.right &&
        frame.y >= r.top && frame.y < r.bottom)
      return i;
  }
  return -1;
}

// It only records the end; the pump sees m_bEnded on its next check.
void cSystemMenu::End(WPARAM wCommand) {
  m_wCommand = wCommand;
  m_bEnded = true;
}

void cSystemMenu::Paint() {
  cDialogCanvas canvas = m_Frozen.Canvas();
  canvas.Fill(m_rcMenu, kDlgFace);
  canvas.Edge(m_rcMenu, true, 2);
  for (int i = 0; i < static_cast<int>(m_vItems.size()); ++i) {
    const SYSMENUITEM& item = m_vItems[static_cast<std::size_t>(i)];
    const RECT r = ItemRect(i);
    if (IsSeparator(item)) {
      // Two lines sit at the middle of the 8-pixel row, shadow above and light below, drawing an
      // etched groove.
      const int y = (r.top + r.bottom) / 2 - 1;
      canvas.Line(r.left + 1, y, r.right - 2, y, kDlgShadow);
      canvas.Line(r.left + 1, y + 1, r.right - 2, y + 1, kDlgLight);
      continue;
    }
    const bool current = i == m_nCursor;
    if (current) canvas.Fill(r, kDlgHighlight);
    // The text is centred vertically in the 18-pixel row and clipped to the item.
    canvas.Text(r.left + kTextLeft, r.top + (kItemHeight - kDlgLineHeight) / 2, item.strText,
                current ? kDlgHighlightText : kDlgText, r);
  }
  // The whole menu is repainted onto the frozen picture and shown in one go.
  m_Frozen.Show(canvas);
}
