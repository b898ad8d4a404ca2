/*
 * Sizes of the supported pixel formats in bytes and bits; an unknown format gives 0 for both.
 */
#include "platform/PixelFormat.h"

int BytesPerPixel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_A1R5G5B5: return 2;
    case D3DFMT_P8: return 1;
    default: return 0;
  }
}

int BitsPerPixel(D3DFORMAT format) { return BytesPerPixel(format) * 8; }
