/*
 * Keeps the window's layout, position and mouse state in step with the screen window behind
 * m_hWnd, and routes its messages to the virtual handlers. Setters store into m_Layout and m_ptPos
 * and call into the screen window only when m_hWnd is set, so they can run before the window
 * exists; the getters fall back to the stored values while no window is open. Size limits make a
 * round trip: Dispatch answers WM_GETMINMAXINFO from m_Layout plus the frame, and QueryLimits asks
 * the window that question and subtracts the frame again. Dispatch must see every message, since
 * it records the handle and recomputes the mouse state each time.
 */
#include "app/Window.h"

#include <algorithm>

#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"

void cWindow::SetLayout(int nClientWidth, int nClientHeight, int nMinWidth, int nMinHeight, int nMaxWidth,
                        int nMaxHeight, DWORD dwStyle) {
  m_Layout.nClientWidth = nClientWidth;
  m_Layout.nClientHeight = nClientHeight;
  m_Layout.nMinWidth = nMinWidth;
  m_Layout.nMinHeight = nMinHeight;
  m_Layout.nMaxWidth = nMaxWidth;
  m_Layout.nMaxHeight = nMaxHeight;
  m_Layout.dwStyle = dwStyle;
  // The window manager draws the caption and the borders outside the client area.
  m_Layout.nExtraLeft = m_Layout.nExtraTop = m_Layout.nExtraRight = m_Layout.nExtraBottom = 0;
  // The new style and limits reach the screen window at once; before the window is open
  // ApplySizing returns without effect.
  ApplySizing();
}

void cWindow::ApplySizing() {
  if (!m_hWnd || !IsScreenWindowOpen(m_hWnd)) return;
  int minW = 0, minH = 0, maxW = 0, maxH = 0;
  // Asks for the limits the window answers now, not only m_Layout's, so a handler's own answer to
  // WM_GETMINMAXINFO is honoured.
  QueryLimits(minW, minH, maxW, maxH);
  // The two style bits become the flags for user sizing and maximising; limits of 0 are passed
  // through as they are.
  SetScreenWindowSizing(m_hWnd, (m_Layout.dwStyle & WS_THICKFRAME) != 0, (m_Layout.dwStyle & WS_MAXIMIZEBOX) != 0,
                        minW, minH, maxW, maxH);
}

int cWindow::OuterWidth() const { return m_Layout.nClientWidth + m_Layout.nExtraLeft + m_Layout.nExtraRight; }

int cWindow::OuterHeight() const { return m_Layout.nClientHeight + m_Layout.nExtraTop + m_Layout.nExtraBottom; }

POINT cWindow::GetPos() const {
  // With no open window this is the position last stored by Move, SetClientSize or WM_MOVE, and
  // (-1000, -1000) before any of them.
  if (!m_hWnd || !IsScreenWindowOpen(m_hWnd)) return m_ptPos;
  const RECT r = GetScreenWindowRect(m_hWnd);
  return POINT{r.left, r.top};
}

void cWindow::Move(int x, int y) {
  m_ptPos = POINT{x, y};
  // The size passed is the client size, which is also the outer size while the frame is zero.
  if (m_hWnd) SetScreenWindowPlacement(m_hWnd, x, y, m_Layout.nClientWidth, m_Layout.nClientHeight);
}

void cWindow::QueryLimits(int& nMinWidth, int& nMinHeight, int& nMaxWidth, int& nMaxHeight) {
  nMinWidth = m_Layout.nMinWidth;
  nMinHeight = m_Layout.nMinHeight;
  nMaxWidth = m_Layout.nMaxWidth;
  nMaxHeight = m_Layout.nMaxHeight;
  // Without a handle the layout's own limits are the answer.
  if (!m_hWnd) return;
  MINMAXINFO info;
  SendMessage(m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  const int extraW = m_Layout.nExtraLeft + m_Layout.nExtraRight, extraH = m_Layout.nExtraTop + m_Layout.nExtraBottom;
  // Track sizes are outer sizes, so the frame is subtracted; a field that is not above zero leaves
  // the layout's value in place.
  if (info.ptMinTrackSize.x > 0) nMinWidth = info.ptMinTrackSize.x - extraW;
  if (info.ptMinTrackSize.y > 0) nMinHeight = info.ptMinTrackSize.y - extraH;
  if (info.ptMaxTrackSize.x > 0) nMaxWidth = info.ptMaxTrackSize.x - extraW;
  if (info.ptMaxTrackSize.y > 0) nMaxHeight = info.ptMaxTrackSize.y - extraH;
}

void cWindow::SetClientSize(int x, int y, int nClientWidth, int nClientHeight) {
  int minW = 0, minH = 0, maxW = 0, maxH = 0;
  QueryLimits(minW, minH, maxW, maxH);
  // The maximum is applied before the minimum, so the minimum wins when they conflict: asking for
  // 2000 wide with max 1280 and min 640 gives 1280, and with max 500 and min 640 gives 640. A
  // maximum of 0 sets no upper limit.
  if (maxW > 0) nClientWidth = std::min(nClientWidth, maxW);
  if (maxH > 0) nClientHeight = std::min(nClientHeight, maxH);
  nClientWidth = std::max(nClientWidth, minW);
  nClientHeight = std::max(nClientHeight, minH);
  m_Layout.nClientWidth = nClientWidth;
  m_Layout.nClientHeight = nClientHeight;
  m_ptPos = POINT{x, y};
  if (m_hWnd) SetScreenWindowPlacement(m_hWnd, x, y, nClientWidth, nClientHeight);
  // Reads back the client size the screen window actually took, which may differ from the one
  // asked for.
  Relayout();
}

void cWindow::Resize(int nClientWidth, int nClientHeight) {
  const POINT pos = GetPos();
  SetClientSize(pos.x, pos.y, nClientWidth, nClientHeight);
}

void cWindow::CentreOnDesktop() {
  RECT desktop, workArea;
  if (!GetScreenDesktop(desktop, workArea)) return;
  // Uses the desktop's right and bottom edges: a desktop 1920 wide and an outer width of 1280 give
  // x = 320. With no desktop known the window stays where it is.
  Move((desktop.right - OuterWidth()) / 2, (desktop.bottom - OuterHeight()) / 2);
}

void cWindow::ModifyStyle(DWORD dwAdd, DWORD dwRemove) {
  // Removal comes before addition, so a bit named in both masks ends up set.
  const DWORD style = (m_Layout.dwStyle & ~dwRemove) | dwAdd;
  // Goes through SetLayout so the new style reaches the screen window through ApplySizing;
  // SetLayout also resets the frame to zero.
  SetLayout(m_Layout.nClientWidth, m_Layout.nClientHeight, m_Layout.nMinWidth, m_Layout.nMinHeight,
            m_Layout.nMaxWidth, m_Layout.nMaxHeight, style);
}

RECT cWindow::GetClientRect() const {
  if (!m_hWnd || !IsScreenWindowOpen(m_hWnd)) return RECT{0, 0, m_Layout.nClientWidth, m_Layout.nClientHeight};
  const RECT client = GetScreenWindowClientRect(m_hWnd);
  return RECT{0, 0, client.right - client.left, client.bottom - client.top};
}

void cWindow::Relayout() {
  if (!m_hWnd || !IsScreenWindowOpen(m_hWnd)) return;
  // A minimised or full-screen window keeps the size it asked for.
  if (IsScreenWindowMinimized(m_hWnd) || IsScreenWindowFullScreen(m_hWnd)) return;
  // The client rectangle starts at (0, 0), so its right and bottom are the width and height.
  const RECT client = GetClientRect();
  m_Layout.nClientWidth = client.right;
  m_Layout.nClientHeight = client.bottom;
}

void cWindow::UpdateMouse(UINT msg, LPARAM lParam) {
  if (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONUP) {
    // The low and high 16-bit words are taken as signed, so a point left of or above the client
    // area comes out negative: a low word of 0xFFFF gives x = -1.
    m_Mouse.ptClient = POINT{static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
    const RECT client = m_hWnd ? GetScreenWindowClientRect(m_hWnd) : RECT{};
    // With no handle the rectangle is empty and the screen position equals the client position.
    m_Mouse.ptScreen = POINT{m_Mouse.ptClient.x + client.left, m_Mouse.ptClient.y + client.top};
  }
  // The buttons are read on every message, not only on mouse messages.
  const int left = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
  const int right = (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
  // Pressed is 1 only on the first update that sees the button down after one that saw it up; the
  // next message clears it even while the button is still held.
  m_Mouse.bLeftPressed = left && !m_Mouse.bLeftHeld;
  m_Mouse.bRightPressed = right && !m_Mouse.bRightHeld;
  m_Mouse.bLeftHeld = left;
  m_Mouse.bRightHeld = right;
}

LRESULT cWindow::HandleMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT cWindow::Dispatch(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  m_hWnd = hWnd;
  // A WM_COMMAND that arrives while OnCommand is still running is dropped with 0 instead of
  // running the handler again.
  if (msg == WM_COMMAND && m_bInCommand) return 0;
  UpdateMouse(msg, lParam);
  const int x = m_Mouse.ptClient.x, y = m_Mouse.ptClient.y;
  switch (msg) {
    // With the handle cleared, the getters and setters fall back to the stored layout and
    // position.
    case WM_DESTROY: m_hWnd = nullptr; return 1;
    case WM_MOVE: m_ptPos = GetPos(); return 1;
    case WM_SIZE: Relayout(); return 1;
    case WM_PAINT: OnPaint(); return 1;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      const int extraW = m_Layout.nExtraLeft + m_Layout.nExtraRight;
      const int extraH = m_Layout.nExtraTop + m_Layout.nExtraBottom;
      // Answers with the layout's client limits plus the frame. The height limit goes only with
      // the width limit, and a width limit of 0 leaves the message's value as it was.
      if (m_Layout.nMinWidth > 0) info->ptMinTrackSize = POINT{m_Layout.nMinWidth + extraW, m_Layout.nMinHeight + extraH};
      if (m_Layout.nMaxWidth > 0) info->ptMaxTrackSize = POINT{m_Layout.nMaxWidth + extraW, m_Layout.nMaxHeight + extraH};
      return 1;
    }
    case WM_COMMAND:
      m_bInCommand = 1;
      OnCommand(wParam, lParam);
      m_bInCommand = 0;
      return 1;
    case WM_MOUSEMOVE: OnMouseMove(x, y); return 1;
    case WM_LBUTTONDOWN: OnLButtonDown(x, y); return 1;
    case WM_RBUTTONDOWN: OnRButtonDown(x, y); return 1;
    case WM_LBUTTONUP: OnLButtonUp(x, y); return 1;
    case WM_RBUTTONUP: OnRButtonUp(x, y); return 1;
    default: return 0;
  }
}
