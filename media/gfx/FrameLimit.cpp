/*
 * Paces Direct3D frames through the frame timer's schedule and, when asked, prints its statistics
 * onto the back buffer as a frame is let through.
 */
#include "media/gfx/FrameLimit.h"

#include "foundation/FrameTimer.h"
#include "media/gfx/BmpText.h"
#include "media/gfx/GfxState.h"

bool LimitFPS(std::uint32_t nFPS, int bShow, DDSURFACEDATA* lpFont) {
  if (!lpDTCon || nFPS == 0) return true;
  const bool bDraw = bShow && lpFont;
  if (bDraw) SampleFrameStats();
  // Statistics are sampled on every call but drawn only when the frame is due.
  if (!FrameScheduleDue(nFPS)) return false;
  if (bDraw) {
    const FRAMESCHEDULE s = GetFrameSchedule();
    DDDrawBmpTextF(&sdBackBuffer, 0, 16, 8, 16, lpFont, "FPS-Ave %u(%u)\ndwTime_OneSec %u\nnFrameCt_OneSec %u",
                   s.nFpsAverage, s.nTimeAverage, s.dwSecondStart, s.nFrameInSecond);
    SetFrameStatsPending();
  }
  return true;
}
