#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "media/gfx/Direct3DPull.h"
#include "media/gfx/EffectRows.h"
#include "media/gfx/TurnRows.h"
#include "platform/PixelRows.h"

namespace {

using namespace effect_rows;
using Row = std::vector<std::uint32_t>;

constexpr std::uint32_t kKey = 0x00FF00FF;

Row Random(std::mt19937& rng, int n, const Row& pool) {
  Row v(n);
  for (std::uint32_t& p : v) p = rng() % 3 == 0 ? pool[rng() % pool.size()] : static_cast<std::uint32_t>(rng());
  return v;
}

// Both forms run on the same random rows at every length and offset and must agree.
template <class Form>
void ExpectSameRows(std::mt19937& rng, Form scalar, Form vector) {
  const Row pool = {kKey, 0x00000000, 0xFF000000, 0x00FFFFFF, 0xFFFFFFFF};
  for (int n = 0; n < 40; ++n)
    for (int offset = 0; offset < 3; ++offset) {
      const Row src = Random(rng, n + offset, pool);
      Row a = Random(rng, n + offset, pool), b = a;
      scalar(a.data() + offset, src.data() + offset, n);
      vector(b.data() + offset, src.data() + offset, n);
      EXPECT_EQ(a, b) << n << " " << offset;
    }
}

TEST(EffectRowsTest, VectorFormsOfTheBlendsMatchTheScalarForms) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(16);
  using Form = std::function<void(std::uint32_t*, const std::uint32_t*, int)>;
  for (const bool keyed : {false, true}) {
    const auto k = keyed;
    ExpectSameRows<Form>(
        rng, [k](std::uint32_t* d, const std::uint32_t* s, int n) { HalfKeyed32Scalar(d, s, n, kKey, k); },
        [k](std::uint32_t* d, const std::uint32_t* s, int n) { HalfKeyed32Avx2(d, s, n, kKey, k); });
    ExpectSameRows<Form>(
        rng, [k](std::uint32_t* d, const std::uint32_t* s, int n) { HalfAlpha32Scalar(d, s, n, k); },
        [k](std::uint32_t* d, const std::uint32_t* s, int n) { HalfAlpha32Avx2(d, s, n, k); });
    for (const int level : {1, 2, 3, 4})
      for (const std::uint32_t add : {0u, 0x00203040u})
        ExpectSameRows<Form>(
            rng,
            [=](std::uint32_t* d, const std::uint32_t* s, int n) {
              PullDirect3D32Scalar(d, s, n, 0x0C24F3, level, add, k);
            },
            [=](std::uint32_t* d, const std::uint32_t* s, int n) {
              PullDirect3D32Avx2(d, s, n, 0x0C24F3, level, add, k);
            });
  }
}

// A large blit pulls through byte tables: every row as the pull gives it, at every level, with
// and without an added colour that saturates, keyed or not, at lengths around its sixteen pixels.
TEST(EffectRowsTest, ThePullByTablesMatchesTheScalarForm) {
  if (!pixel_rows::HasAvx512Vbmi()) GTEST_SKIP() << "no AVX-512 VBMI on this processor";
  std::mt19937 rng(23);
  using Form = std::function<void(std::uint32_t*, const std::uint32_t*, int)>;
  for (const bool keyed : {false, true})
    for (const int level : {1, 2, 3, 4})
      for (const std::uint32_t add : {0u, 0x00203040u, 0x00FF80FFu})
        for (const std::uint32_t color : {0x0C24F3u, 0x00FFFFFFu, 0u}) {
          const cDirect3DPull pull(color, level, add, keyed, std::int64_t{1} << 20);
          ExpectSameRows<Form>(
              rng,
              [=](std::uint32_t* d, const std::uint32_t* s, int n) {
                PullDirect3D32Scalar(d, s, n, color, level, add, keyed);
              },
              [&](std::uint32_t* d, const std::uint32_t* s, int n) { pull.Row(d, s, n); });
        }
}

// Runs of eight source pixels of alpha 0, of alpha 255 and of both, which the vector form takes
// whole, pulled at every level.
TEST(EffectRowsTest, TheDirect3DPullTakesRunsOfClearAndSolidPixels) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  Row src;
  for (int r = 0; r < 7; ++r)
    for (int k = 0; k < 8; ++k) {
      const std::uint32_t colour = 0x00010203u * static_cast<std::uint32_t>(8 * r + k + 1);
      src.push_back(r % 3 == 0 ? colour : r % 3 == 1 ? 0xFF000000u | colour : (k % 2 ? 0xFF000000u : 0) | colour);
    }
  const int n = static_cast<int>(src.size()) - 3;
  Row target(src.size());
  for (std::size_t i = 0; i < target.size(); ++i) target[i] = 0x11223344u + static_cast<std::uint32_t>(i);
  for (const bool keyed : {false, true})
    for (const int level : {1, 2, 3, 4})
      for (const std::uint32_t add : {0u, 0x00203040u}) {
        Row a = target, b = target;
        PullDirect3D32Scalar(a.data(), src.data(), n, 0x0C24F3, level, add, keyed);
        PullDirect3D32Avx2(b.data(), src.data(), n, 0x0C24F3, level, add, keyed);
        EXPECT_EQ(a, b) << keyed << " " << level << " " << add;
      }
}

// The pull in one step gives what halving again and again gives, for every byte, colour and
// number of repeats, keyed or not, at every row length and offset.
TEST(EffectRowsTest, ThePullInOneStepIsTheRepeatedHalving) {
  Row src(256 + 3);
  for (int i = 0; i < 256; ++i) src[i] = static_cast<std::uint32_t>(i) * 0x01010101u ^ 0x5A00A500u;
  src[256] = kKey;
  src[257] = 0xFFFFFFFF;
  for (int repeats = 0; repeats <= 8; ++repeats)
    for (std::uint32_t c = 0; c < 256; ++c) {
      const std::uint32_t color = c | (255 - c) << 8 | (c * 7 & 255) << 16;
      for (const bool keyed : {false, true}) {
        Row a(src.size(), 0x11223344u), b = a;
        Pull32Scalar(a.data(), src.data(), static_cast<int>(src.size()), color, repeats, kKey, keyed);
        Pull32(b.data(), src.data(), static_cast<int>(src.size()), color, repeats, kKey, keyed);
        ASSERT_EQ(a, b) << repeats << " " << c << " " << keyed;
      }
    }
  std::mt19937 rng(8);
  using Form = std::function<void(std::uint32_t*, const std::uint32_t*, int)>;
  for (const bool keyed : {false, true})
    ExpectSameRows<Form>(
        rng, [keyed](std::uint32_t* d, const std::uint32_t* s, int n) { Pull32Scalar(d, s, n, 0x0C24F3, 5, kKey, keyed); },
        [keyed](std::uint32_t* d, const std::uint32_t* s, int n) { Pull32(d, s, n, 0x0C24F3, 5, kKey, keyed); });
}

TEST(EffectRowsTest, HalvingRoundsDownAndKeepsTheFourthByte) {
  Row dst = {0x11643200, kKey, 0x22000000};
  const Row src = {0x00C83264, 0x00102030, kKey};
  HalfKeyed32(dst.data(), src.data(), 3, kKey, true);
  EXPECT_EQ(dst, (Row{0x11963232, 0x00102030, 0x22000000}));
}

// The running sums of a blur: every column and box of random rows, in both forms.
struct SUMSTORE {
  explicit SUMSTORE(int n)
      : data(static_cast<std::size_t>(n) * 4 + static_cast<std::size_t>(n + 1) * 4, 0), columns(n) {}
  BLURSUMS Sums() { return BLURSUMS{&data[0], &data[columns], &data[2 * columns], &data[3 * columns]}; }
  BLURSUMS Prefix() {
    std::uint32_t* p = &data[4 * columns];
    return BLURSUMS{p, p + (columns + 1), p + 2 * (columns + 1), p + 3 * (columns + 1)};
  }
  std::vector<std::uint32_t> data;
  int columns;
};

TEST(EffectRowsTest, VectorFormsOfTheBlurMatchTheScalarForms) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(61);
  for (int n = 1; n < 45; n += 4)
    for (const bool keyed : {false, true}) {
      BLURROW row;
      row.bKeyed = keyed;
      row.dwKeyMask = n % 2 ? 0xFF000000u : 0xFFFFFFFFu;
      row.dwKey = n % 2 ? 0 : kKey;
      row.dwKeep = n % 2 ? 0 : 0xFF000000u;
      row.dwSet = n % 2 ? 0xFF000000u : 0;
      row.dwAdd = n % 3 ? 0 : 0x00203040;
      row.nMaxCount = 10 * n;
      SUMSTORE a(n), b(n);
      std::vector<Row> rows;
      for (int r = 0; r < 10; ++r) rows.push_back(Random(rng, n, {kKey, 0x00123456, 0xFF000000, 0xFFFFFFFF}));
      for (int r = 0; r < 10; ++r) {
        const std::uint32_t* in = rows[r].data();
        const std::uint32_t* out = r >= 4 ? rows[r - 4].data() : nullptr;
        BlurColumns32Scalar(a.Sums(), a.Prefix(), in, out, n, row);
        BlurColumns32Avx2(b.Sums(), b.Prefix(), in, out, n, row);
        ASSERT_EQ(a.data, b.data) << n << " row " << r;
        for (const auto& [lo0, hi0] : {std::pair{-3, 3}, std::pair{-1, 1}, std::pair{0, n}, std::pair{-n, n}}) {
          Row da = Random(rng, n, {0}), db = da;
          BlurRow32Scalar(da.data(), rows[r].data(), n, a.Prefix(), n, lo0, hi0, row);
          BlurRow32Avx2(db.data(), rows[r].data(), n, b.Prefix(), n, lo0, hi0, row);
          EXPECT_EQ(da, db) << n << " row " << r << " box " << lo0 << " " << hi0;
        }
      }
    }
}

// Single-precision averages hold for boxes up to the size where the vector form still uses them:
// every sum next to a multiple of the count, at the largest counts.
TEST(EffectRowsTest, FloatAveragesOfLargeBoxesAreExact) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  constexpr int n = 16;
  SUMSTORE store(n);
  BLURSUMS prefix = store.Prefix();
  BLURROW row;
  row.nMaxCount = 8192;
  const Row centre(n, 0xFFFFFFFF);
  for (std::uint32_t count = 8192 - 60; count <= 8192; ++count)
    for (std::uint32_t q = 0; q < 256; q += 17) {
      // Box k is prefix[k + 1] - prefix[k]: sums q * count - 1 + k % 3 around the multiple.
      for (int k = 0; k <= n; ++k) {
        prefix.pCount[k] = count * static_cast<std::uint32_t>(k);
        for (std::uint32_t* channel : {prefix.pBlue, prefix.pGreen, prefix.pRed})
          channel[k] =
              k == 0 ? 0
                     : channel[k - 1] + std::min(q * count - 1 + static_cast<std::uint32_t>((k - 1) % 3), 255 * count);
      }
      Row a(n, 0), b(n, 0);
      BlurRow32Scalar(a.data(), centre.data(), n, prefix, n, 0, 1, row);
      BlurRow32Avx2(b.data(), centre.data(), n, prefix, n, 0, 1, row);
      ASSERT_EQ(a, b) << count << " " << q;
    }
}

// Window averages of column sums built from random rows, some pixels left out, in both forms:
// every window, row length and rule, with runs of eight centres left out that the vector form
// passes over whole.
TEST(EffectRowsTest, VectorFormOfTheWindowAveragesMatchesTheScalarForm) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(43);
  for (const int window : {2, 4, 6, 8})
    for (int n = 0; n < 42; n += 3)
      for (const bool direct3D : {false, true})
        for (const bool keyed : {false, true}) {
          BLURROW row;
          row.bKeyed = keyed;
          row.dwKeyMask = direct3D ? 0xFF000000u : 0xFFFFFFFFu;
          row.dwKey = direct3D ? 0 : kKey;
          row.dwKeep = direct3D ? 0 : 0xFF000000u;
          row.dwSet = direct3D ? 0xFF000000u : 0;
          row.dwAdd = n % 2 ? 0 : 0xFF203040u;
          const KEYTEST test{keyed, row.dwKeyMask, row.dwKey};
          // Up to 256 / window rows, so that no box passes 257 pixels; every other row length
          // takes boxes of up to 16 pixels.
          const int most = n % 2 ? 16 / window : 256 / window;
          const int rows = 1 + static_cast<int>(rng() % static_cast<std::uint32_t>(most));
          row.nMaxCount = window * rows;
          const int columns = n + window - 1;
          Row redBlue(columns, 0), countGreen(columns, 0);
          const FIELDSUMS sums{redBlue.data(), countGreen.data()};
          for (int r = 0; r < rows; ++r) {
            const Row pixels = Random(rng, columns, {kKey, 0x00000000, 0xFF000000, 0x00FFFFFF, 0xFFFFFFFF});
            AddColumns32(sums, pixels.data(), nullptr, columns, test);
          }
          Row centre = Random(rng, n, {kKey, 0x00000000, 0xFF000000});
          for (int k = 0; k < n; ++k)
            if (k / 8 % 3 == 1) centre[k] = direct3D ? 0x00123456u : kKey;
          Row a = Random(rng, n, {0}), b = a;
          ASSERT_TRUE(BlurWindowAverages32Scalar(a.data(), centre.data(), sums, n, window, row));
          ASSERT_TRUE(BlurWindowAverages32Avx2(b.data(), centre.data(), sums, n, window, row));
          EXPECT_EQ(a, b) << window << " " << n << " " << direct3D << " " << keyed;
        }
}

// Boxes of up to 16 pixels: every count and every sum it may have, in each channel, averaged
// alike by both forms. Entry 2m of the column sums holds one box and entry 2m + 1 nothing, so
// that a window of two takes the box whole.
TEST(EffectRowsTest, SmallBoxesAverageAlikeForEveryCountAndSum) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  Row redBlue, countGreen;
  for (std::uint32_t count = 1; count <= 16; ++count)
    for (std::uint32_t sum = 0; sum <= 255 * count; ++sum) {
      redBlue.insert(redBlue.end(), {sum << 16 | (255 * count - sum), 0});
      countGreen.insert(countGreen.end(), {count << 16 | (sum * 7 % (255 * count + 1)), 0});
    }
  const int n = static_cast<int>(redBlue.size()) - 1;
  BLURROW row;
  row.dwSet = 0xFF000000u;
  row.nMaxCount = 16;
  const FIELDSUMS sums{redBlue.data(), countGreen.data()};
  const Row centre(n, 0xFFFFFFFF);
  Row a(n, 0), b(n, 0);
  ASSERT_TRUE(BlurWindowAverages32Scalar(a.data(), centre.data(), sums, n, 2, row));
  ASSERT_TRUE(BlurWindowAverages32Avx2(b.data(), centre.data(), sums, n, 2, row));
  EXPECT_EQ(a, b);
  if (pixel_rows::HasAvx512()) {
    Row c(n, 0);
    ASSERT_TRUE(BlurWindowAverages32Avx512(c.data(), centre.data(), sums, n, 2, row));
    EXPECT_EQ(a, c);
  }
}

// A row for the column sums: random pixels with runs of left-out pixels, some of `run` (eight,
// or sixteen for the AVX-512 forms) on a multiple of it (which the vector forms pass over when
// both rows have them) and some not.
Row ColumnRow(std::mt19937& rng, int n, std::uint32_t leftOut, int run = 8) {
  Row pixels = Random(rng, n, {kKey, 0x00000000, 0xFF000000, 0x00FFFFFF, 0xFFFFFFFF});
  for (int k = 0; k < n; ++k) {
    const int block = k / run;
    if (block % 3 == 1 || (block % 3 == 2 && k % run != static_cast<int>(rng() % static_cast<std::uint32_t>(run))))
      pixels[k] = leftOut;
  }
  return pixels;
}

// Column sums moved down random rows, keyed or not, in DirectDraw and Direct3D, with either row
// or both or neither: both forms agree on every sum, which starts anywhere (the arithmetic wraps).
TEST(EffectRowsTest, VectorFormOfTheColumnSumsMatchesTheScalarForm) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(57);
  for (int n = 0; n < 50; n += 3)
    for (const bool direct3D : {false, true})
      for (const bool keyed : {false, true}) {
        const KEYTEST test{keyed, direct3D ? 0xFF000000u : 0xFFFFFFFFu, direct3D ? 0u : kKey};
        const std::uint32_t leftOut = direct3D ? 0x00123456u : kKey;
        std::vector<Row> rows;
        for (int r = 0; r < 6; ++r) rows.push_back(ColumnRow(rng, n, leftOut));
        Row redBlueA = Random(rng, n, {0}), countGreenA = Random(rng, n, {0});
        Row redBlueB = redBlueA, countGreenB = countGreenA;
        for (int r = 0; r < 8; ++r) {
          const std::uint32_t* in = r % 4 == 3 ? nullptr : rows[r % 6].data();
          const std::uint32_t* out = r % 3 == 0 ? nullptr : rows[(r + 2) % 6].data();
          AddColumns32Scalar(FIELDSUMS{redBlueA.data(), countGreenA.data()}, in, out, n, test);
          AddColumns32Avx2(FIELDSUMS{redBlueB.data(), countGreenB.data()}, in, out, n, test);
          ASSERT_EQ(redBlueA, redBlueB) << n << " " << direct3D << " " << keyed << " step " << r;
          ASSERT_EQ(countGreenA, countGreenB) << n << " " << direct3D << " " << keyed << " step " << r;
        }
      }
}

// Column sums of whole bands, keyed or not, in DirectDraw and Direct3D: both forms agree for
// widths around the sixteen columns the vector form takes at a time, for bands from one row to
// the 257 whose white pixels fill every field, and rows laid out with room between them.
TEST(EffectRowsTest, VectorFormOfTheBandSumsMatchesTheScalarForm) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(91);
  for (const int n : {0, 1, 7, 8, 15, 16, 17, 31, 33, 50})
    for (const int rows : {1, 2, 8, 257})
      for (const bool direct3D : {false, true})
        for (const bool keyed : {false, true}) {
          const KEYTEST test{keyed, direct3D ? 0xFF000000u : 0xFFFFFFFFu, direct3D ? 0u : kKey};
          const std::uint32_t leftOut = direct3D ? 0x00123456u : kKey;
          const int pitch = n + 5;
          Row band;
          for (int r = 0; r < rows; ++r) {
            const Row row = rows == 257 && r % 2 == 0 ? Row(pitch, 0xFFFFFFFF) : ColumnRow(rng, pitch, leftOut);
            band.insert(band.end(), row.begin(), row.end());
          }
          Row redBlueA = Random(rng, n, {0}), countGreenA = Random(rng, n, {0});
          Row redBlueB = Random(rng, n, {0}), countGreenB = Random(rng, n, {0});
          SumColumns32Scalar(FIELDSUMS{redBlueA.data(), countGreenA.data()}, band.data() + 2, pitch, rows, n, test);
          SumColumns32Avx2(FIELDSUMS{redBlueB.data(), countGreenB.data()}, band.data() + 2, pitch, rows, n, test);
          EXPECT_EQ(redBlueA, redBlueB) << n << " " << rows << " " << direct3D << " " << keyed;
          EXPECT_EQ(countGreenA, countGreenB) << n << " " << rows << " " << direct3D << " " << keyed;
        }
}

// The rule's masks need not be whole bytes of the fourth byte, as the blits' are: every pixel is
// written alike in both forms whatever dwKeep and dwSet hold, with boxes small and large.
TEST(EffectRowsTest, WindowAveragesKeepAndSetAnyBitsAlike) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(75);
  // dwKeep and dwSet: the blits' own, then bits of colour bytes and parts of bytes.
  const std::pair<std::uint32_t, std::uint32_t> masks[] = {{0xFF000000u, 0},
                                                           {0, 0xFF000000u},
                                                           {0xFF000000u, 0xFF000000u},
                                                           {0x00FF0000u, 0},
                                                           {0x0F000000u, 0},
                                                           {0, 0x80000000u},
                                                           {0, 0x00FF00FFu},
                                                           {0xFFFFFFFFu, 0},
                                                           {0x12345678u, 0x0F0F0F0Fu}};
  constexpr int n = 37, window = 4;
  for (const auto& [keep, set] : masks)
    for (const int rows : {4, 40}) {
      BLURROW row;
      row.bKeyed = true;
      row.dwKeyMask = 0xFFFFFFFFu;
      row.dwKey = kKey;
      row.dwKeep = keep;
      row.dwSet = set;
      row.dwAdd = rows == 4 ? 0x00203040u : 0;
      row.nMaxCount = window * rows;
      Row redBlue(n + window - 1, 0), countGreen(n + window - 1, 0);
      const FIELDSUMS sums{redBlue.data(), countGreen.data()};
      for (int r = 0; r < rows; ++r)
        AddColumns32Scalar(sums, ColumnRow(rng, n + window - 1, kKey).data(), nullptr, n + window - 1,
                           KEYTEST{true, 0xFFFFFFFFu, kKey});
      const Row centre = Random(rng, n, {kKey, 0x00000000, 0xFF000000});
      const Row a0 = Random(rng, n, {0});
      Row a = a0, b = a0;
      ASSERT_TRUE(BlurWindowAverages32Scalar(a.data(), centre.data(), sums, n, window, row));
      ASSERT_TRUE(BlurWindowAverages32Avx2(b.data(), centre.data(), sums, n, window, row));
      EXPECT_EQ(a, b) << std::hex << keep << " " << set << std::dec << " " << rows;
      if (pixel_rows::HasAvx512()) {
        Row c = a0;
        ASSERT_TRUE(BlurWindowAverages32Avx512(c.data(), centre.data(), sums, n, window, row));
        EXPECT_EQ(a, c) << std::hex << keep << " " << set << std::dec << " " << rows;
      }
    }
}

// The AVX-512 forms of the blur's rows against the scalar forms: rows of several blocks of
// sixteen and of every length between, starting anywhere, with runs of sixteen pixels left out
// on a multiple of sixteen (which they pass over whole) and runs broken by kept pixels; every
// window, boxes small and large, DirectDraw and Direct3D rules, keyed or not, and masks of
// whole and of split bytes.
TEST(EffectRowsTest, Avx512FormsOfTheBlurRowsMatchTheScalarForms) {
  if (!pixel_rows::HasAvx512()) GTEST_SKIP() << "no AVX-512 on this processor";
  std::mt19937 rng(612);
  for (int n = 0; n < 70; n += 3)
    for (const bool direct3D : {false, true})
      for (const bool keyed : {false, true}) {
        const KEYTEST test{keyed, direct3D ? 0xFF000000u : 0xFFFFFFFFu, direct3D ? 0u : kKey};
        const std::uint32_t leftOut = direct3D ? 0x00123456u : kKey;
        const int offset = n % 5;
        std::vector<Row> rows;
        for (int r = 0; r < 6; ++r) rows.push_back(ColumnRow(rng, n + offset, leftOut, 16));
        Row redBlueA = Random(rng, n + offset, {0}), countGreenA = Random(rng, n + offset, {0});
        Row redBlueB = redBlueA, countGreenB = countGreenA;
        for (int r = 0; r < 8; ++r) {
          const std::uint32_t* in = r % 4 == 3 ? nullptr : rows[r % 6].data() + offset;
          const std::uint32_t* out = r % 3 == 0 ? nullptr : rows[(r + 2) % 6].data() + offset;
          AddColumns32Scalar(FIELDSUMS{redBlueA.data() + offset, countGreenA.data() + offset}, in, out, n, test);
          AddColumns32Avx512(FIELDSUMS{redBlueB.data() + offset, countGreenB.data() + offset}, in, out, n, test);
          ASSERT_EQ(redBlueA, redBlueB) << n << " " << direct3D << " " << keyed << " step " << r;
          ASSERT_EQ(countGreenA, countGreenB) << n << " " << direct3D << " " << keyed << " step " << r;
        }
      }
  // dwKeep and dwSet: the blits' own, both or neither, and bits of colour bytes and parts of bytes.
  const std::pair<std::uint32_t, std::uint32_t> masks[] = {
      {0xFF000000u, 0}, {0, 0xFF000000u}, {0xFF000000u, 0xFF000000u}, {0, 0}, {0x0F000000u, 0}, {0x12345678u, 0x0F0F0F0Fu}};
  for (const int window : {2, 4, 6, 8})
    for (int n = 0; n < 70; n += 5)
      for (const bool direct3D : {false, true})
        for (const bool keyed : {false, true})
          for (const auto& [keep, set] : masks) {
            BLURROW row;
            row.bKeyed = keyed;
            row.dwKeyMask = direct3D ? 0xFF000000u : 0xFFFFFFFFu;
            row.dwKey = direct3D ? 0 : kKey;
            row.dwKeep = keep;
            row.dwSet = set;
            row.dwAdd = n % 2 ? 0 : 0xFF203040u;
            const KEYTEST test{keyed, row.dwKeyMask, row.dwKey};
            const std::uint32_t leftOut = direct3D ? 0x00123456u : kKey;
            // Boxes of up to 16 pixels in every other row length, of up to 256 in the others.
            const int most = n % 10 < 5 ? 16 / window : 256 / window;
            const int rows = 1 + static_cast<int>(rng() % static_cast<std::uint32_t>(most));
            row.nMaxCount = window * rows;
            const int columns = n + window - 1, offset = n % 3;
            Row redBlue(columns + offset, 0), countGreen(columns + offset, 0);
            const FIELDSUMS sums{redBlue.data() + offset, countGreen.data() + offset};
            for (int r = 0; r < rows; ++r)
              AddColumns32Scalar(sums, ColumnRow(rng, columns, leftOut, 16).data(), nullptr, columns, test);
            const Row centre = ColumnRow(rng, n, leftOut, 16);
            Row a = Random(rng, n, {0}), b = a;
            ASSERT_TRUE(BlurWindowAverages32Scalar(a.data(), centre.data(), sums, n, window, row));
            ASSERT_TRUE(BlurWindowAverages32Avx512(b.data(), centre.data(), sums, n, window, row));
            EXPECT_EQ(a, b) << window << " " << n << " " << direct3D << " " << keyed << " " << std::hex << keep << " "
                            << set;
          }
}

// Random turns, mirrored or not, whose every index lies inside a 50 x 40 source.
TEST(EffectRowsTest, VectorFormOfTheTurnMatchesTheScalarForm) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  constexpr int kW = 50, kH = 40, kPitch = 52;
  std::mt19937 rng(135);
  const Row src = Random(rng, kPitch * kH, {kKey});
  for (int round = 0; round < 400; ++round) {
    TURNROW turn;
    const bool mirrorX = rng() % 2, mirrorY = rng() % 2;
    turn.rowPitch = mirrorY ? -kPitch : kPitch;
    turn.columnStep = mirrorX ? -1 : 1;
    turn.origin = (mirrorY ? kH - 1 : 0) * static_cast<std::int64_t>(kPitch) + (mirrorX ? kW - 1 : 0);
    turn.px = static_cast<int>(rng() % kW);
    turn.py = static_cast<int>(rng() % kH);
    turn.du = static_cast<int>(rng() % 2049) - 1024;
    turn.dv = static_cast<int>(rng() % 2049) - 1024;
    turn.key = kKey;
    turn.bKeyed = rng() % 2;
    // A start inside the source, and as many steps as stay inside.
    turn.u0 = (static_cast<std::int64_t>(rng() % kW) - turn.px) * 1024 + static_cast<int>(rng() % 1024);
    turn.v0 = (static_cast<std::int64_t>(rng() % kH) - turn.py) * 1024 + static_cast<int>(rng() % 1024);
    int n = 0;
    for (std::int64_t U = turn.u0, V = turn.v0; n < 60; ++n, U += turn.du, V += turn.dv) {
      const std::int64_t u = turn.px + (U >> 10), v = turn.py + (V >> 10);
      if (u < 0 || u >= kW || v < 0 || v >= kH) break;
    }
    Row a = Random(rng, n, {0}), b = a;
    TurnRow32Scalar(a.data(), src.data(), n, turn);
    TurnRow32Avx2(b.data(), src.data(), n, turn);
    ASSERT_EQ(a, b) << round;
  }
}

}  // namespace
