/*
 * Checks the pixel row routines against their definitions. Hand-worked pixels pin BlendArgb's
 * per-channel results, and the vector and dispatching forms of the keyed copies, alpha blends,
 * modulations and factor blends run side by side with their scalar forms on the same rows.
 * ExpectSameRows drives most of these comparisons: it draws random rows from small pools of chosen
 * pixels at every length up to 69 and three start offsets. Other tests sweep every alpha and
 * channel value exhaustively. Forms that need AVX2 run only when HasAvx2 reports it, so the suite
 * passes on processors without it.
 */
#include "platform/PixelRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

// Fills a row of n values, each drawn from pool by rng() % pool.size(), so pool must not be empty.
// Drawing from a few chosen pixels rather than from all 32-bit values makes keys, clear texels and
// solid texels come up often.
template <class T>
std::vector<T> Random(std::mt19937& rng, int n, std::vector<T> pool) {
  std::vector<T> v(n);
  for (T& x : v) x = pool[rng() % pool.size()];
  return v;
}

TEST(PixelRowsTest, BlendRoundsEachChannel) {
  // An opaque source replaces the target outright.
  EXPECT_EQ(BlendArgb(0x00000000, 0xFFFFFFFF), 0xFFFFFFFFu);
  // A source alpha of 0 leaves the target as it was, alpha included: (0 + 0x12 × 255) / 255 gives
  // back 0x12.
  EXPECT_EQ(BlendArgb(0x12345678, 0x00FFFFFF), 0x12345678u);
  EXPECT_EQ(BlendArgb(0xFF000000, 0x80FFFFFF), 0xBF808080u);  // alpha (128 * 128 + 255 * 127) / 255
  // Source alpha 0x40 is 64. Red is 255 × 64 / 255 = 64 (0x40) and blue is 255 × 191 / 255 = 191
  // (0xBF). Alpha is (64 × 64 + 255 × 191) / 255 = 52801 / 255 = 207.06, kept as 207 (0xCF).
  EXPECT_EQ(BlendArgb(0xFF0000FF, 0x40FF0000), 0xCF4000BFu);
}

// Both forms run on the same random rows at every length and alignment and must agree.
template <class T, class Form>
void ExpectSameRows(std::mt19937& rng, std::vector<T> sources, std::vector<T> targets, Form scalar, Form vector) {
  // Lengths 0 to 69 cover the empty row, tails shorter than any vector width, and several full
  // widths. Offsets 0 to 2 start the row off the vector's natural alignment.
  for (int n = 0; n < 70; ++n)
    for (int offset = 0; offset < 3; ++offset) {
      // There are n + offset values, so the first offset entries sit before the row. They are
      // compared as well, so a form that writes before its start shows up.
      const auto src = Random<T>(rng, n + offset, sources);
      auto a = Random<T>(rng, n + offset, targets);
      // Both forms start from the same target, since the blends read it.
      auto b = a;
      scalar(a.data() + offset, src.data() + offset, n);
      vector(b.data() + offset, src.data() + offset, n);
      EXPECT_EQ(a, b) << n << " " << offset;
    }
}

// A white colour of any alpha modulates only the alpha, for every texel alpha and channel.
TEST(PixelRowsTest, AWhiteColourModulatesOnlyTheAlpha) {
  // Each texel alpha from 0 to 255 is paired with 18 channel values (0, 15, …, 255), giving 4608
  // texels.
  std::vector<std::uint32_t> src;
  for (std::uint32_t a = 0; a < 256; ++a)
    for (std::uint32_t c = 0; c < 256; c += 15) src.push_back(a << 24 | c << 16 | (255 - c) << 8 | (c * 7 & 255));
  const int n = static_cast<int>(src.size());
  // The white colour carries every alpha in turn, and ModulateAlpha32 takes the same alpha on its
  // own.
  for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
    std::vector<std::uint32_t> a(src.size()), b(src.size()), c(src.size());
    pixel_rows::Modulate32Scalar(a.data(), src.data(), n, alpha << 24 | 0xFFFFFF);
    pixel_rows::ModulateAlpha32(b.data(), src.data(), n, alpha);
    pixel_rows::Modulate32(c.data(), src.data(), n, alpha << 24 | 0xFFFFFF);
    // ASSERT stops at the first alpha that differs instead of reporting every later one.
    ASSERT_EQ(a, b) << alpha;
    ASSERT_EQ(a, c) << alpha;
  }
}

// Every channel value under factors of every alpha, against the definition.
TEST(PixelRowsTest, TheFactorBlendIsExactForEveryChannelAndAlpha) {
  std::vector<std::uint32_t> src;
  // Red runs over every value and green over its complement. Multiplying by the odd numbers 13 and
  // 7 modulo 256 is a permutation, so alpha and blue also take each value from 0 to 255 exactly
  // once.
  for (std::uint32_t c = 0; c < 256; ++c) src.push_back((c * 13 & 255) << 24 | c << 16 | (255 - c) << 8 | (c * 7 & 255));
  const int n = static_cast<int>(src.size());
  for (std::uint32_t alpha = 0; alpha < 256; ++alpha)
    for (const std::uint32_t color : {0x000000u, 0xFFFFFFu, 0x80FF01u, 0x123456u}) {
      std::vector<std::uint32_t> a(src.size()), b(src.size()), c(src.size());
      // The scalar form is the reference that the other two must match bit for bit.
      pixel_rows::BlendFactor32Scalar(a.data(), src.data(), n, alpha << 24 | color);
      pixel_rows::BlendFactor32(b.data(), src.data(), n, alpha << 24 | color);
      pixel_rows::BlendFactor32Fields(c.data(), src.data(), n, alpha << 24 | color);
      ASSERT_EQ(a, b) << alpha << " " << color;
      ASSERT_EQ(a, c) << alpha << " " << color;
    }
}

// Runs of eight texels clear, solid, both and partly clear, as sprites have them, drawn over a
// target through the factor blend.
TEST(PixelRowsTest, TheFactorBlendDrawnOverTakesRunsOfClearAndSolidTexels) {
  using namespace pixel_rows;
  // The four pairs of texels are: both clear, both opaque, clear with opaque, and half alpha with
  // clear.
  const std::vector<std::vector<std::uint32_t>> runs = {
      {0x00FF00FF, 0x00000000}, {0xFF123456, 0xFFABCDEF}, {0x00123456, 0xFF123456}, {0x80FFFFFF, 0x00000000}};
  std::vector<std::uint32_t> src;
  for (int r = 0; r < 9; ++r)
    for (int k = 0; k < 8; ++k) src.push_back(runs[r % 4][(k * 5 + r) % 2]);
  const int n = static_cast<int>(src.size());
  std::vector<std::uint32_t> target(src.size());
  // Each pixel gets a distinct target, so a texel written to the wrong place shows up.
  for (int i = 0; i < n; ++i) target[i] = 0x01020304u * static_cast<std::uint32_t>(i + 1);
  // One factor has a middling alpha and a mixed colour; the other has a low alpha and pure red.
  for (const std::uint32_t factor : {0x500CF324u, 0x10FF0000u}) {
    auto a = target, b = target, c = target;
    BlendFactorOver32Scalar(a.data(), src.data(), n, factor);
    BlendFactorOver32(b.data(), src.data(), n, factor);
    EXPECT_EQ(a, b) << factor;
    // The AVX2 form is called only when the processor has it.
    if (HasAvx2()) {
      BlendFactorOver32Avx2(c.data(), src.data(), n, factor);
      EXPECT_EQ(a, c) << factor;
    }
  }
}

TEST(PixelRowsTest, VectorFormsMatchTheScalarForms) {
  using namespace pixel_rows;
  std::mt19937 rng(7);
  // The pools hold the key, fully clear, opaque and half-alpha texels, so keyed skips and each
  // kind of blend come up.
  const std::vector<std::uint32_t> src32 = {0x00FF00FF, 0x11223344, 0xFF000000, 0x80FFFFFF, 0x00000000, 0xFFABCDEF};
  const std::vector<std::uint32_t> dst32 = {0x01020304, 0xFFFFFFFF};
  using Row32 = void (*)(std::uint32_t*, const std::uint32_t*, int);
  // Captureless lambdas bind the key, so every form fits the plain Row32 pointer type.
  const Row32 keyed[] = {[](std::uint32_t* d, const std::uint32_t* s, int n) { CopyKeyed32(d, s, n, 0x00FF00FF); },
                         [](std::uint32_t* d, const std::uint32_t* s, int n) { CopyKeyed32Sse2(d, s, n, 0x00FF00FF); },
                         [](std::uint32_t* d, const std::uint32_t* s, int n) { CopyKeyed32Avx2(d, s, n, 0x00FF00FF); }};
  const Row32 blended[] = {BlendOver32, BlendOver32Sse2, BlendOver32Avx2};
  const Row32 modulated[] = {
      [](std::uint32_t* d, const std::uint32_t* s, int n) { Modulate32(d, s, n, 0x7F10FF80); },
      [](std::uint32_t* d, const std::uint32_t* s, int n) { Modulate32Scalar(d, s, n, 0x7F10FF80); },
      [](std::uint32_t* d, const std::uint32_t* s, int n) { Modulate32Avx2(d, s, n, 0x7F10FF80); }};
  const Row32 modulatedScalar = [](std::uint32_t* d, const std::uint32_t* s, int n) {
    Modulate32Scalar(d, s, n, 0x7F10FF80);
  };
  const Row32 keyedScalar = [](std::uint32_t* d, const std::uint32_t* s, int n) { CopyKeyed32Scalar(d, s, n, 0x00FF00FF); };
  // Index 2 of each table holds the AVX2 form, so without AVX2 the loop stops before it.
  for (int form = 0; form < (HasAvx2() ? 3 : 2); ++form) {
    ExpectSameRows<std::uint32_t, Row32>(rng, src32, dst32, keyedScalar, keyed[form]);
    ExpectSameRows<std::uint32_t, Row32>(rng, src32, dst32, BlendOver32Scalar, blended[form]);
    ExpectSameRows<std::uint32_t, Row32>(rng, src32, dst32, modulatedScalar, modulated[form]);
  }
  for (const std::uint32_t factor : {0x500CF324u, 0x00FFFFFFu, 0xFF123456u, 0x01FF0080u}) {
    // These lambdas capture factor, so they cannot become Row32 pointers and go through
    // std::function instead.
    const auto scalar = [factor](std::uint32_t* d, const std::uint32_t* s, int n) { BlendFactor32Scalar(d, s, n, factor); };
    const auto plain = [factor](std::uint32_t* d, const std::uint32_t* s, int n) { BlendFactor32(d, s, n, factor); };
    const auto fields = [factor](std::uint32_t* d, const std::uint32_t* s, int n) {
      BlendFactor32Fields(d, s, n, factor);
    };
    using Form = std::function<void(std::uint32_t*, const std::uint32_t*, int)>;
    ExpectSameRows<std::uint32_t, Form>(rng, src32, dst32, scalar, plain);
    ExpectSameRows<std::uint32_t, Form>(rng, src32, dst32, scalar, fields);
    // Drawn over the target: the blend of the colours the factor blend makes.
    const auto over = [factor](std::uint32_t* d, const std::uint32_t* s, int n) {
      BlendFactorOver32Scalar(d, s, n, factor);
    };
    const auto overPlain = [factor](std::uint32_t* d, const std::uint32_t* s, int n) {
      BlendFactorOver32(d, s, n, factor);
    };
    const auto overVector = [factor](std::uint32_t* d, const std::uint32_t* s, int n) {
      BlendFactorOver32Avx2(d, s, n, factor);
    };
    // Drawing over the target is checked the same way, with the AVX2 form only when it is present.
    ExpectSameRows<std::uint32_t, Form>(rng, src32, dst32, over, overPlain);
    if (HasAvx2()) ExpectSameRows<std::uint32_t, Form>(rng, src32, dst32, over, overVector);
  }
  using FadedRow = void (*)(std::uint32_t*, const std::uint32_t*, int, std::uint32_t);
  const FadedRow faded[] = {BlendOverFaded32, BlendOverFaded32Sse2, BlendOverFaded32Avx2};
  for (int form = 0; form < (HasAvx2() ? 3 : 2); ++form)
    for (const std::uint32_t alpha : {0u, 1u, 128u, 159u, 254u, 255u}) {
      using Row = std::function<void(std::uint32_t*, const std::uint32_t*, int)>;
      const Row scalar = [alpha](std::uint32_t* d, const std::uint32_t* s, int n) {
        BlendOverFaded32Scalar(d, s, n, alpha);
      };
      // form is captured by reference; it stays alive because ExpectSameRows finishes before the
      // loop moves on.
      const Row vector = [&, alpha](std::uint32_t* d, const std::uint32_t* s, int n) { faded[form](d, s, n, alpha); };
      ExpectSameRows<std::uint32_t, Row>(rng, src32, dst32, scalar, vector);
    }
  using Row16 = void (*)(std::uint16_t*, const std::uint16_t*, int);
  // The 16-bit and 8-bit keyed copies have no table of forms. The dispatching form is checked
  // against the scalar once, with keys 0xF81F and 0.
  ExpectSameRows<std::uint16_t, Row16>(
      rng, {0xF81F, 0x1234, 0x0000}, {0x5555, 0xAAAA},
      [](std::uint16_t* d, const std::uint16_t* s, int n) { CopyKeyed16Scalar(d, s, n, 0xF81F); },
      [](std::uint16_t* d, const std::uint16_t* s, int n) { CopyKeyed16(d, s, n, 0xF81F); });
  using Row8 = void (*)(std::uint8_t*, const std::uint8_t*, int);
  ExpectSameRows<std::uint8_t, Row8>(
      rng, {0, 1, 200}, {7, 9}, [](std::uint8_t* d, const std::uint8_t* s, int n) { CopyKeyed8Scalar(d, s, n, 0); },
      [](std::uint8_t* d, const std::uint8_t* s, int n) { CopyKeyed8(d, s, n, 0); });
}

// Every channel pair the blend can meet, eight pixels at a time against the definition.
TEST(PixelRowsTest, TheVectorBlendIsExactForEveryChannelAndAlpha) {
  // The test concerns only the AVX2 form, so without AVX2 it is skipped rather than failed.
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::vector<std::uint32_t> src, dst;
  // Odd source alphas from 1 to 253 (127 values) each take 86 channel values, giving 10922 pixels,
  // all partly transparent.
  for (std::uint32_t a = 1; a < 255; a += 2)
    for (std::uint32_t c = 0; c < 256; c += 3) {
      src.push_back(a << 24 | c << 16 | (255 - c) << 8 | (c * 7 & 255));
      // The targets are opaque with varying channels.
      dst.push_back(0xFF000000u | (c * 5 & 255) << 16 | c << 8 | (255 - c));
    }
  std::vector<std::uint32_t> expected = dst;
  // BlendArgb, applied one pixel at a time, is the definition that the vector form must equal.
  for (std::size_t i = 0; i < src.size(); ++i) expected[i] = BlendArgb(dst[i], src[i]);
  pixel_rows::BlendOver32Avx2(dst.data(), src.data(), static_cast<int>(src.size()));
  EXPECT_EQ(dst, expected);
}

// Every alpha over every pair of source and target channel values, three pairs a pixel.
TEST(PixelRowsTest, TheVectorBlendIsExactForEveryChannelPair) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  for (std::uint32_t a = 0; a < 256; ++a) {
    std::vector<std::uint32_t> src, dst;
    // Each pixel carries three consecutive pairs, one per colour channel, so 21846 pixels cover
    // all 65536 pairs for this alpha. The & 0xFFFF wraps the last pixel's two extra pairs back to
    // 0 and 1.
    for (std::uint32_t pair = 0; pair < 65536; pair += 3) {
      // Target alpha is 255 − a, so the target alpha varies along with the source alpha.
      std::uint32_t s = a << 24, d = (255 - a) << 24;
      for (std::uint32_t k = 0; k < 3; ++k) {
        const std::uint32_t p = (pair + k) & 0xFFFF;
        // The pair's high byte is the source channel and its low byte the target channel: pair
        // 0x0102 puts source 0x01 over target 0x02.
        s |= (p >> 8) << (8 * k);
        d |= (p & 255) << (8 * k);
      }
      src.push_back(s);
      dst.push_back(d);
    }
    std::vector<std::uint32_t> expected = dst;
    // Here the scalar form is the reference.
    pixel_rows::BlendOver32Scalar(expected.data(), src.data(), static_cast<int>(src.size()));
    pixel_rows::BlendOver32Avx2(dst.data(), src.data(), static_cast<int>(src.size()));
    ASSERT_EQ(dst, expected) << a;
  }
}

// The faded blend is the alpha modulation followed by the blend, for every alpha and texel alpha.
TEST(PixelRowsTest, TheFadedBlendModulatesTheAlphaThenBlends) {
  std::vector<std::uint32_t> src, target;
  // One texel per alpha from 0 to 255, over targets whose alphas vary too.
  for (std::uint32_t a = 0; a < 256; ++a) {
    src.push_back(a << 24 | (a * 7 & 255) << 16 | (255 - a) << 8 | (a * 13 & 255));
    target.push_back((a * 3 & 255) << 24 | a << 16 | (a * 5 & 255) << 8 | (255 - a));
  }
  const int n = static_cast<int>(src.size());
  for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
    std::vector<std::uint32_t> modulated(src.size()), expected = target, got = target, fast = target;
    // The expected row is built in two steps: modulate each texel's alpha by the fade, then blend
    // the result over the target.
    pixel_rows::ModulateAlpha32(modulated.data(), src.data(), n, alpha);
    pixel_rows::BlendOver32Scalar(expected.data(), modulated.data(), n);
    pixel_rows::BlendOverFaded32Scalar(got.data(), src.data(), n, alpha);
    pixel_rows::BlendOverFaded32(fast.data(), src.data(), n, alpha);
    ASSERT_EQ(got, expected) << alpha;
    ASSERT_EQ(fast, expected) << alpha;
  }
}

TEST(PixelRowsTest, KeyedCopyLeavesKeyPixels) {
  // Five pixels are preset to 9; only those whose source matches the key keep it.
  std::vector<std::uint32_t> dst(5, 9);
  const std::vector<std::uint32_t> src = {1, 0xFF00FF, 3, 0xFF00FF, 5};
  pixel_rows::CopyKeyed32(dst.data(), src.data(), 5, 0xFF00FF);
  EXPECT_EQ(dst, (std::vector<std::uint32_t>{1, 9, 3, 9, 5}));
}

}  // namespace
