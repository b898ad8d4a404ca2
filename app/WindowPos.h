#pragma once
// "user_data\Window.dat": where the main window was and how large its client area was when the
// program last closed.
#include "foundation/Record.h"

class cWindowPos : public cRecord {
 public:
  cWindowPos();
  void DefineFields(std::int32_t version) override;

  std::int32_t m_nX = 0;  // outer left and top on the desktop
  std::int32_t m_nY = 0;
  std::int32_t m_nWidth = 0;  // client size
  std::int32_t m_nHeight = 0;
  std::int32_t m_bMaximized = 0;
};

// Reads the file: x and y are held within the work area's width and height, and the client size
// within the desktop's, as a window manager holds a window. False when the file is
// missing, short or damaged, or holds a width or height of 0 or less, or when the desktop is not
// known (the record then holds nothing read).
bool ReadWindowPos(cWindowPos& pos);
// Writes the file through a temporary file; false, and reported, when it cannot be written.
bool WriteWindowPos(const cWindowPos& pos);
