/*
 * Freeze takes the window's current frame, or a black 640x480 one when it cannot; Show keeps a
 * copy of the canvas's pixels and submits it; Restore submits the frozen frame again.
 */
#include "app/FrozenFrame.h"

#include "platform/ScreenWindow.h"

namespace {

constexpr int kFrozenWidth = 640;
constexpr int kFrozenHeight = 480;

}  // namespace

void cFrozenFrame::Freeze() {
  if (GetScreenWindowFrame(m_owner.Handle(), m_vFrozen, m_nWidth, m_nHeight)) return;
  m_nWidth = kFrozenWidth;
  m_nHeight = kFrozenHeight;
  m_vFrozen.assign(static_cast<std::size_t>(kFrozenWidth) * kFrozenHeight, 0);
}

void cFrozenFrame::Show(const cDialogCanvas& canvas) {
  m_vPicture = canvas.Pixels();
  SubmitScreenFrame(m_owner.Handle(), m_vPicture.data(), canvas.Width(), canvas.Height(), canvas.Width());
}

void cFrozenFrame::Restore() {
  // An empty picture means nothing has been shown since the last Restore, so nothing is submitted.
  if (m_vPicture.empty()) return;
  SubmitScreenFrame(m_owner.Handle(), m_vFrozen.data(), m_nWidth, m_nHeight, m_nWidth);
  m_vPicture.clear();
}
