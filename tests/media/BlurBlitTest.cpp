/*
 * Checks DDBltBlur, a box blur from a source surface onto a canvas, in each graphics mode. Fixed 6
 * x 4 pictures are compared with listed pixels, then random and long-row cases are compared with
 * cPlainBlur, which reads every box pixel one by one. In each check cEffectScene provides the
 * canvas and source: the canvas is filled, the blur runs, and the picture is read back as raw
 * pixels. Further tests pin down radii of zero or below, a blur onto the surface itself, a source
 * that cannot be locked, and an 8-bit screen.
 */
#include <gtest/gtest.h>

#include <random>

#include "EffectTestSupport.h"
#include "GfxTestSupport.h"
#include "media/gfx/BlurBlit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/PixelEffect.h"
#include "media/gfx/Surface.h"

using namespace gfx_test;
using namespace effect_test;

namespace {

using Pixels = std::vector<std::uint32_t>;

// Both source and canvas of the fixed tests are 6 x 4.
constexpr int kWidth = 6, kHeight = 4;
// A blend pair whose first value is the colour Pack adds: red byte 0x20, green 0x30, blue 0x40.
const int kAdd[2] = {0x00203040, 7};

// A 6 x 4 source of distinct pixels, transparent at (2, 1).
std::vector<int> BlurSource() {
  // Pixel numbers run 0 to 23 row by row, so every source pixel differs; number 8, at (2, 1), is
  // replaced by kClear.
  std::vector<int> numbers;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) numbers.push_back(x == 2 && y == 1 ? kClear : y * kWidth + x);
  return numbers;
}

// The canvas after radii (1, 1), (2, 2) and, in Direct3D, (2, 1) with the colour add; flags 1.
struct BLURCASE {
  GFXMODE mode;
  // One expected canvas per radius pair. The DirectDraw cases list two, so the colour-add round
  // runs only in Direct3D.
  std::vector<Pixels> pictures;
};

class BlurTest : public ::testing::TestWithParam<BLURCASE> {};

TEST_P(BlurTest, EachPixelAveragesItsBox) {
  const BLURCASE& c = GetParam();
  cEffectScene scene(c.mode, kWidth, kHeight);
  scene.MakeSource(kWidth, kHeight, BlurSource());
  const int radii[3][2] = {{1, 1}, {2, 2}, {2, 1}};
  // Runs one radius pair per listed picture and refills the canvas with the background each time.
  for (std::size_t k = 0; k < c.pictures.size(); ++k) {
    scene.SetCanvas(Pixels(kWidth * kHeight, Background()));
    // With flags 1 the transparent pixel at (2, 1) is not drawn, so index 8 of every expected
    // picture still holds the background.
    EXPECT_TRUE(DDBltBlur(scene.Canvas(), 0, 0, kWidth, kHeight, radii[k][0], radii[k][1], scene.Source(), 0, 0, 1,
                          k == 2 ? kAdd : nullptr));
    EXPECT_EQ(scene.Picture(), c.pictures[k]) << k;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, BlurTest,
                         ::testing::Values(
    BLURCASE{kD3D32,
             {
                 Pixels{0xFF112949, 0xFF2B5957, 0xFF60BA74, 0xFF959B91, 0xFFCA7CAE, 0xFF7F5DCB,
                        0xFF304CA0, 0xFF4A7C6E, 0xFF0A0B0C, 0xFFB3987B, 0xFFA99F85, 0xFF5E80A2,
                        0xFF6E92CE, 0xFF88829C, 0xFFBF7491, 0xFFB0A0B8, 0xFF67A573, 0xFF5C8650,
                        0xFFACD87C, 0xFF86888A, 0xFF7B69A7, 0xFF708AC4, 0xFF656BA1, 0xFF9A8C7E},
                 Pixels{0xFF4A7C6E, 0xFF549272, 0xFF778873, 0xFF8FAE70, 0xFF828A91, 0xFF847A94,
                        0xFF697485, 0xFF7D8390, 0xFF0A0B0C, 0xFF909486, 0xFF84898F, 0xFF788187,
                        0xFF68827C, 0xFF729087, 0xFF79898F, 0xFF7E8A8C, 0xFF848B9A, 0xFF828097,
                        0xFF7C9088, 0xFF839294, 0xFF828E99, 0xFF76838A, 0xFF819092, 0xFF7D8E8A},
                 Pixels{0xFF4B8997, 0xFF66BAA6, 0xFF80AAB4, 0xFFB5CBD1, 0xFFAAACEE, 0xFFAF87FD,
                        0xFF6AACAE, 0xFF74C2B2, 0xFF0A0B0C, 0xFFAFDEB0, 0xFFA2BAD1, 0xFFA4AAD4,
                        0xFFA8B2DC, 0xFFBEB0E9, 0xFFB9BFE8, 0xFFADC0C0, 0xFFA0C1BD, 0xFF8CC6AC,
                        0xFFA6B8CA, 0xFFABBED9, 0xFF9BB9E7, 0xFF909AE4, 0xFFA5BBE1, 0xFFA0B6DA},
             }},
    BLURCASE{kD3D16Window,
             {
                 Pixels{0x8CA9, 0x994F, 0xB6AC, 0xD209, 0xED76, 0xCAD3,
                        0xA0D0, 0xAD6E, 0x8421, 0xB9B0, 0xC195, 0xBEF2,
                        0xC90E, 0xD5AC, 0xCAF1, 0x9A18, 0xA9D3, 0xC630,
                        0xB14C, 0xBDEA, 0xBA4F, 0xB5B4, 0xD211, 0xCD6E},
                 Pixels{0xAD6E, 0xB1CC, 0xB18F, 0xC1F0, 0xBE71, 0xBA54,
                        0xC18D, 0xBE0E, 0x8421, 0xC232, 0xBE31, 0xC1F2,
                        0xB5AC, 0xB5ED, 0xB5AF, 0xC210, 0xBDF1, 0xC1D2,
                        0xBDCB, 0xB9CE, 0xB5B0, 0xBE10, 0xB9D2, 0xBDB1},
                 Pixels{0xA5F6, 0xB6B2, 0xC253, 0xDEB8, 0xDB15, 0xDED9,
                        0xBA15, 0xBE73, 0x8421, 0xCE97, 0xCB18, 0xC6FB,
                        0xE253, 0xD6D7, 0xCA78, 0xC2F9, 0xBEDA, 0xC679,
                        0xCA91, 0xC295, 0xC676, 0xD2D7, 0xCE38, 0xD617},
             }},
    BLURCASE{kD3D16Full,
             {
                 Pixels{0x1949, 0x328F, 0x6D4C, 0xA409, 0xDAD6, 0x9593,
                        0x4190, 0x5ACE, 0x4208, 0x7350, 0x8315, 0x7DD2,
                        0x920E, 0xAB4C, 0x95D1, 0x3418, 0x5393, 0x8C50,
                        0x628C, 0x7BCA, 0x748F, 0x6B54, 0xA411, 0x9ACE},
                 Pixels{0x5ACE, 0x638C, 0x630F, 0x83D0, 0x7CD1, 0x7494,
                        0x830D, 0x7C0E, 0x4208, 0x8452, 0x7C51, 0x83D2,
                        0x6B4C, 0x6BCD, 0x6B4F, 0x8410, 0x7BD1, 0x8392,
                        0x7B8B, 0x738E, 0x6B50, 0x7C10, 0x7392, 0x7B51},
                 Pixels{0x4BD6, 0x6D52, 0x8493, 0xBD58, 0xB615, 0xBD99,
                        0x7415, 0x7CD3, 0x4208, 0x9D17, 0x9618, 0x8DDB,
                        0xC493, 0xAD97, 0x94D8, 0x85D9, 0x7D9A, 0x8CD9,
                        0x9511, 0x8515, 0x8CD6, 0xA597, 0x9C58, 0xAC17},
             }},
    BLURCASE{kDD32,
             {
                 Pixels{0x5A112949, 0x5A2B5957, 0x5A60BA74, 0x5A959B91, 0x5ACA7CAE, 0x5A7F5DCB,
                        0x5A304CA0, 0x5A4A7C6E, 0x5A0A0B0C, 0x5AB3987B, 0x5AA99F85, 0x5A5E80A2,
                        0x5A6E92CE, 0x5A88829C, 0x5ABF7491, 0x5AB0A0B8, 0x5A67A573, 0x5A5C8650,
                        0x5AACD87C, 0x5A86888A, 0x5A7B69A7, 0x5A708AC4, 0x5A656BA1, 0x5A9A8C7E},
                 Pixels{0x5A4A7C6E, 0x5A549272, 0x5A778873, 0x5A8FAE70, 0x5A828A91, 0x5A847A94,
                        0x5A697485, 0x5A7D8390, 0x5A0A0B0C, 0x5A909486, 0x5A84898F, 0x5A788187,
                        0x5A68827C, 0x5A729087, 0x5A79898F, 0x5A7E8A8C, 0x5A848B9A, 0x5A828097,
                        0x5A7C9088, 0x5A839294, 0x5A828E99, 0x5A76838A, 0x5A819092, 0x5A7D8E8A},
             }},
    BLURCASE{kDD16,
             {
                 Pixels{0x18A9, 0x314F, 0x6AAC, 0xA409, 0xDD76, 0x96D3,
                        0x40D0, 0x596E, 0x4208, 0x7470, 0x8595, 0x7EF2,
                        0x910E, 0xA9AC, 0x92F1, 0x34B8, 0x55D3, 0x8D30,
                        0x614C, 0x79EA, 0x734F, 0x6CB4, 0xA611, 0x9B6E},
                 Pixels{0x596E, 0x61CC, 0x62AF, 0x8450, 0x7DD1, 0x7654,
                        0x818D, 0x7A0E, 0x4208, 0x8472, 0x7D31, 0x8572,
                        0x69AC, 0x6A4D, 0x6B0F, 0x8470, 0x7CF1, 0x8532,
                        0x79CB, 0x724E, 0x6B30, 0x7CB0, 0x74B2, 0x7CD1},
             }}),
                         [](const auto& info) { return std::string(info.param.mode.pszName); });
// clang-format on

// The box read pixel by pixel, as the routine is defined; add is the colour a blend pair adds in
// Direct3D.
class cPlainBlur {
 public:
  // Keeps only a reference to src, so the pixel vector must outlive the object; each test builds
  // and uses it in a single expression.
  cPlainBlur(const Pixels& src, int w, int h) : m_src(src), m_nWidth(w), m_nHeight(h) {}

  // For pixel (i, j) the box spans rows j - ry to j + ry - 1 and columns i - rx to i + rx - 1. It
  // is therefore 2rx by 2ry and not centred: rx = 1 takes columns i - 1 and i. Box pixels count
  // only if they lie inside both the blit rectangle and the source.
  void Draw(Pixels& dst, int dw, int dh, int x, int y, int w, int h, int rx, int ry, int sx, int sy, int flags,
            std::uint32_t add = 0) const {
    // Radii of zero or below return before drawing anything.
    if (rx <= 0 || ry <= 0) return;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        // A pixel is written only where its source pixel exists and its canvas position lies on
        // the canvas.
        if (!Inside(sx + i, sy + j) || !(x + i >= 0 && x + i < dw && y + j >= 0 && y + j < dh)) continue;
        // With flags 1 a transparent source pixel leaves its canvas pixel untouched, and
        // transparent box pixels are left out of the average.
        if (flags == 1 && LeftOut(At(sx + i, sy + j))) continue;
        std::uint32_t sums[3] = {0, 0, 0}, count = 0;
        for (int row = j - ry; row < j + ry; ++row)
          for (int col = i - rx; col < i + rx; ++col) {
            if (row < 0 || row >= h || col < 0 || col >= w || !Inside(sx + col, sy + row)) continue;
            const std::uint32_t p = At(sx + col, sy + row);
            if (flags == 1 && LeftOut(p)) continue;
            for (int k = 0; k < 3; ++k) sums[k] += Channel(p, k);
            ++count;
          }
        // The count is zero when flags 1 drops every box pixel; the canvas pixel is then kept.
        if (count == 0) continue;
        std::uint32_t& d = dst[static_cast<std::size_t>(y + j) * dw + x + i];
        // Averages are truncated by integer division: a channel sum of 5 over 2 pixels gives 2.
        d = Pack(d, sums[0] / count, sums[1] / count, sums[2] / count, add);
      }
  }

 private:
  bool Inside(int u, int v) const { return u >= 0 && v >= 0 && u < m_nWidth && v < m_nHeight; }
  std::uint32_t At(int u, int v) const { return m_src[static_cast<std::size_t>(v) * m_nWidth + u]; }
  // In DirectDraw only pixels equal to dwTransmit are transparent. In Direct3D, a 32-bit pixel is
  // transparent when its top byte is 0, and a 16-bit one by the bit test shown.
  static bool LeftOut(std::uint32_t p) {
    if (!lpDTCon) return p == dwTransmit;
    return nScreenBpp == 32 ? (p >> 24) == 0 : (p & 0xA000) == 0;
  }
  // Red, green, blue: bytes of 32-bit pixels, fields of 16-bit ones.
  static std::uint32_t Channel(std::uint32_t p, int k) {
    // 32-bit pixels are read with fixed A8R8G8B8 fields; 16-bit ones with the texture format's
    // fields.
    const PIXELMASKS m = nScreenBpp == 32 ? PixelMasksOf(D3DFMT_A8R8G8B8) : pmTexture;
    const int shifts[3] = {m.nRShift, m.nGShift, m.nBShift}, masks[3] = {m.nRMask, m.nGMask, m.nBMask};
    return PixelField(p, shifts[k], masks[k]);
  }
  // Adds each byte of add, scaled to the channel's range, then clamps at the top of that range.
  // With a red mask of 31, 0x20 adds 32 * 31 / 255 = 3.
  static std::uint32_t Pack(std::uint32_t old, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t add) {
    const PIXELMASKS& m = pmTexture;
    const std::uint32_t masks[3] = {nScreenBpp == 32 ? 255u : static_cast<std::uint32_t>(m.nRMask),
                                    nScreenBpp == 32 ? 255u : static_cast<std::uint32_t>(m.nGMask),
                                    nScreenBpp == 32 ? 255u : static_cast<std::uint32_t>(m.nBMask)};
    std::uint32_t* channels[3] = {&r, &g, &b};
    for (int k = 0; k < 3; ++k)
      *channels[k] = std::min(masks[k], *channels[k] + (add >> (16 - 8 * k) & 255) * masks[k] / 255);
    // In 32 bits, Direct3D writes a top byte of 0xFF while DirectDraw keeps the canvas pixel's top
    // byte, which is why the kDD32 pictures keep 0x5A.
    if (nScreenBpp == 32) return (lpDTCon ? 0xFF000000u : old & 0xFF000000u) | r << 16 | g << 8 | b;
    const std::uint32_t p = r << m.nRShift | g << m.nGShift | b << m.nBShift;
    // 16-bit Direct3D results get bit 15 set and are then passed through OnCanvas.
    return lpDTCon ? OnCanvas(0x8000u | p) : p;
  }

  const Pixels& m_src;
  int m_nWidth, m_nHeight;
};

class BlurRandomTest : public ::testing::TestWithParam<GFXMODE> {};

// The running sums give exactly what reading every box gives, on random pictures, rectangles
// and radii; in Direct3D some with a colour add. The last rounds take boxes of 16 x 16 pixels
// and just over.
TEST_P(BlurRandomTest, RunningSumsMatchThePlainBox) {
  // The source is larger than the canvas and offset from it, so rectangles can cross every edge of
  // both.
  constexpr int kSrcW = 37, kSrcH = 23, kDstW = 31, kDstH = 27;
  cEffectScene scene(GetParam(), kDstW, kDstH);
  // The seed is fixed, so every run draws the same 16 rounds.
  std::mt19937 rng(1234);
  for (int round = 0; round < 16; ++round) {
    Pixels src(kSrcW * kSrcH), dst(kDstW * kDstH);
    for (std::uint32_t& p : src) {
      // About one pixel in ten is kClear and one in ten kKey, so both transparency tests in
      // LeftOut are met.
      const int pick = static_cast<int>(rng() % 10);
      p = pick == 0 ? SourceRaw(kClear) : pick == 1 ? SourceRaw(kKey) : Distinct(static_cast<int>(rng() % 190));
    }
    for (std::uint32_t& p : dst) p = OnCanvas(Distinct(static_cast<int>(rng() % 190)));
    // Each round releases the scene's source before a new raw surface takes its place.
    DDReleaseSurface(scene.Source());
    MakeRawSurface(scene.Source(), kSrcW, kSrcH, src, true);
    scene.SetCanvas(dst);
    // x runs from -6 to 13, y from -5 to 10, w from 1 to 40, h from 1 to 30, sx from -6 to 17 and
    // sy from -4 to 9, so many rectangles start before or end past the surfaces.
    const int x = static_cast<int>(rng() % 20) - 6, y = static_cast<int>(rng() % 16) - 5;
    const int w = static_cast<int>(rng() % 40) + 1, h = static_cast<int>(rng() % 30) + 1;
    const int sx = static_cast<int>(rng() % 24) - 6, sy = static_cast<int>(rng() % 14) - 4;
    // In round 11, rx is 100 and in round 10, ry is 90, both larger than any rectangle, so a box
    // can cover the whole rectangle. Rounds 12 to 14 use radius 8, a 16 x 16 box, and round 15
    // uses radius 9, an 18 x 18 box.
    int rx = round == 11 ? 100 : static_cast<int>(rng() % 7) + 1, ry = round == 10 ? 90 : static_cast<int>(rng() % 6) + 1;
    if (round >= 12) rx = ry = round == 15 ? 9 : 8;
    const int flags = static_cast<int>(rng() % 2);
    // The colour add needs lpDTCon and is drawn in about one round in three.
    const bool add = lpDTCon && rng() % 3 == 0;
    // The plain blur writes into dst, which then serves as the expected picture for the same
    // arguments.
    cPlainBlur(src, kSrcW, kSrcH).Draw(dst, kDstW, kDstH, x, y, w, h, rx, ry, sx, sy, flags, add ? kAdd[0] : 0);
    EXPECT_TRUE(DDBltBlur(scene.Canvas(), x, y, w, h, rx, ry, scene.Source(), sx, sy, flags, add ? kAdd : nullptr));
    EXPECT_EQ(scene.Picture(), dst) << "round " << round;
  }
}

// Rows many times longer than a vector, cut at both ends, as a full-screen blur has them.
TEST_P(BlurRandomTest, LongRowsMatchThePlainBox) {
  constexpr int kSrcW = 203, kSrcH = 19, kDstW = 197, kDstH = 17;
  cEffectScene scene(GetParam(), kDstW, kDstH);
  std::mt19937 rng(99);
  Pixels src(kSrcW * kSrcH), dst(kDstW * kDstH);
  for (std::uint32_t& p : src) {
    const int pick = static_cast<int>(rng() % 8);
    p = pick == 0 ? SourceRaw(kClear) : pick == 1 ? SourceRaw(kKey) : Distinct(static_cast<int>(rng() % 190));
  }
  for (std::uint32_t& p : dst) p = OnCanvas(Distinct(static_cast<int>(rng() % 190)));
  DDReleaseSurface(scene.Source());
  MakeRawSurface(scene.Source(), kSrcW, kSrcH, src, true);
  // Each radius starts from the same canvas, and expected is a fresh copy of it.
  for (const int radius : {1, 2, 3, 4, 5}) {
    scene.SetCanvas(dst);
    Pixels expected = dst;
    // The rectangle covers canvas columns -3 to 201, so on the 197-wide canvas 3 columns are cut
    // on the left and 5 on the right. Rows 1 to 18 lose 2 at the bottom of the 17-row canvas.
    cPlainBlur(src, kSrcW, kSrcH).Draw(expected, kDstW, kDstH, -3, 1, 205, 18, radius, radius, 2, 0, 1);
    EXPECT_TRUE(DDBltBlur(scene.Canvas(), -3, 1, 205, 18, radius, radius, scene.Source(), 2, 0, 1, nullptr));
    EXPECT_EQ(scene.Picture(), expected) << "radius " << radius;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, BlurRandomTest, ::testing::Values(kD3D32, kD3D16Window, kD3D16Full, kDD32, kDD16),
                         ModeName);

class BlurModeTest : public ::testing::TestWithParam<GFXMODE> {};

// DDBltBlur still returns true, but the canvas stays all background.
TEST_P(BlurModeTest, RadiiOfZeroOrBelowDrawNothing) {
  cEffectScene scene(GetParam(), kWidth, kHeight);
  scene.MakeSource(kWidth, kHeight, BlurSource());
  for (const auto& [rx, ry] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, 2}, std::pair{3, -4}})
    EXPECT_TRUE(DDBltBlur(scene.Canvas(), 0, 0, kWidth, kHeight, rx, ry, scene.Source(), 0, 0, 0, nullptr));
  EXPECT_EQ(scene.Picture(), Pixels(kWidth * kHeight, Background()));
}

TEST_P(BlurModeTest, ASurfaceBlurredOntoItselfReadsThePictureAsItWas) {
  cEffectScene scene(GetParam(), kWidth, kHeight);
  scene.MakeSource(kWidth, kHeight, BlurSource());
  DDSURFACEDATA copy;
  Pixels source;
  for (const int n : BlurSource()) source.push_back(SourceRaw(n));
  MakeRawSurface(&copy, kWidth, kHeight, source, true);
  EXPECT_TRUE(DDBltBlur(scene.Canvas(), 0, 0, kWidth, kHeight, 2, 2, scene.Source(), 0, 0, 1, nullptr));
  // The copy is blurred onto itself and must match the canvas blurred from a separate source,
  // which shows that every box is read from the picture as it was before any write.
  EXPECT_TRUE(DDBltBlur(&copy, 0, 0, kWidth, kHeight, 2, 2, &copy, 0, 0, 1, nullptr));
  // Where the canvas took nothing, the source keeps its own pixel; a DirectDraw pixel keeps its
  // own fourth byte.
  const Pixels picture = scene.Picture();
  // DirectDraw at 32 bits compares only the low three bytes, because the canvas keeps the
  // background's top byte and the copy keeps its source's.
  const std::uint32_t colour = !lpDTCon && nScreenBpp == 32 ? 0x00FFFFFFu : 0xFFFFFFFFu;
  for (std::size_t k = 0; k < picture.size(); ++k)
    EXPECT_EQ(Raw(copy, static_cast<int>(k % kWidth), static_cast<int>(k / kWidth)) & colour,
              (picture[k] == Background() ? source[k] : picture[k]) & colour)
        << k;
  DDReleaseSurface(&copy);
}

TEST_P(BlurModeTest, AnUnlockableSurfaceIsReported) {
  cEffectScene scene(GetParam(), kWidth, kHeight);
  scene.MakeSource(kWidth, kHeight, BlurSource());
  // Releasing the source's data leaves a surface that cannot be locked, and DDBltBlur then returns
  // false.
  DDReleaseSurfaceData(scene.Source());
  EXPECT_FALSE(DDBltBlur(scene.Canvas(), 0, 0, kWidth, kHeight, 1, 1, scene.Source(), 0, 0, 0, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Modes, BlurModeTest, ::testing::Values(kD3D32, kD3D16Window, kDD32, kDD16), ModeName);

// On an 8-bit screen DDBltBlur returns true and draws nothing.
TEST(BlurTest, EightBitScreensDrawNothing) {
  cEffectScene scene(kDD8, kWidth, kHeight);
  scene.MakeSource(kWidth, kHeight, BlurSource());
  EXPECT_TRUE(DDBltBlur(scene.Canvas(), 0, 0, kWidth, kHeight, 1, 1, scene.Source(), 0, 0, 0, nullptr));
  EXPECT_EQ(scene.Picture(), Pixels(kWidth * kHeight, Background()));
}

}  // namespace
