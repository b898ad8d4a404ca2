/*
 * Writes the display mode and depth to the report, then, for each live back end, its memory or
 * device capabilities.
 */
#include "media/gfx/DisplayReport.h"

#include "foundation/Report.h"
#include "media/gfx/GfxState.h"
#include "platform/ScreenWindow.h"

void GetVideoMemoryMB(int* total, int* free) {
  // Video memory is reported as zero; null pointers are skipped.
  if (total) *total = 0;
  if (free) *free = 0;
}

// The argument is not read; without Direct3D nothing is written and 0 is returned.
int WriteDxDiagReport(int) {
  if (!lpDTCon) return 0;
  const SOFTCAPS& caps = lpDTCon->caps;
  ReportPrintf("---デバイス%d", 0);
  ReportPrintf("Description : %s", "Software device");
  ReportPrintf("Driver : %s %d", GetScreenVideoDriver(), GetScreenLibraryVersion());
  ReportPrintf("TextureMaxSize : (%d,%d)", caps.nMaxTextureWidth, caps.nMaxTextureHeight);
  // One texture stage, one texture at a time.
  ReportPrintf("TextureMaxBlend : (%d,%d)", 1, 1);
  // Capability flags appear only when they are set.
  if (caps.bPow2) ReportPrintf("D3DPTEXTURECAPS_POW2");
  if (caps.bSquareOnly) ReportPrintf("D3DPTEXTURECAPS_SQUAREONLY");
  if (caps.bDynamicTextures) ReportPrintf("D3DCAPS2_DYNAMICTEXTURES");
  return 1;
}

int WriteDisplayReport(int bFormats) {
  // If the first line cannot be written, the report stops and returns 0.
  if (!ReportPrintf(bWindow ? "Mode : Window" : "Mode : Fullscreen")) return 0;
  ReportPrintf("Bpp : %d", nScreenBpp);
  if (lpDD) {
    int total = 0, free = 0;
    GetVideoMemoryMB(&total, &free);
    // These always print as 0.000MB.
    ReportPrintf("VRAM Total : %.3fMB", static_cast<double>(total));
    ReportPrintf("VRAM Free : %.3fMB", static_cast<double>(free));
    ReportPrintf("RR : %u", static_cast<unsigned>(SoftDisplay().nRefreshRate));
  }
  if (lpDTCon) WriteDxDiagReport(bFormats);
  return 1;
}
