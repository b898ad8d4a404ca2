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
  RECT desktop, workArea;
  if (GetScreenDesktop(desktop, workArea)) {
    read.m_nX = std::clamp(read.m_nX, 0, std::max(0, workArea.right - workArea.left));
    read.m_nY = std::clamp(read.m_nY, 0, std::max(0, workArea.bottom - workArea.top));
  }
  pos.CopyData(read);
  return true;
}

bool WriteWindowPos(const cWindowPos& pos) {
  cWindowPos copy;
  copy.CopyData(pos);
  return copy.SaveFileReporting(strPath[PATH_WINDOW].c_str()) != 0;
}
