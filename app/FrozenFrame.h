#pragma once
// What the program draws into its main window over the game (dialogs, the window menu) stands
// on a frozen copy of the frame the window showed when it opened; each change is drawn on a new
// copy, and the frozen frame is shown again when it closes.
#include <cstdint>
#include <vector>

#include "app/DialogCanvas.h"
#include "app/Window.h"

class cFrozenFrame {
 public:
  explicit cFrozenFrame(cWindow& owner) : m_owner(owner) {}

  // Takes the frame the window shows; black before the window's first frame.
  void Freeze();
  // A copy of the frozen frame to draw on.
  cDialogCanvas Canvas() const { return cDialogCanvas(m_vFrozen, m_nWidth, m_nHeight); }
  // Shows what was drawn.
  void Show(const cDialogCanvas& canvas);
  // Shows the frozen frame again, when something was shown over it.
  void Restore();
  // The picture shown last (frame pixels); empty when none is shown.
  const std::vector<std::uint32_t>& Picture() const { return m_vPicture; }

 private:
  cWindow& m_owner;
  std::vector<std::uint32_t> m_vFrozen;
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::vector<std::uint32_t> m_vPicture;
};
