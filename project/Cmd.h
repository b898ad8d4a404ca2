#pragma once
// A menu entry: whether it shows in its menu, and its caption. A menu is a list of entries that
// shows its enabled entries, one per 16-dot line in list order, in a framed box of the medium
// system font with a cursor column left of the captions.
#include "foundation/Record.h"
#include "media/gfx/SurfaceData.h"

class cCmd : public cRecord {
 public:
  cCmd();
  cCmd(std::int32_t enabled, const cString& caption);
  void DefineFields(std::int32_t version) override;

  // The number of lines of the menu.
  static int CountEnabled(const cVector<cCmd>& menu);
  // The list index of line n; 0 for a line the menu does not have.
  static int GetCmdNum(int n, const cVector<cCmd>& menu);
  // The menu box at x, y; nothing when no line has a caption.
  static void Draw(DDSURFACEDATA* lpDst, int x, int y, const cVector<cCmd>& menu);
  // The left edge that centres the menu box on x.
  static int GetCenteredX(int x, const cVector<cCmd>& menu);

  std::int32_t m_bEnabled = 1;
  cString m_strCaption;
};
