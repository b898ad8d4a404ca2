#pragma once
// The Direct3D road of the effect blits: one quad (or a turned one) drawn at once through the
// device with the effect's own texture stage.
#include "media/gfx/SurfaceData.h"
#include "platform/SoftRaster.h"

// Direct3D: resolves the redirects and the virtual back buffer of both records; true when the
// destination is a render target and the source is no system-memory texture, so that the effect
// is drawn as a quad.
bool DDResolveEffectPair(DDSURFACEDATA** lplpDst, DDSURFACEDATA** lplpSrc);
// The resolved source rectangle (negative sizes mirror) drawn over the destination rectangle
// with the vertex colour and stage 0, cut to the pixels that lie inside both surfaces (each where
// it was); nothing when the scene or the render target cannot be had.
void DDDrawEffectQuad(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                      int sh, D3DCOLOR diffuse, const SOFTSTAGE& stage);
// The same with four corners of any shape (top-left, bottom-left, top-right, bottom-right).
void DDDrawEffectStrip(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const SOFTVERTEX v[4], D3DCOLOR diffuse,
                       const SOFTSTAGE& stage);
