#include "platform/PixelRows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

template <class T>
std::vector<T> Random(std::mt19937& rng, int n, std::vector<T> pool) {
  std::vector<T> v(n);
  for (T& x : v) x = pool[rng() % pool.size()];
  return v;
}

TEST(PixelRowsTest, BlendRoundsEachChannel) {
  EXPECT_EQ(BlendArgb(0x00000000, 0xFFFFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(BlendArgb(0x12345678, 0x00FFFFFF), 0x12345678u);
  EXPECT_EQ(BlendArgb(0xFF000000, 0x80FFFFFF), 0xBF808080u);  // alpha (128 * 128 + 255 * 127) / 255
  EXPECT_EQ(BlendArgb(0xFF0000FF, 0x40FF0000), 0xCF4000BFu);
}

// The vector forms give what the scalar forms give, on every length and alignment.
TEST(PixelRowsTest, VectorFormsMatchTheScalarForms) {
  std::mt19937 rng(7);
  for (int n = 0; n < 70; ++n) {
    for (int offset = 0; offset < 3; ++offset) {
      const auto src32 = Random<std::uint32_t>(rng, n + offset, {0x00FF00FF, 0x11223344, 0xFF000000, 0x80FFFFFF, 0x00000000, 0xFFABCDEF});
      const auto dst32 = Random<std::uint32_t>(rng, n + offset, {0x01020304, 0xFFFFFFFF});
      auto a = dst32, b = dst32;
      pixel_rows::CopyKeyed32Scalar(a.data() + offset, src32.data() + offset, n, 0x00FF00FF);
      pixel_rows::CopyKeyed32(b.data() + offset, src32.data() + offset, n, 0x00FF00FF);
      EXPECT_EQ(a, b) << n;
      a = dst32, b = dst32;
      pixel_rows::BlendOver32Scalar(a.data() + offset, src32.data() + offset, n);
      pixel_rows::BlendOver32(b.data() + offset, src32.data() + offset, n);
      EXPECT_EQ(a, b) << n;

      const auto src16 = Random<std::uint16_t>(rng, n + offset, {0xF81F, 0x1234, 0x0000});
      const auto dst16 = Random<std::uint16_t>(rng, n + offset, {0x5555, 0xAAAA});
      auto c = dst16, d = dst16;
      pixel_rows::CopyKeyed16Scalar(c.data() + offset, src16.data() + offset, n, 0xF81F);
      pixel_rows::CopyKeyed16(d.data() + offset, src16.data() + offset, n, 0xF81F);
      EXPECT_EQ(c, d) << n;

      const auto src8 = Random<std::uint8_t>(rng, n + offset, {0, 1, 200});
      const auto dst8 = Random<std::uint8_t>(rng, n + offset, {7, 9});
      auto e = dst8, f = dst8;
      pixel_rows::CopyKeyed8Scalar(e.data() + offset, src8.data() + offset, n, 0);
      pixel_rows::CopyKeyed8(f.data() + offset, src8.data() + offset, n, 0);
      EXPECT_EQ(e, f) << n;
    }
  }
}

TEST(PixelRowsTest, KeyedCopyLeavesKeyPixels) {
  std::vector<std::uint32_t> dst(5, 9);
  const std::vector<std::uint32_t> src = {1, 0xFF00FF, 3, 0xFF00FF, 5};
  pixel_rows::CopyKeyed32(dst.data(), src.data(), 5, 0xFF00FF);
  EXPECT_EQ(dst, (std::vector<std::uint32_t>{1, 9, 3, 9, 5}));
}

}  // namespace
