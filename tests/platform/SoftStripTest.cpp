#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/PixelRows.h"
#include "platform/SoftRaster.h"
#include "platform/SoftStrip.h"
#include "platform/SoftTexels.h"

namespace {

using namespace soft_texels;
using Pixels = std::vector<std::uint32_t>;

Pixels AllPixels(const cSoftSurface& s) {
  Pixels out;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) out.push_back(s.Pixel(x, y));
  return out;
}

// Random raw pixels; ARGB ones are often fully clear or fully solid, as sprites are.
void Fill(cSoftSurface& s, std::mt19937& rng) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      std::uint32_t p = static_cast<std::uint32_t>(rng());
      if (s.Format() == D3DFMT_A8R8G8B8 && rng() % 4 != 0) p = (p & 0x00FFFFFF) | (rng() % 2 ? 0xFF000000u : 0u);
      s.SetPixel(x, y, s.BytesPerPixel() == 2 ? p & 0xFFFF : p);
    }
}

bool Inside(const EDGE& e, int x, int y) {
  const std::int64_t value = e.a * kSubPixels * x + e.b * kSubPixels * y + e.c;
  return value > 0 || (value == 0 && e.bInclusive);
}

// The plain rasteriser: every pixel of the target tested against both triangles, its texel read
// on its own, put through stage 0 and drawn as the device draws a row. False when a pixel lies in
// both triangles.
bool DrawPlainly(cSoftSurface& target, const cSoftSurface* texture, const SOFTVERTEX v[4], D3DCOLOR diffuse,
                 const SOFTSTAGE& stage) {
  STRIPTRIANGLE triangles[2];
  if (!StripTriangles(v, target.Width(), target.Height(), triangles)) return true;
  const bool hasTexels = texture && texture->Width() > 0 && texture->Height() > 0;
  const D3DFORMAT f = target.Format();
  for (int y = 0; y < target.Height(); ++y)
    for (int x = 0; x < target.Width(); ++x) {
      int covering = 0;
      for (const STRIPTRIANGLE& tri : triangles) {
        if (tri.y0 > tri.y1 || !Inside(tri.e[0], x, y) || !Inside(tri.e[1], x, y) || !Inside(tri.e[2], x, y)) continue;
        ++covering;
        D3DCOLOR c = SoftCombine(stage, 0xFF000000u, diffuse);
        if (hasTexels) {
          const int tu = TexelAt(tri.pu.At(x, y), texture->Width()), tv = TexelAt(tri.pv.At(x, y), texture->Height());
          c = SoftCombine(stage, PixelToArgb(texture->Format(), texture->Pixel(tu, tv)), diffuse);
        }
        const std::uint32_t a = c >> 24, old = target.Pixel(x, y);
        if (!stage.bAlphaBlend)
          target.SetPixel(x, y, ArgbToPixel(f, c));
        else if (a == 0)
          continue;
        else if (f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8)
          target.SetPixel(x, y, a == 255 ? c : BlendArgb(old, c));  // 32-bit rows blend raw pixels
        else
          target.SetPixel(x, y, ArgbToPixel(f, a == 255 ? c : BlendArgb(PixelToArgb(f, old), c)));
      }
      if (covering > 1) return false;
    }
  return true;
}

SOFTSTAGE RandomStage(std::mt19937& rng) {
  SOFTSTAGE stage;
  switch (rng() % 5) {
    case 0:
      break;  // modulate by the diffuse colour
    case 1:
      stage.nColorOp = D3DTOP_SELECTARG1;
      break;
    case 2:
      stage.nColorOp = D3DTOP_BLENDFACTORALPHA;
      stage.nColorArg2 = D3DTA_TFACTOR;
      break;
    case 3:
      stage.nColorOp = D3DTOP_ADD;
      break;
    default:
      stage.nAlphaOp = D3DTOP_MODULATE;
      break;
  }
  stage.dwTextureFactor = static_cast<D3DCOLOR>(rng());
  stage.bAlphaBlend = rng() % 4 != 0;
  return stage;
}

// The corners of a w x h rectangle turned about (cx, cy), in the order the rotation blit gives
// them, with the texel rectangle (sx, sy, sw, sh) on it.
void TurnedQuad(SOFTVERTEX v[4], float cx, float cy, float w, float h, double radians, float sx, float sy, float sw,
                float sh) {
  const float s = static_cast<float>(std::sin(radians)), c = static_cast<float>(std::cos(radians));
  const auto corner = [&](float fx, float fy, float u, float t) {
    return SOFTVERTEX{cx + fx * c - fy * s - 0.5f, cy + fx * s + fy * c - 0.5f, u, t};
  };
  v[0] = corner(-w / 2, -h / 2, sx, sy);
  v[1] = corner(-w / 2, h / 2, sx, sy + sh);
  v[2] = corner(w / 2, -h / 2, sx + sw, sy);
  v[3] = corner(w / 2, h / 2, sx + sw, sy + sh);
}

// The fast drawing (bands and runs, vector gathers, rows drawn in one pass) gives exactly what the
// plain rasteriser gives: turned quads of every angle, size and sub-pixel position, cut by the
// target's edges, over textures of odd sizes and formats, sampled inside, wrapped and mirrored,
// through the stage operations and with and without blending.
TEST(SoftStripTest, TheFastDrawingMatchesThePlainRasteriser) {
  std::mt19937 rng(135);
  const D3DFORMAT targets[] = {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5};
  const D3DFORMAT textures[] = {D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A1R5G5B5};
  std::uniform_real_distribution<float> unit(0, 1);
  for (int round = 0; round < 400; ++round) {
    cSoftSurface target(1 + static_cast<int>(rng() % 150), 1 + static_cast<int>(rng() % 90), targets[rng() % 3]);
    cSoftSurface texture(1 + static_cast<int>(rng() % 41), 1 + static_cast<int>(rng() % 29), textures[rng() % 5]);
    Fill(target, rng);
    Fill(texture, rng);
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    // Mostly the whole texture, as the rotation blit draws; else a rectangle that wraps.
    float sx = 0, sy = 0, sw = tw, sh = th;
    if (rng() % 3 == 0) {
      sx = std::floor(unit(rng) * 3 * tw - tw), sy = std::floor(unit(rng) * 3 * th - th);
      sw = std::floor(unit(rng) * 2 * tw), sh = std::floor(unit(rng) * 2 * th);
    }
    if (rng() % 4 == 0) sx += sw, sw = -sw;
    const float w = 1 + unit(rng) * 1.5f * static_cast<float>(target.Width());
    const float h = 1 + unit(rng) * 1.5f * static_cast<float>(target.Height());
    const float cx = std::round(unit(rng) * 1.4f * static_cast<float>(target.Width()) - 0.2f * target.Width()) +
                     (rng() % 2 ? 0.0f : unit(rng));
    const float cy = std::round(unit(rng) * 1.4f * static_cast<float>(target.Height()) - 0.2f * target.Height()) +
                     (rng() % 2 ? 0.0f : unit(rng));
    const double angles[] = {0, 30, 45, 90, -30, 180, 270};
    const double degrees = rng() % 2 ? angles[rng() % 7] : unit(rng) * 720.0 - 360.0;
    SOFTVERTEX v[4];
    TurnedQuad(v, cx, cy, w, h, degrees * 0.017453292519943278, sx, sy, sw, sh);
    const D3DCOLOR diffuse = rng() % 2 ? 0xFFFFFFFFu : static_cast<D3DCOLOR>(rng());
    const SOFTSTAGE stage = RandomStage(rng);
    const cSoftSurface* from = rng() % 20 == 0 ? nullptr : &texture;
    cSoftSurface plain = target;
    ASSERT_TRUE(DrawPlainly(plain, from, v, diffuse, stage)) << "a pixel in both triangles, round " << round;
    SoftDrawStrip(target, from, v, diffuse, stage);
    ASSERT_EQ(AllPixels(target), AllPixels(plain)) << "round " << round;
  }
}

// A full screen turned as the benchmark turns it: long runs across many bands.
TEST(SoftStripTest, AFullScreenTurnMatchesThePlainRasteriser) {
  std::mt19937 rng(640);
  cSoftSurface target(640, 480, D3DFMT_X8R8G8B8), texture(640, 480, D3DFMT_A8R8G8B8);
  Fill(target, rng);
  Fill(texture, rng);
  for (const double degrees : {30.0, -117.0}) {
    SOFTVERTEX v[4];
    TurnedQuad(v, 320, 240, 640, 480, degrees * 0.017453292519943278, 0, 0, 640, 480);
    cSoftSurface plain = target;
    ASSERT_TRUE(DrawPlainly(plain, &texture, v, 0xFFFFFFFF, SOFTSTAGE{}));
    SoftDrawStrip(target, &texture, v, 0xFFFFFFFF, SOFTSTAGE{});
    ASSERT_EQ(AllPixels(target), AllPixels(plain)) << degrees;
  }
}

// Texel planes that matter to the vector form: steps that land on texel borders, coordinates
// just below 0 and at the texture's size, far off, infinite and NaN.
PLANE RandomPlane(std::mt19937& rng, int size) {
  const double steps[] = {0, 1, -1, 0.5, -0.5, 1.0 / 3, -2.0 / 3, 0.8660254037844386, 1e-17, 7.25, -1e9};
  const double offsets[] = {0, -1e-12, static_cast<double>(size), size - 1e-9, -0.5, 3.999999999, 1e30, -1e30};
  const auto pick = [&](const auto& table) { return table[rng() % std::size(table)]; };
  PLANE p{pick(steps), pick(steps), pick(offsets)};
  if (rng() % 3 == 0) p.c += std::uniform_real_distribution<double>(-2.0 * size, 2.0 * size)(rng);
  if (rng() % 50 == 0) p.dx = std::numeric_limits<double>::infinity();
  if (rng() % 50 == 0) p.c = std::numeric_limits<double>::quiet_NaN();
  return p;
}

// The vector forms of a run, put in a row and drawn over one, against the scalar form.
void ExpectRunsAlike(std::mt19937& rng, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                     int n, const ::testing::Message& label) {
  Pixels scalar(n, 1), vector(n, 2), wide(n, 3);
  Run32Scalar(scalar.data(), texture, u, v, x, y, n);
  Run32Avx2(vector.data(), texture, u, v, x, y, n);
  Run32Avx512(wide.data(), texture, u, v, x, y, n);
  ASSERT_EQ(vector, scalar) << label;
  ASSERT_EQ(wide, scalar) << label << " (AVX-512)";
  Pixels row(n);
  for (std::uint32_t& p : row) p = static_cast<std::uint32_t>(rng());
  Pixels blendedScalar = row, blendedVector = row, blendedWide = row;
  BlendOverRun32Scalar(blendedScalar.data(), texture, u, v, x, y, n);
  BlendOverRun32Avx2(blendedVector.data(), texture, u, v, x, y, n);
  BlendOverRun32Avx512(blendedWide.data(), texture, u, v, x, y, n);
  ASSERT_EQ(blendedVector, blendedScalar) << label;
  ASSERT_EQ(blendedWide, blendedScalar) << label << " (AVX-512)";
  // Two rows at once, the run's row the first of them and the second, a little further apart
  // than n in their target.
  for (const int first : {y, y - 1}) {
    const std::ptrdiff_t pitch = n + static_cast<int>(rng() % 3);
    Pixels rows(static_cast<std::size_t>(pitch + n));
    for (std::uint32_t& p : rows) p = static_cast<std::uint32_t>(rng());
    Pixels twoScalar = rows, twoVector = rows, twoWide = rows;
    BlendOverTwoRuns32Scalar(twoScalar.data(), pitch, texture, u, v, x, first, n);
    BlendOverTwoRuns32Avx2(twoVector.data(), pitch, texture, u, v, x, first, n);
    BlendOverTwoRuns32Avx512(twoWide.data(), pitch, texture, u, v, x, first, n);
    ASSERT_EQ(twoVector, twoScalar) << label << " (two rows from " << first << ")";
    ASSERT_EQ(twoWide, twoScalar) << label << " (two rows from " << first << ", AVX-512)";
  }
}

TEST(SoftTexelsTest, VectorRunsMatchTheScalarRuns) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(32);
  for (int round = 0; round < 3000; ++round) {
    cSoftSurface texture(1 + static_cast<int>(rng() % 23), 1 + static_cast<int>(rng() % 19),
                         rng() % 6 == 0 ? D3DFMT_R5G6B5 : D3DFMT_A8R8G8B8);
    Fill(texture, rng);
    const PLANE u = RandomPlane(rng, texture.Width()), v = RandomPlane(rng, texture.Height());
    const int x = static_cast<int>(rng() % 100) - 20, y = static_cast<int>(rng() % 100) - 20;
    const int n = static_cast<int>(rng() % 40);
    ExpectRunsAlike(rng, texture, u, v, x, y, n, ::testing::Message() << "round " << round);
    if (HasFatalFailure()) return;
  }
}

// The planes of a texture turned by an angle and scaled, as a turned quad gives them, with the
// texel under pixel (x, y) at (cu, cv) plus a sub-texel offset.
void TurnedPlanes(double degrees, double scale, double cu, double cv, int x, int y, PLANE* u, PLANE* v) {
  const double radians = degrees * 0.017453292519943278;
  const double c = std::cos(radians) * scale, s = std::sin(radians) * scale;
  *u = PLANE{c, s, 0};
  *v = PLANE{-s, c, 0};
  u->c = cu - u->dx * x - u->dy * y;
  v->c = cv - v->dx * x - v->dy * y;
}

// Whole groups of eight are read row by row where their texels lie close together (by AVX-512
// too where the processor has it, the last few pixels as an overlapping group); each must take
// exactly the texel the scalar form takes: turns of every kind, shrunk and enlarged
// textures, runs of odd lengths reaching the texture's last columns and rows, textures narrower
// or lower than a group, texels that wrap, and coordinates on and just beside texel borders.
TEST(SoftTexelsTest, RowReadRunsMatchTheScalarRuns) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  struct SIZE {
    int w, h;
  };
  const SIZE sizes[] = {{61, 53}, {64, 64}, {8, 9}, {7, 40}, {40, 3}, {9, 8}, {1, 1}};
  const double angles[] = {0, 30, 45, 90, 135, 180, -30, -60, 270, 12.5, -100};
  const double scales[] = {1, 0.5, 0.999, 0.25, 1.7, 3};
  // Sub-texel offsets on a border, just beside one (the fixed-point margin is 2^-15), and inside.
  const double offsets[] = {0, 0.5, 1e-12, -1e-12, 1.0 / 32768, -1.0 / 32768, 1.0 / 65536, 0.3, 0.999999};
  std::mt19937 rng(43);
  for (const SIZE size : sizes)
    for (const double degrees : angles)
      for (const double scale : scales)
        for (const double offset : offsets) {
          cSoftSurface texture(size.w, size.h, D3DFMT_A8R8G8B8);
          Fill(texture, rng);
          // Mostly in the middle of the texture; sometimes at its far edges, or off it so that
          // texels wrap.
          const int where = static_cast<int>(rng() % 4);
          const double cu = where == 0 ? size.w - 1 : where == 1 ? size.w * 0.5 : where == 2 ? 0 : -size.w * 0.3;
          const double cv = where == 0 ? size.h - 1 : where == 1 ? size.h * 0.5 : where == 2 ? 0 : size.h * 1.2;
          const int x = static_cast<int>(rng() % 700) - 50, y = static_cast<int>(rng() % 500) - 20;
          PLANE u, v;
          TurnedPlanes(degrees, scale, cu + offset, cv + offset, x, y, &u, &v);
          for (const int n : {1, 7, 8, 9, 15, 16, 17, 31, 64, 77}) {
            // The run starts n / 2 pixels before the pixel placed above.
            const int first = x - n / 2;
            const auto label = [&] {
              return ::testing::Message() << size.w << "x" << size.h << " turned " << degrees << " scaled " << scale
                                          << " offset " << offset << " where " << where << " n " << n;
            };
            ExpectRunsAlike(rng, texture, u, v, first, y, n, label());
            if (HasFatalFailure()) return;
          }
        }
}

}  // namespace
