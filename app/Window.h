#pragma once
// The program's own framework over one window: its layout (client size, style, size limits and
// the frame around the client area), its position and size, the mouse state, and the dispatch
// of its messages to handlers. The screen window has no frame of its own, so its outer size is
// its client size.
#include <cstdint>

#include "platform/GdiTypes.h"
#include "platform/WinTypes.h"

// What the window asks for and what its frame adds.
struct WINDOWLAYOUT {
  std::int32_t nClientWidth = 0;
  std::int32_t nClientHeight = 0;
  DWORD dwStyle = 0;
  std::int32_t nMinWidth = 0;  // client sizes; 0: no limit
  std::int32_t nMinHeight = 0;
  std::int32_t nMaxWidth = 0;
  std::int32_t nMaxHeight = 0;
  std::int32_t nExtraLeft = 0;  // the frame around the client area
  std::int32_t nExtraTop = 0;
  std::int32_t nExtraRight = 0;
  std::int32_t nExtraBottom = 0;
};

// The mouse over the client area.
struct MOUSESTATE {
  POINT ptClient;
  POINT ptScreen;
  std::int32_t bLeftHeld = 0;
  std::int32_t bRightHeld = 0;
  std::int32_t bLeftPressed = 0;  // set once per press
  std::int32_t bRightPressed = 0;
};

class cWindow {
 public:
  cWindow() = default;
  virtual ~cWindow() = default;
  cWindow(const cWindow&) = delete;
  cWindow& operator=(const cWindow&) = delete;

  // Stores the requested client size, size limits and style, and computes the frame (none for
  // a screen window).
  void SetLayout(int nClientWidth, int nClientHeight, int nMinWidth, int nMinHeight, int nMaxWidth, int nMaxHeight,
                 DWORD dwStyle);
  int OuterWidth() const;
  int OuterHeight() const;
  const WINDOWLAYOUT& Layout() const { return m_Layout; }

  // The outer left and top on the desktop.
  POINT GetPos() const;
  // Moves the window keeping its size, and remembers the position.
  void Move(int x, int y);
  // Places the window at (x, y) with that client size, within its size limits (as the window
  // answers WM_GETMINMAXINFO).
  void SetClientSize(int x, int y, int nClientWidth, int nClientHeight);
  // The same, keeping the position.
  void Resize(int nClientWidth, int nClientHeight);
  // x = (desktop right - outer width) / 2, y = (desktop bottom - outer height) / 2.
  void CentreOnDesktop();
  // A window with WS_THICKFRAME can be sized by the user.
  void ModifyStyle(DWORD dwAdd, DWORD dwRemove);
  // Gives the screen window the style and the size limits that the window answers now
  // (WM_GETMINMAXINFO), which may change with the drawing library.
  void ApplySizing();
  // The client rectangle as it is now: (0, 0) and the client size.
  RECT GetClientRect() const;
  HWND Handle() const { return m_hWnd; }
  const MOUSESTATE& Mouse() const { return m_Mouse; }

  // The class's own handler; the base handles nothing (0).
  virtual LRESULT HandleMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // The framework's dispatch: the window handle, the mouse state, then the message to its
  // handler. Returns 1 when a handler took the message.
  virtual LRESULT Dispatch(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  virtual void OnCommand(WPARAM wParam, LPARAM lParam) {}
  virtual void OnMouseMove(int x, int y) {}
  virtual void OnLButtonDown(int x, int y) {}
  virtual void OnRButtonDown(int x, int y) {}
  virtual void OnLButtonUp(int x, int y) {}
  virtual void OnRButtonUp(int x, int y) {}
  virtual void OnPaint() {}

  // The position from the message (mouse messages) and the buttons from the key state.
  void UpdateMouse(UINT msg, LPARAM lParam);
  // Takes the client size the window has now.
  void Relayout();
  // The size limits the window answers, as client sizes.
  void QueryLimits(int& nMinWidth, int& nMinHeight, int& nMaxWidth, int& nMaxHeight);

  HWND m_hWnd = nullptr;
  WINDOWLAYOUT m_Layout;
  POINT m_ptPos{-1000, -1000};
  MOUSESTATE m_Mouse;
  std::int32_t m_bInCommand = 0;
};
