#pragma once
// Tables, vectors and lists of surfaces beside their creation records.
#include "foundation/List.h"
#include "foundation/Vector.h"
#include "media/gfx/SurfaceData.h"

// Makes the listed rows of a table (again) from the creation records given to DDInit; false
// when a row that is not optional cannot be made (after its message).
bool DDLoadSurfaceTable(DDSURFACEDATA* table, const int* indices, int count);
// DirectDraw: *type = 1 (system memory) for a bitmap larger than the limits, else 0.
bool DDChooseMemoryType(int* type, const char* file, int widthLimit, int heightLimit);

bool DDAddSurface(cVector<DDSURFACEDATA>& surfaces, cVector<DDSURFACEPARAM>& params, int width, int height,
                  int bColorKey, int nDDMemoryType, int nD3DMemoryType, int bRedirect);
bool DDAddSurfaceList(cList<DDSURFACEDATA>& surfaces, cList<DDSURFACEPARAM>& params, int width, int height,
                      int bColorKey, int nDDMemoryType, int nD3DMemoryType, int bRedirect);
// A negative index, or one not below the size, appends.
bool DDInsertSurfaceList(cList<DDSURFACEDATA>& surfaces, cList<DDSURFACEPARAM>& params, int index, int width,
                         int height, int bColorKey, int nDDMemoryType, int nD3DMemoryType, int bRedirect);
bool DDRemoveSurfaceList(cList<DDSURFACEDATA>& surfaces, cList<DDSURFACEPARAM>& params, DDSURFACEDATA* lpSD);
void DDReleaseSurfaceVector(cVector<DDSURFACEDATA>& surfaces);
void DDReleaseSurfaceList(cList<DDSURFACEDATA>& surfaces);
