/*
 * Creates, fills, mirrors and releases surface records in both modes. In Direct3D mode each record
 * gets a texture from the device: a video-pool texture when the memory type asks for one, and a
 * system-memory texture otherwise or when video memory runs out; a failure in system memory ends
 * the program. File surfaces are read as bitmaps and written pixel by pixel in the texture format,
 * with the colour key turned into transparent black. Created records join lstSurface, which
 * DDRestoreSurface walks to remake them; bRestore calls remake a record in place without a new id
 * or listing. In DirectDraw mode surfaces come from the DirectDraw object, and bitmaps are copied
 * in with cell mirroring by CopyBitmapPixels.
 */
#include "media/gfx/Surface.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "foundation/DebugLog.h"
#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/GamePath.h"
#include "foundation/Report.h"
#include "media/gfx/Blit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/SurfaceLock.h"
#include "platform/BmpFile.h"

namespace {

std::optional<BMPIMAGE> LoadBitmap(const char* file) {
  // A null or empty name gives no image without touching the disk.
  if (!file || !*file) return std::nullopt;
  return ReadBmpFile(GamePathToDisk(file), BMPPIXELS_TRUE_COLOUR_ONLY);
}

int NextPowerOfTwo(int v) {
  // Zero, negatives and powers of two come back unchanged. For 100, high climbs while it is at
  // most 50, stops at 64, and 128 is returned.
  if (v <= 0 || (v & (v - 1)) == 0) return v;
  int high = 1;
  while (high <= v / 2) high <<= 1;
  return high * 2;
}

void AppendToSurfaceList(DDSURFACEDATA* lpSD) {
  // A record is listed at most once, so remaking it in place cannot list it twice.
  if (std::find(lstSurface.begin(), lstSurface.end(), lpSD) == lstSurface.end()) lstSurface.push_back(lpSD);
}

// A texture that cannot be made in system memory ends the program.
void TextureFailure() {
  if (lpDTCon && !lpDTCon->strTextureErrMessage.empty()) ErrorBox(lpDTCon->strTextureErrMessage.c_str());
  FatalErrorPath();
}

void TakeTexture(DTDATA& dt, std::shared_ptr<cSoftSurface> texture, eSoftPool pool) {
  dt.lpTexture = std::move(texture);
  // The texture serves both as the sampling source and as the drawing surface; desc records its
  // format, pool and size, which callers copy into nTexWidth and nTexHeight.
  dt.lpSurface = dt.lpTexture;
  dt.desc = D3DSURFACE_DESC{dt.lpTexture->Format(), pool, dt.lpTexture->Width(), dt.lpTexture->Height()};
}

// The bitmap's top left w x h into surface s of 2 or 4 bytes a pixel, as the values that convert
// makes of the pixels' 0x00RRGGBB colours (once per table entry for an indexed bitmap). Row y
// lands on row rowTo(y) (not drawn when negative), column x on columns[x] (not drawn when
// negative), or straight across without columns.
template <class Convert, class RowTo>
void StoreBitmap(cSoftSurface& s, const BMPIMAGE& bmp, int w, int h, Convert convert, RowTo rowTo, const int* columns) {
  const bool indexed = !bmp.indices.empty();
  std::array<std::uint32_t, 256> byIndex{};
  if (indexed) {
    const std::array<std::uint32_t, 256> colors = BmpTableColors(bmp);
    for (std::size_t i = 0; i < colors.size(); ++i) byIndex[i] = convert(colors[i]);
  }
  const auto convertRow = [&](int y, std::uint32_t* out) {
    // Rows are read at the bitmap's full width, so w may be smaller than it when the surface is
    // narrower.
    const std::size_t first = static_cast<std::size_t>(y) * bmp.nWidth;
    if (indexed) {
      const std::uint8_t* src = &bmp.indices[first];
      for (int x = 0; x < w; ++x) out[x] = byIndex[src[x]];
    } else {
      const std::uint32_t* src = &bmp.pixels[first];
      for (int x = 0; x < w; ++x) out[x] = convert(src[x]);
    }
  };
  // A 32-bit row without mirrored columns takes its values in place.
  const bool inPlace = s.BytesPerPixel() == 4 && !columns;
  // The scratch row is needed only when values are narrowed to 16 bits or pass through a column
  // map.
  std::vector<std::uint32_t> values(inPlace ? 0 : static_cast<std::size_t>(std::max(w, 0)));
  for (int y = 0; y < h; ++y) {
    const int dy = rowTo(y);
    if (dy < 0) continue;
    if (inPlace) {
      convertRow(y, s.RowAs<std::uint32_t>(dy));
      continue;
    }
    convertRow(y, values.data());
    if (s.BytesPerPixel() == 4) {
      std::uint32_t* dst = s.RowAs<std::uint32_t>(dy);
      for (int x = 0; x < w; ++x)
        if (columns[x] >= 0) dst[columns[x]] = values[x];
    } else {
      // 16-bit surfaces keep the low 16 bits of each converted value, placed through the column
      // map when there is one.
      std::uint16_t* dst = s.RowAs<std::uint16_t>(dy);
      for (int x = 0; x < w; ++x) {
        const int dx = columns ? columns[x] : x;
        if (dx >= 0) dst[dx] = static_cast<std::uint16_t>(values[x]);
      }
    }
  }
}

// The bitmap in the texture format at the top left of the texture; pixels of the key colour
// become transparent black.
void FillTextureFromBitmap(cSoftSurface& texture, const BMPIMAGE& bmp, D3DCOLOR key) {
  // A bitmap larger than the texture is cut, and texture area beyond the bitmap is not written
  // here.
  const int w = std::min(bmp.nWidth, texture.Width()), h = std::min(bmp.nHeight, texture.Height());
  const D3DFORMAT format = texture.Format();
  StoreBitmap(
      texture, bmp, w, h,
      [&](std::uint32_t rgb) {
        const D3DCOLOR argb = 0xFF000000u | rgb;
        // The key is compared against the colour made opaque, so it must carry alpha 0xFF, as
        // TextureColorKey builds it.
        return ArgbToPixel(format, argb == key ? 0 : argb);
      },
      [](int y) { return y; }, nullptr);
}

D3DCOLOR TextureColorKey() {
  // Needs a Direct3D context; a 16-bit screen uses its own transparent colour.
  const RGBTRIPLE& t = nScreenBpp == 16 ? lpDTCon->rgbTransmit16 : lpDTCon->rgbTransmit;
  return 0xFF000000u | static_cast<D3DCOLOR>(t.rgbtRed) << 16 | static_cast<D3DCOLOR>(t.rgbtGreen) << 8 | t.rgbtBlue;
}

// Where source column (or row) i of a mirrored copy lands: flipped within its cell; -1 for the
// columns of a last, partial cell, which are not drawn.
int MirroredIndex(int i, int cell, int size) {
  // A cell of zero or less leaves indices unchanged. Example with cell 4 and size 10: i = 5 lies
  // in cell 1 and lands on 8 - 1 - 1 = 6; i = 9 lies in cell 2, whose end 12 passes 10, so it
  // gives -1.
  if (cell <= 0) return i;
  const int k = i / cell;
  if ((k + 1) * cell > size) return -1;
  return cell * (k + 1) - (i % cell) - 1;
}

// An 8-bit colour channel cut to a field of the DirectDraw pixel format.
std::uint32_t ToField(std::uint32_t c, int mask) { return c * static_cast<std::uint32_t>(mask) / 255; }

std::uint32_t GdiPixel(std::uint32_t rgb, const cSoftSurface& s) {
  // Formats other than R5G6B5 keep the 24-bit colour. R5G6B5 takes the top 5, 6 and 5 bits, so
  // 0xFF8040 becomes red 31, green 32, blue 8.
  if (s.Format() != D3DFMT_R5G6B5) return rgb & 0xFFFFFF;
  // GDI keeps the high bits of each channel.
  return ((rgb >> 19) & 31) << 11 | ((rgb >> 10) & 63) << 5 | ((rgb >> 3) & 31);
}

bool CopyBitmapPixels(DDSURFACEDATA* lpSD, const BMPIMAGE& bmp, const char* file, int nMirrorWidth, int nMirrorHeight) {
  // A surface that cannot be locked gives false before anything is written.
  cSurfaceLock lock(lpSD);
  if (!lock.IsLocked()) return false;
  cSoftSurface& s = *lpSD->lpDD->lpSurface;
  const int w = std::min(bmp.nWidth, s.Width()), h = std::min(bmp.nHeight, s.Height());
  if (s.Format() == D3DFMT_P8) {
    // An 8-bit surface takes only an indexed bitmap of exactly its own size; a size mismatch is
    // logged and a non-indexed bitmap is skipped, and both still report success.
    if (s.Width() != bmp.nWidth || s.Height() != bmp.nHeight) {
      DebugPrintf("CopyBitmap Err %s Surface(%d,%d) Bmp(%d,%d)", file, s.Width(), s.Height(), bmp.nWidth, bmp.nHeight);
      return true;
    }
    if (bmp.indices.empty()) return true;
  }
  // Only bitmaps of 24 bits or more onto an R5G6B5 surface go through the pixel-format fields
  // below; all others use GdiPixel.
  const bool convert16 = s.Format() == D3DFMT_R5G6B5 && bmp.nBitCount >= 24;
  const RGBTRIPLE key = lpDDCon->rgbTransmit16;
  const std::uint32_t keyRgb = static_cast<std::uint32_t>(key.rgbtRed) << 16 | key.rgbtGreen << 8 | key.rgbtBlue;
  // Without mirrored columns every column lands where it is.
  std::vector<int> columns;
  if (nMirrorWidth > 0) {
    columns.resize(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) columns[x] = MirroredIndex(x, nMirrorWidth, s.Width());
  }
  const int* toColumn = columns.empty() ? nullptr : columns.data();
  if (s.Format() == D3DFMT_P8) {
    for (int y = 0; y < h; ++y) {
      const int dy = MirroredIndex(y, nMirrorHeight, s.Height());
      if (dy < 0) continue;
      const std::uint8_t* src = &bmp.indices[static_cast<std::size_t>(y) * bmp.nWidth];
      std::uint8_t* dst = s.Row(dy);
      // Without a column map, each row's indices are copied in one block.
      if (!toColumn) std::memcpy(dst, src, static_cast<std::size_t>(w));
      else
        for (int x = 0; x < w; ++x)
          if (toColumn[x] >= 0) dst[toColumn[x]] = src[x];
    }
    return true;
  }
  StoreBitmap(
      s, bmp, w, h,
      [&](std::uint32_t rgb) {
        if (!convert16) return GdiPixel(rgb, s);
        // The 16-bit transparent colour maps straight to the key pixel.
        if (rgb == keyRgb) return dwTransmit;
        // Each channel is scaled to its field: 255 gives the full mask, and 128 with mask 31 gives
        // 15. A non-key colour that lands on dwTransmit moves one step, down when its blue field
        // is full and up otherwise.
        std::uint32_t value = ToField(rgb >> 16 & 255, pmTexture.nRMask) << pmTexture.nRShift |
                              ToField(rgb >> 8 & 255, pmTexture.nGMask) << pmTexture.nGShift |
                              ToField(rgb & 255, pmTexture.nBMask) << pmTexture.nBShift;
        // Only the key colour may give the key pixel.
        if (value == dwTransmit)
          value = (value >> pmTexture.nBShift & pmTexture.nBMask) == static_cast<std::uint32_t>(pmTexture.nBMask) ? value - 1
                                                                                                                 : value + 1;
        return value;
      },
      [&](int y) { return MirroredIndex(y, nMirrorHeight, s.Height()); }, toColumn);
  return true;
}

// DirectDraw: the loaded bitmap into the record's surface, mirrored by cells, and the record
// named after its file.
bool CopyLoadedBitmap(DDSURFACEDATA* lpSD, const BMPIMAGE& bmp, const char* file, int bpp, int bPalIndex,
                      int nMirrorWidth, int nMirrorHeight) {
  if (!CopyBitmapPixels(lpSD, bmp, file, nMirrorWidth, nMirrorHeight)) return false;
  // The record takes the bitmap's full size, even when the surface it was copied into is smaller.
  lpSD->nWidth = lpSD->nTexWidth = bmp.nWidth;
  lpSD->nHeight = lpSD->nTexHeight = bmp.nHeight;
  lpSD->nMirrorWidth = nMirrorWidth;
  lpSD->nMirrorHeight = nMirrorHeight;
  lpSD->strFile = file;
  lpSD->lpDD->palIndex.clear();
  // A palette index is built only above 8 bits per pixel; at 8 bits it stays empty.
  if (bPalIndex && bpp > 8) return DDMakePalIndex(&lpSD->lpDD->palIndex, lpSD) != 0;
  return true;
}

// Direct3D: a texture of the loaded bitmap (none when it did not load), its mirrored cells
// drawn from a texture of the same bitmap.
int CreateTextureFromBitmap(DDSURFACEDATA* lpSD, const char* file, const std::optional<BMPIMAGE>& bmp, int bColorKey,
                            int bpp, int nDDMemoryType, int nD3DMemoryType, int bRedirect, int bPalIndex,
                            int nMirrorWidth, int nMirrorHeight, int bRestore) {
  DDAllocSurfaceData(lpSD);
  DTDATA& dt = *lpSD->lpDT;
  // A restore keeps the name, file, memory type, transparency and id, so the remade texture takes
  // the old one's place under the same identity.
  if (!bRestore) {
    lpSD->strName = "OffScreenFromFile";
    lpSD->strFile = file;
    dt.nMemoryType = nD3DMemoryType;
    dt.lpSurface.reset();
    dt.lpTexture.reset();
    dt.bTransparent = bColorKey == 1;
    // Redirect records take no id of their own.
    if (!bRedirect) dt.nId = lpDTCon->nSurfaceId++;
  }
  // When loading fails, a first-time record still keeps the setup above; only the error code tells
  // of the failure.
  if (!bmp) {
    if (file && *file) ReportPrintfDebug("LoadImage Err %s", file);
    return DDSURFACE_LOADIMAGE_ERR;
  }
  // A redirect record gets only its sizes; no texture is made for it.
  if (!bRedirect) {
    int texWidth = bmp->nWidth, texHeight = bmp->nHeight;
    DDAdjustTextureSize(&texWidth, &texHeight);
    if (!DDCheckTextureSize(texWidth, texHeight))
      ReportPrintfDebug("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", file);
    // As the texture loader does, a picture larger than the card takes is cut to the card's
    // largest texture (it lies unscaled at the top left) instead of failing the creation.
    texWidth = std::min(texWidth, lpDTCon->caps.nMaxTextureWidth);
    texHeight = std::min(texHeight, lpDTCon->caps.nMaxTextureHeight);
    const D3DCOLOR key = TextureColorKey();
    // The memory type is switched to the render-target kind, yet a file texture is then made in
    // the managed pool with bRenderTarget 0.
    if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_NORT) {
      DebugLog("DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。");
      dt.nMemoryType = DTMEMORYTYPE_VIDEO_RT;
    }
    if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
      dt.bRenderTarget = 0;
      std::shared_ptr<cSoftSurface> texture;
      const HRESULT hr = lpDevice->CreateTexture(texWidth, texHeight, lpDTCon->fmtTexture, SOFTPOOL_MANAGED, texture);
      if (hr == D3DERR_OUTOFVIDEOMEMORY) {
        ReportPrintfDebug("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", file);
        dt.nMemoryType = DTMEMORYTYPE_SYSTEM;
      } else if (hr != S_OK) {
        ReportPrintfDebug("テクスチャの作成に失敗。(%s)", file);
        return hr;
      } else {
        FillTextureFromBitmap(*texture, *bmp, key);
        TakeTexture(dt, std::move(texture), SOFTPOOL_MANAGED);
      }
    }
    // On restore no system-memory texture is made again, since DDRestoreSurface never released it.
    if (dt.nMemoryType == DTMEMORYTYPE_SYSTEM && !bRestore) {
      std::shared_ptr<cSoftSurface> texture;
      const HRESULT hr = lpDevice->CreateTexture(texWidth, texHeight, lpDTCon->fmtTexture, SOFTPOOL_SYSTEMMEM, texture);
      if (hr != S_OK) {
        ReportPrintfDebug("D3DXCreateTextureFromFileEx Err %x %s", static_cast<unsigned>(hr), file);
        TextureFailure();
        return hr;
      }
      FillTextureFromBitmap(*texture, *bmp, key);
      TakeTexture(dt, std::move(texture), SOFTPOOL_SYSTEMMEM);
    }
    lpSD->nWidth = bmp->nWidth;
    lpSD->nHeight = bmp->nHeight;
    lpSD->nTexWidth = dt.desc.Width;
    lpSD->nTexHeight = dt.desc.Height;
    // Mirroring draws from an unmirrored texture of the same bitmap made in a temporary record.
    // Creating that record lists it under a fresh id, and releasing it takes it off the list
    // again.
    if (nMirrorWidth || nMirrorHeight) {
      DDSURFACEDATA original;
      const bool made = CreateTextureFromBitmap(&original, file, bmp, bColorKey, bpp, nDDMemoryType, nD3DMemoryType, 0,
                                                bPalIndex, 0, 0, 0) == DDSURFACE_OK;
      const bool mirrored = made && DDCreateMirror(lpSD, &original, nMirrorWidth, nMirrorHeight);
      DDReleaseSurface(&original);
      if (!mirrored) {
        ReportPrintfDebug("CreateMirror Err");
        return DDSURFACE_MIRROR_ERR;
      }
    }
    // On restore the record is already on the list.
    if (!bRestore) AppendToSurfaceList(lpSD);
  } else {
    lpSD->nWidth = lpSD->nTexWidth = bmp->nWidth;
    lpSD->nHeight = lpSD->nTexHeight = bmp->nHeight;
  }
  lpSD->nMirrorWidth = nMirrorWidth;
  lpSD->nMirrorHeight = nMirrorHeight;
  lpSD->nDDMemoryType = nDDMemoryType;
  dt.palIndex.clear();
  // A failed palette index turns an otherwise finished texture into a load error.
  if (bPalIndex && nScreenBpp > 8 && !DDMakePalIndex(&dt.palIndex, lpSD)) return DDSURFACE_LOADIMAGE_ERR;
  return DDSURFACE_OK;
}

}  // namespace

void DDAdjustTextureSize(int* width, int* height) {
  if (!lpDTCon) return;
  // Example: with both power-of-two sizes and square-only textures, 100 x 30 becomes 128 x 32 and
  // then 128 x 128.
  if (lpDTCon->bPow2) {
    *width = NextPowerOfTwo(*width);
    *height = NextPowerOfTwo(*height);
  }
  if (lpDTCon->bSquareOnly) *width = *height = std::max(*width, *height);
}

bool DDCheckTextureSize(int width, int height) {
  if (!lpDTCon) return true;
  // Both limits are checked, so each one exceeded is reported.
  bool ok = true;
  if (width > lpDTCon->caps.nMaxTextureWidth) {
    ReportPrintfDebug("このビデオカードでは横幅%dを超える画像はサポートされていません！", lpDTCon->caps.nMaxTextureWidth);
    ok = false;
  }
  if (height > lpDTCon->caps.nMaxTextureHeight) {
    ReportPrintfDebug("このビデオカードでは縦幅%dを超える画像はサポートされていません！", lpDTCon->caps.nMaxTextureHeight);
    ok = false;
  }
  return ok;
}

bool DDCreateSurface(DDSURFACEDATA* lpSD, int width, int height, int bColorKey, int nDDMemoryType,
                     int nD3DMemoryType, int bRedirect, int bRestore) {
  if (lpDTCon) {
    DDAllocSurfaceData(lpSD);
    DTDATA& dt = *lpSD->lpDT;
    if (!bRestore) {
      lpSD->strName = "OffScreen";
      // "E" marks an empty surface, which the restore path remakes empty instead of loading a
      // file.
      lpSD->strFile = "E";
      dt.nMemoryType = nD3DMemoryType;
      dt.lpSurface.reset();
      dt.lpTexture.reset();
      dt.bTransparent = bColorKey == 1;
      if (!bRedirect) dt.nId = lpDTCon->nSurfaceId++;
    }
    // A redirect record keeps only its sizes and memory type; no texture is made for it.
    if (bRedirect) {
      lpSD->nWidth = lpSD->nTexWidth = width;
      lpSD->nHeight = lpSD->nTexHeight = height;
      lpSD->nDDMemoryType = nDDMemoryType;
      return true;
    }
    int texWidth = width, texHeight = height;
    DDAdjustTextureSize(&texWidth, &texHeight);
    if (!DDCheckTextureSize(texWidth, texHeight)) ReportPrintfDebug("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");
    // Empty video textures are always made as render targets in the default pool.
    if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_NORT) dt.nMemoryType = DTMEMORYTYPE_VIDEO_RT;
    if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
      dt.bRenderTarget = 1;
      std::shared_ptr<cSoftSurface> texture;
      const HRESULT hr = lpDevice->CreateTexture(texWidth, texHeight, lpDTCon->fmtTexture, SOFTPOOL_DEFAULT, texture);
      if (hr == D3DERR_OUTOFVIDEOMEMORY) {
        ReportPrintfDebug("VRAM不足のためシステムメモリにテクスチャを作成します。(空)");
        dt.nMemoryType = DTMEMORYTYPE_SYSTEM;
      } else if (hr != S_OK) {
        return false;
      } else {
        TakeTexture(dt, std::move(texture), SOFTPOOL_DEFAULT);
      }
    }
    if (dt.nMemoryType == DTMEMORYTYPE_SYSTEM && !bRestore) {
      dt.bRenderTarget = 0;
      std::shared_ptr<cSoftSurface> texture;
      const HRESULT hr = lpDevice->CreateTexture(texWidth, texHeight, lpDTCon->fmtTexture, SOFTPOOL_SYSTEMMEM, texture);
      if (hr != S_OK) {
        ReportPrintfDebug("D3DXCreateTexture Err hr = %x", static_cast<unsigned>(hr));
        TextureFailure();
        return false;
      }
      TakeTexture(dt, std::move(texture), SOFTPOOL_SYSTEMMEM);
    }
    lpSD->nWidth = width;
    lpSD->nHeight = height;
    lpSD->nTexWidth = dt.desc.Width;
    lpSD->nTexHeight = dt.desc.Height;
    // A new render target starts filled with the transparent colour, opaque.
    if (DDSetRenderTarget(0, lpSD)) {
      lpDevice->Clear(nullptr, lpDTCon->dwBackKeyColor);
      DDSetDefaultRenderTarget();
    }
    if (!bRestore) AppendToSurfaceList(lpSD);
    return true;
  }
  // DirectDraw mode.
  if (!lpDDCon || !lpDD) return false;
  DDAllocSurfaceData(lpSD);
  int memoryType = nDDMemoryType;
  // Memory type 1 asks for system memory. Any other value tries video memory first, then falls
  // back to system memory and records type 1.
  if (lpDD->CreateSurface(width, height, memoryType == 1, lpSD->lpDD->lpSurface) != S_OK) {
    if (memoryType == 1) {
      ReportPrintfDebug("CreateSurface System Err");
      return false;
    }
    if (lpDD->CreateSurface(width, height, true, lpSD->lpDD->lpSurface) != S_OK) {
      ReportPrintfDebug("CreateSurface Video -> System Err");
      return false;
    }
    memoryType = 1;
  }
  // Only colour-key mode 1 sets the key. The new surface is then filled with 0 through
  // DDFillRectPal.
  if (bColorKey == 1) lpSD->lpDD->lpSurface->colorKey = dwTransmit;
  lpSD->nWidth = lpSD->nTexWidth = width;
  lpSD->nHeight = lpSD->nTexHeight = height;
  lpSD->nDDMemoryType = memoryType;
  DDFillRectPal(lpSD, 0, 0, width, height, 0);
  return true;
}

int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* file, int bColorKey, int bpp, int nDDMemoryType,
                            int nD3DMemoryType, int bRedirect, int bPalIndex, int nMirrorWidth, int nMirrorHeight,
                            int bRestore) {
  if (lpDTCon) {
    // Direct3D loads the bitmap and builds the texture in one step; any failure comes back as the
    // creation code.
    return CreateTextureFromBitmap(lpSD, file, LoadBitmap(file), bColorKey, bpp, nDDMemoryType, nD3DMemoryType,
                                   bRedirect, bPalIndex, nMirrorWidth, nMirrorHeight, bRestore);
  }
  if (!lpDDCon) return DDSURFACE_CREATESURFACE_ERR;
  const std::optional<BMPIMAGE> bmp = LoadBitmap(file);
  if (!bmp) {
    DebugLog(file ? file : "");
    return DDSURFACE_LOADIMAGE_ERR;
  }
  // The surface is made at the bitmap's size and then filled with its pixels.
  if (!DDCreateSurface(lpSD, bmp->nWidth, bmp->nHeight, bColorKey, nDDMemoryType, 0, 0, 0))
    return DDSURFACE_CREATESURFACE_ERR;
  if (!CopyLoadedBitmap(lpSD, *bmp, file, bpp, bPalIndex, nMirrorWidth, nMirrorHeight)) return DDSURFACE_LOADIMAGE_ERR;
  lpSD->nMirrorWidth = nMirrorWidth;
  lpSD->nMirrorHeight = nMirrorHeight;
  lpSD->nWidth = lpSD->nTexWidth = bmp->nWidth;
  lpSD->nHeight = lpSD->nTexHeight = bmp->nHeight;
  lpSD->strFile = file;
  lpSD->nDDMemoryType = nDDMemoryType;
  return DDSURFACE_OK;
}

bool DDCheckSurfaceErr(int code) {
  switch (code) {
    // Only DDSURFACE_OK counts as success; every other code is logged.
    case DDSURFACE_OK: return true;
    case DDSURFACE_CREATESURFACE_ERR: DebugLog("CREATESURFACE_ERR"); break;
    case DDSURFACE_LOADIMAGE_ERR: DebugLog("LOADIMAGE_ERR"); break;
    case DDSURFACE_SETCOLORKEY_ERR: DebugLog("SETCOLORKEY_ERR"); break;
    default: DebugPrintf("SURFACE_ERR %x", static_cast<unsigned>(code)); break;
  }
  return false;
}

bool DDCopyBitmap(DDSURFACEDATA* lpSD, const char* file, int bpp, int bPalIndex, int nMirrorWidth, int nMirrorHeight) {
  // Direct3D mode and a missing file name report success without doing anything.
  if (lpDTCon || !file || !*file) return true;
  if (!lpDDCon || !lpSD->lpDD || !lpSD->lpDD->lpSurface) return false;
  const std::optional<BMPIMAGE> bmp = LoadBitmap(file);
  return bmp && CopyLoadedBitmap(lpSD, *bmp, file, bpp, bPalIndex, nMirrorWidth, nMirrorHeight);
}

bool DDReloadSurface(DDSURFACEDATA* lpSD, int bpp) {
  if (lpDTCon || !lpSD->lpDD) return true;
  // The palette index is rebuilt only when the record had one, and mirroring uses the record's
  // stored cell sizes.
  return DDCopyBitmap(lpSD, lpSD->strFile.c_str(), bpp, !lpSD->lpDD->palIndex.empty(), lpSD->nMirrorWidth,
                      lpSD->nMirrorHeight);
}

bool DDCreateMirror(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrc, int nCellWidth, int nCellHeight) {
  // Outside Direct3D, or with neither cell size positive, nothing is drawn and the call succeeds.
  if (!lpDTCon || (nCellWidth <= 0 && nCellHeight <= 0)) return true;
  if (lpSD->lpDT && lpSD->lpDT->bRenderTarget && DDSetRenderTarget(0, lpSD)) {
    lpDevice->Clear(nullptr, lpDTCon->dwTexClearColor);
    DDSetDefaultRenderTarget();
  }
  // Each whole cell is drawn from the source with negative sizes along the mirrored directions.
  const int cw = nCellWidth > 0 ? nCellWidth : lpSrc->nWidth;
  const int ch = nCellHeight > 0 ? nCellHeight : lpSrc->nHeight;
  if (cw <= 0 || ch <= 0) return true;
  // Example: a 100 x 40 source with 32-wide cells and no vertical cells draws three cells, reading
  // from x 32, 64 and 96 with width -32, so each cell is read right to left; columns 96 to 99 are
  // not drawn.
  for (int ky = 0; (ky + 1) * ch <= lpSrc->nHeight; ++ky)
    for (int kx = 0; (kx + 1) * cw <= lpSrc->nWidth; ++kx) {
      const int sx = nCellWidth > 0 ? (kx + 1) * cw : kx * cw, sw = nCellWidth > 0 ? -cw : cw;
      const int sy = nCellHeight > 0 ? (ky + 1) * ch : ky * ch, sh = nCellHeight > 0 ? -ch : ch;
      DDBltStretch(lpSD, kx * cw, ky * ch, cw, ch, lpSrc, sx, sy, sw, sh, 0);
    }
  return true;
}

void DDReleaseSurfaceData(DDSURFACEDATA* lpSD) {
  if (lpSD->lpDT) {
    // Only non-redirecting records leave the list, and they take with them every listed entry that
    // shares their texture id.
    if (!lpSD->lpRedirect) {
      const std::int32_t id = lpSD->lpDT->nId;
      lstSurface.remove_if([&](DDSURFACEDATA* entry) { return entry == lpSD || (entry->lpDT && entry->lpDT->nId == id); });
    }
    lpSD->lpDT.reset();
  }
  lpSD->lpDD.reset();
}

void DDReleaseSurface(DDSURFACEDATA* lpSD) { DDReleaseSurfaceData(lpSD); }
