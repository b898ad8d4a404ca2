#include <gtest/gtest.h>

#include "EffectTestSupport.h"
#include "GfxTestSupport.h"
#include "media/gfx/AlphaBlit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "platform/PixelRows.h"

using namespace gfx_test;
using namespace effect_test;

namespace {

using Pixels = std::vector<std::uint32_t>;

// One row of four source pixels drawn over four destination pixels on the per-pixel road.
struct HALFCASE {
  GFXMODE mode;
  Pixels src, dst;
  Pixels keyed;   // flags 1
  Pixels opaque;  // flags 0
};

// 8-bit screens mix through the blend table argument.
std::uint8_t blendTable[65536];

class HalfPixelsTest : public ::testing::TestWithParam<HALFCASE> {
 protected:
  static void SetUpTestSuite() {
    for (int d = 0; d < 256; ++d)
      for (int s = 0; s < 256; ++s) blendTable[d * 256 + s] = static_cast<std::uint8_t>((d * 16 + s) & 255);
  }
};

TEST_P(HalfPixelsTest, EveryDrawnPixelIsTheHalfAndHalfMixtureWhateverTheTransparency) {
  const HALFCASE& c = GetParam();
  cEffectScene scene(c.mode, 4, 1);
  MakeRawSurface(scene.Source(), 4, 1, c.src, true);
  for (const int flags : {1, 0}) {
    for (const int t : {0, 128, 255, -1}) {
      scene.SetCanvas(c.dst);
      const bool drawn = t < 0 ? DDBltHalf(scene.Canvas(), 0, 0, 4, 1, scene.Source(), 0, 0, flags, blendTable)
                               : DDBltAlpha(scene.Canvas(), 0, 0, 4, 1, scene.Source(), 0, 0, flags, blendTable, t);
      EXPECT_TRUE(drawn);
      EXPECT_EQ(scene.Picture(), flags == 1 ? c.keyed : c.opaque) << "flags " << flags << " t " << t;
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Modes, HalfPixelsTest,
    ::testing::Values(
        // Alpha 0 is left out; every written pixel is opaque.
        HALFCASE{kD3D32,
                 {0xFFC83264, 0x00C83264, 0x80FFFFFF, 0x01000000},
                 {0xFF643200, 0xFF102030, 0x00000000, 0xFFFFFFFF},
                 {0xFF963232, 0xFF102030, 0xFF7F7F7F, 0xFF7F7F7F},
                 {0xFF963232, 0xFF6C294A, 0xFF7F7F7F, 0xFF7F7F7F}},
        // A texel is left out when bits 15 and 13 are both clear: 0x2000 is drawn, 0x4000 is not.
        HALFCASE{kD3D16Window,
                 {0x2000, 0x4000, 0xFFFF, 0xD145},
                 {0x90C8, 0x8421, 0x0000, 0xFFFF},
                 {0x9864, 0x8421, 0xBDEF, 0xE692},
                 {0x9864, 0xA000, 0xBDEF, 0xE692}},
        // Into the full-screen back buffer the texel's 5-bit green counts twice.
        HALFCASE{kD3D16Full,
                 {0x2000, 0x4000, 0xFFFF, 0xD145},
                 {0x2188, 0x4208, 0x0000, 0xFFFF},
                 {0x30C4, 0x4208, 0x7BEF, 0xCD32},
                 {0x30C4, 0x6104, 0x7BEF, 0xCD32}},
        // (100, 50, 200) over (0, 50, 100) gives (50, 50, 150); the fourth byte stays; a key
        // destination takes the source's colour.
        HALFCASE{kDD32,
                 {0x00C83264, 0x00102030, 0x00FF00FF, 0x00FFFFFF},
                 {0x11643200, 0x00FF00FF, 0x00000000, 0x22000000},
                 {0x11963232, 0x00102030, 0x00000000, 0x227F7F7F},
                 {0x11963232, 0x00102030, 0x007F007F, 0x227F7F7F}},
        // Fields widened to 8 bits, mixed and narrowed again.
        HALFCASE{kDD16,
                 {0xF800, 0x1234, 0xF81F, 0xFFFF},
                 {0x07EA, 0xF81F, 0x0000, 0x8410},
                 {0x7BE4, 0x1234, 0x0000, 0xBDF7},
                 {0x7BE4, 0x1234, 0x780F, 0xBDF7}},
        // Source 5 over 9 is table[9 * 256 + 5]; index 0 takes the source; a source 0 is left out.
        HALFCASE{kDD8, {5, 7, 0, 9}, {9, 0, 3, 4}, {0x95, 7, 3, 0x49}, {0x95, 7, 0x30, 0x49}}),
    [](const auto& info) { return std::string(info.param.mode.pszName); });
// clang-format on

class AlphaModeTest : public ::testing::TestWithParam<GFXMODE> {};

TEST_P(AlphaModeTest, ABlitReachingPastBothSurfacesIsClippedToBoth) {
  cEffectScene scene(GetParam(), 3, 2);
  scene.MakeSource(2, 2, {0, 1, 2, 3});
  // Destination columns -1 .. 2 over source columns -1 .. 2: only source columns 0 and 1 at
  // destination columns 0 and 1 of row 1 lie inside both.
  EXPECT_TRUE(DDBltHalf(scene.Canvas(), -1, 1, 4, 3, scene.Source(), -1, 0, 0, blendTable));
  const Pixels picture = scene.Picture();
  const Pixels background(3, Background());
  EXPECT_EQ(Pixels(picture.begin(), picture.begin() + 3), background);
  EXPECT_NE(picture[3], Background());
  EXPECT_NE(picture[4], Background());
  EXPECT_EQ(picture[5], Background());
}

TEST_P(AlphaModeTest, AnUnlockableSurfaceIsReportedAndLeavesThePicture) {
  cEffectScene scene(GetParam(), 2, 1);
  scene.MakeSource(2, 1, {0, 1});
  DDReleaseSurfaceData(scene.Source());
  EXPECT_FALSE(DDBltHalf(scene.Canvas(), 0, 0, 2, 1, scene.Source(), 0, 0, 0, blendTable));
  EXPECT_EQ(scene.Picture(), Pixels(2, Background()));
}

INSTANTIATE_TEST_SUITE_P(Modes, AlphaModeTest, ::testing::Values(kD3D32, kD3D16Window, kD3D16Full, kDD32, kDD16, kDD8),
                         ModeName);

// The quad road: a render target drawn from a texture in video memory, with opacity 255 - t.
TEST(AlphaQuadTest, TheVertexAlphaIs255MinusT) {
  cEffectScene scene(kD3D32, 3, 1);
  const Pixels src = {0xFFC83264, 0x00FFFFFF, 0x80405060};
  MakeRawSurface(scene.Source(), 3, 1, src, false);
  const Pixels dst = {0xFF643200, 0xFF102030, 0xFF000000};
  for (const int t : {0, 96, 128, 255}) {
    scene.SetCanvas(dst);
    EXPECT_TRUE(t == 128 ? DDBltHalf(scene.Canvas(), 0, 0, 3, 1, scene.Source(), 0, 0, 1, nullptr)
                         : DDBltAlpha(scene.Canvas(), 0, 0, 3, 1, scene.Source(), 0, 0, 1, nullptr, t));
    Pixels expected;
    for (int i = 0; i < 3; ++i) {
      // Texture alpha times vertex alpha, as the modulate operation rounds it.
      const std::uint32_t alpha = ((src[i] >> 24) * static_cast<std::uint32_t>(255 - t) + 127) / 255;
      expected.push_back(alpha == 0     ? dst[i]
                         : alpha == 255 ? src[i]
                                        : BlendArgb(dst[i], (src[i] & 0xFFFFFF) | alpha << 24));
    }
    EXPECT_EQ(scene.Picture(), expected) << t;
  }
}

TEST(AlphaQuadTest, TheQuadIsClippedToTheSourceImage) {
  cEffectScene scene(kD3D32, 4, 1);
  MakeRawSurface(scene.Source(), 2, 1, {0xFF112233, 0xFF445566}, false);
  EXPECT_TRUE(DDBltAlpha(scene.Canvas(), 0, 0, 4, 1, scene.Source(), -1, 0, 0, nullptr, 0));
  EXPECT_EQ(scene.Picture(), (Pixels{Background(), 0xFF112233, 0xFF445566, Background()}));
}

// A redirect record reads its target's cell mirrored, on the per-pixel road as on the quad road.
TEST(AlphaQuadTest, ARedirectRecordMixesInTheMirroredCell) {
  cEffectScene scene(kD3D32, 4, 1);
  const Pixels cells = {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040};
  for (const bool system : {true, false}) {
    DDSURFACEDATA target, redirect;
    MakeRawSurface(&target, 4, 1, cells, system);
    ASSERT_TRUE(DDCreateSurface(&redirect, 4, 1, 1, 0, system ? DTMEMORYTYPE_SYSTEM : 0, 1, 0));
    redirect.nMirrorWidth = 2;
    redirect.lpRedirect = &target;
    scene.SetCanvas(Pixels(4, 0xFF000000));
    DDBltAlpha(scene.Canvas(), 0, 0, 2, 1, &redirect, 0, 0, 1, nullptr, 0);
    DDBltAlpha(scene.Canvas(), 2, 0, 1, 1, &redirect, 2, 0, 1, nullptr, 0);
    const Pixels picture = scene.Picture();
    // Cell 0 reads 0x20 then 0x10; a part of cell 1 reads its mirrored first column, 0x40.
    const Pixels expected = system ? Pixels{0xFF000010, 0xFF000008, 0xFF000020, 0xFF000000}
                                   : Pixels{0xFF000020, 0xFF000010, 0xFF000040, 0xFF000000};
    EXPECT_EQ(picture, expected) << (system ? "per pixel" : "quad");
    DDReleaseSurface(&redirect);
    DDReleaseSurface(&target);
  }
}

}  // namespace
