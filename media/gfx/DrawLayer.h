#pragma once
// Direct3D draw layers: blits to render targets made while a layer is open are queued and drawn,
// batched by source, when it closes; a grouping layer sorts them so that blits of one source
// come together. The functions act only in Direct3D mode.
#include "media/gfx/SurfaceData.h"
#include "platform/SoftRaster.h"
#include "platform/WinTypes.h"

// Opens a layer (at most 100 are open; a further one opens nothing).
void DDBeginLayer(BOOL bGroup);
// Draws the current layer's queue and closes it.
void DDEndLayer();
// Blits between pause and resume are drawn at once.
void DDPauseLayer();
void DDResumeLayer();
// Blits of a registered source (or of one cell of it) are drawn after all others of a grouping
// layer, in the order of registration.
void DDRegisterLayerCell(DDSURFACEDATA* lpSrc, int sx, int sy);
void DDRegisterLayerSurface(DDSURFACEDATA* lpSrc);
// The number of open layers.
int DDLayerDepth();
// The layers that a fatal error left open go with the device they draw on, undrawn.
void DDDropLayers();

// The blit core queues a clipped blit here; false when no enabled layer takes it.
bool DDQueueLayerBlt(DDSURFACEDATA* lpDst, const SOFTQUAD& quad, DDSURFACEDATA* lpSrc, int flags);
