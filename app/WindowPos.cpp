#include "app/WindowPos.h"

#include <algorithm>

#include "platform/ScreenWindow.h"
#include "project/Paths.h"

cWindowPos::cWindowPos() { DefineFields(nVersion); }

void cWindowPos::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_nX);
  AddField32(&m_nY);
  AddField32(&m_nWidth);
  AddField32(&m_nHeight);
  AddField32(&m_bMaximized);
}

bool ReadWindowPos(cWindowPos& pos) {
  cWindowPos read;
  if (!read.LoadFile(strPath[PATH_WINDOW].c_str()) || read.m_nWidth <= 0 || read.m_nHeight <= 0) return false;
  // Without the desktop's size there is nothing to hold the size to.
  RECT desktop, workArea;
  if (!GetScreenDesktop(desktop, workArea)) return false;
  read.m_nX = std::clamp(read.m_nX, 0, std::max(0, workArea.right - workArea.left));
  read.m_nY = std::clamp(read.m_nY, 0, std::max(0, workArea.bottom - workArea.top));
  // A window manager keeps a window within the desktop, so a size the program wrote never
  // exceeds it.
  read.m_nWidth = std::min(read.m_nWidth, std::max(1, desktop.right - desktop.left));
  read.m_nHeight = std::min(read.m_nHeight, std::max(1, desktop.bottom - desktop.top));
  pos.CopyData(read);
  return true;
}

bool WriteWindowPos(const cWindowPos& pos) {
  cWindowPos copy;
  copy.CopyData(pos);
  return copy.SaveFileReporting(strPath[PATH_WINDOW].c_str()) != 0;
}
