#pragma once
// Direct3D scene, render target and blit state, the virtual back buffer and redirects. The
// setters act only in Direct3D mode.
#include "media/gfx/SurfaceData.h"
#include "platform/SoftRaster.h"

void DDSetDefaultRenderState();
void DDSetBltColor(D3DCOLOR color);
void DDResetBltColor();
void DDSetColorOp(D3DTEXTUREOP op);
void DDResetColorOp();
void DDSetAlphaOp(D3DTEXTUREOP op);
void DDResetAlphaOp();
// Begins a scene unless one is open; false (reported) when it cannot.
bool DDBeginScene();
void DDEndScene();
// Makes a render-target record the target of the following draws; false for other records.
bool DDSetRenderTarget(int ignored, DDSURFACEDATA* lpSD);
// Back to the default render target after a draw.
void DDSetDefaultRenderTarget();

// Virtual mode: every drawing aimed at sdBackBuffer goes to sdVirBackBuffer instead.
void DDSetVirtualBackBuffer(BOOL bOn);
// 1 when *lplpSD was sdBackBuffer and virtual mode replaced it by sdVirBackBuffer.
int DDRedirectBackBuffer(DDSURFACEDATA** lplpSD);
// Opaque copy of src onto dst at (0, 0) in src's size.
void DDCopyVirBackBuffer(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc);
// Replaces a redirect record by its target.
void DDResolveRedirect(DDSURFACEDATA** lplpSD);

// Texture stage 0 of a textured blit with the context's colour and alpha operations.
SOFTSTAGE DDBltStage();
