#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "foundation/Numbers.h"
#include "media/gfx/TurnRows.h"
#include "platform/PixelRows.h"

namespace {

using namespace effect_rows;
using Row = std::vector<std::uint32_t>;

constexpr std::uint32_t kTurnKey = 0x00FF00FF;

// A source of width x height pixels at the given pitch, its last pixel the buffer's last, so that
// a read past either end of the image is out of the buffer.
struct SOURCE {
  int width, height, pitch;
  Row pixels;
};

SOURCE MakeSource(std::mt19937& rng, int width, int height) {
  const int pitch = width + 3;
  SOURCE s{width, height, pitch, Row(static_cast<std::size_t>(pitch) * (height - 1) + width)};
  for (std::uint32_t& p : s.pixels) p = rng() % 4 == 0 ? kTurnKey : static_cast<std::uint32_t>(rng());
  return s;
}

// The part of the source a row may read.
struct BOX {
  int uLo, uHi, vLo, vHi;
};

// How many pixels of the row, at most 200, take source pixels inside the box.
int InsideBox(const TURNROW& turn, const BOX& box) {
  int n = 0;
  for (std::int64_t U = turn.u0, V = turn.v0; n < 200; ++n, U += turn.du, V += turn.dv) {
    const std::int64_t u = turn.px + (U >> 10), v = turn.py + (V >> 10);
    if (u < box.uLo || u >= box.uHi || v < box.vLo || v >= box.vHi) break;
  }
  return n;
}

// A turned row over the source from a random start inside the box, mirrored or not, as long as
// it stays inside the box.
TURNROW RandomTurn(std::mt19937& rng, const SOURCE& s, std::int64_t du, std::int64_t dv, bool mirrorX, bool mirrorY,
                   bool keyed, const BOX& box, int& n) {
  TURNROW turn;
  turn.rowPitch = mirrorY ? -s.pitch : s.pitch;
  turn.columnStep = mirrorX ? -1 : 1;
  turn.origin = (mirrorY ? s.height - 1 : 0) * static_cast<std::int64_t>(s.pitch) + (mirrorX ? s.width - 1 : 0);
  turn.du = du;
  turn.dv = dv;
  turn.px = static_cast<int>(rng() % s.width);
  turn.py = static_cast<int>(rng() % s.height);
  turn.key = kTurnKey;
  turn.bKeyed = keyed;
  turn.uLo = box.uLo;
  turn.uHi = box.uHi;
  turn.vLo = box.vLo;
  turn.vHi = box.vHi;
  // Starts on the first and last columns and rows come often.
  const auto pick = [&](int lo, int hi) {
    const unsigned r = rng() % 4;
    return r == 0 ? lo : r == 1 ? hi - 1 : lo + static_cast<int>(rng() % (hi - lo));
  };
  const auto fraction = [&] {
    const unsigned r = rng() % 4;
    return r == 0 ? 0 : r == 1 ? 1023 : static_cast<int>(rng() % 1024);
  };
  turn.u0 = (pick(box.uLo, box.uHi) - turn.px) * std::int64_t{1024} + fraction();
  turn.v0 = (pick(box.vLo, box.vHi) - turn.py) * std::int64_t{1024} + fraction();
  n = InsideBox(turn, box);
  return turn;
}

// The whole source, or some rounds only part of its columns, or of its rows.
BOX RandomBox(std::mt19937& rng, const SOURCE& s, int round) {
  const auto part = [&](int size, int& lo, int& hi) {
    lo = static_cast<int>(rng() % size);
    hi = lo + 1 + static_cast<int>(rng() % (size - lo));
  };
  BOX box{0, s.width, 0, s.height};
  if (round % 2 == 1) part(s.width, box.uLo, box.uHi);
  if (round % 3 == 2) part(s.height, box.vLo, box.vHi);
  return box;
}

// The vector forms and the scalar form on one random row over the source, onto the same random
// destination pixels.
void ExpectSameTurn(std::mt19937& rng, const SOURCE& s, std::int64_t du, std::int64_t dv, int cell, int round) {
  const bool mirrorX = cell & 1, mirrorY = cell & 2, keyed = cell & 4;
  const BOX box = RandomBox(rng, s, round);
  int n = 0;
  const TURNROW turn = RandomTurn(rng, s, du, dv, mirrorX, mirrorY, keyed, box, n);
  Row expected(n);
  for (std::uint32_t& p : expected) p = static_cast<std::uint32_t>(rng());
  Row avx2 = expected, avx512 = expected;
  TurnRow32Scalar(expected.data(), s.pixels.data(), n, turn);
  TurnRow32Avx2(avx2.data(), s.pixels.data(), n, turn);
  TurnRow32Avx512(avx512.data(), s.pixels.data(), n, turn);
  ASSERT_EQ(avx2, expected) << s.width << "x" << s.height << " steps " << du << "," << dv << " cell " << cell << " box "
                            << box.uLo << ".." << box.uHi << " x " << box.vLo << ".." << box.vHi;
  ASSERT_EQ(avx512, expected) << s.width << "x" << s.height << " steps " << du << "," << dv << " cell " << cell
                              << " box " << box.uLo << ".." << box.uHi << " x " << box.vLo << ".." << box.vHi;
}

// The same for `lines` rows at once, each row's U and V starting next.u and next.v further on than
// the row above's, in a destination whose rows lie a little further apart than n.
void ExpectSameLines(std::mt19937& rng, const SOURCE& s, std::int64_t du, std::int64_t dv, NEXTROW next, int lines,
                     int cell, int round) {
  const bool mirrorX = cell & 1, mirrorY = cell & 2, keyed = cell & 4;
  const BOX box = RandomBox(rng, s, round);
  int n = 0;
  TURNROW turn = RandomTurn(rng, s, du, dv, mirrorX, mirrorY, keyed, box, n);
  for (int l = 1; l < lines; ++l) {
    TURNROW further = turn;
    further.u0 += l * next.u;
    further.v0 += l * next.v;
    n = std::min(n, InsideBox(further, box));
  }
  next.pitch = n + static_cast<int>(rng() % 4);
  Row expected(static_cast<std::size_t>((lines - 1) * next.pitch + n));
  for (std::uint32_t& p : expected) p = static_cast<std::uint32_t>(rng());
  Row avx2 = expected, avx512 = expected;
  TurnLines32Scalar(expected.data(), s.pixels.data(), n, turn, next, lines);
  TurnLines32Avx2(avx2.data(), s.pixels.data(), n, turn, next, lines);
  TurnLines32Avx512(avx512.data(), s.pixels.data(), n, turn, next, lines);
  ASSERT_EQ(avx2, expected) << s.width << "x" << s.height << " steps " << du << "," << dv << " next " << next.u << ","
                            << next.v << " lines " << lines << " cell " << cell << " box " << box.uLo << ".." << box.uHi
                            << " x " << box.vLo << ".." << box.vHi;
  ASSERT_EQ(avx512, expected) << s.width << "x" << s.height << " steps " << du << "," << dv << " next " << next.u << ","
                              << next.v << " lines " << lines << " cell " << cell << " box " << box.uLo << ".."
                              << box.uHi << " x " << box.vLo << ".." << box.vHi;
}

struct SIZE {
  int width, height;
};
const SIZE kSizes[] = {{1, 9}, {5, 7}, {7, 30}, {8, 8}, {9, 3}, {16, 40}, {33, 21}, {70, 12}};

// Angles on, near and between the quarter turns, negative and beyond a whole turn, with the
// steps the blit takes for them.
const int kAngles[] = {0,   1,   -1,  5,   14,  29,  30,  -30, 44,  45,  46,  60,  75,  88,  89,   90,   91,   135,
                       150, 179, 180, 181, 225, 269, 270, 271, 315, 359, 360, 361, 719, -90, -135, -181, 1000, -3000};

// Calls check(source, du, dv, cell, round) for every size, every angle with the steps the blit
// takes for it, every cell and six rounds.
template <class Check>
void ForEveryAngle(std::mt19937& rng, Check check) {
  for (const SIZE& size : kSizes) {
    const SOURCE s = MakeSource(rng, size.width, size.height);
    for (const int angle : kAngles) {
      const double radians = angle * kDegreeShort;
      const auto du = static_cast<std::int64_t>(std::cos(-radians) * 1024);
      const auto dv = static_cast<std::int64_t>(std::sin(-radians) * 1024);
      for (int cell = 0; cell < 8; ++cell)
        for (int round = 0; round < 6; ++round) ASSERT_NO_FATAL_FAILURE(check(s, du, dv, cell, round));
    }
  }
}

// Every angle; mirrored cells; keyed or not; sources narrower and wider than eight pixels; rows
// that may read only part of the source; starts on its edges.
TEST(TurnRowsTest, VectorFormsMatchTheScalarFormAtEveryAngle) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(43);
  ForEveryAngle(rng, [&](const SOURCE& s, std::int64_t du, std::int64_t dv, int cell, int round) {
    ExpectSameTurn(rng, s, du, dv, cell, round);
  });
}

// Steps of any size, a pixel apart or more, which no turn takes.
TEST(TurnRowsTest, VectorFormsMatchTheScalarFormForAnySteps) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(4300);
  for (const SIZE& size : kSizes) {
    const SOURCE s = MakeSource(rng, size.width, size.height);
    for (int round = 0; round < 400; ++round) {
      const std::int64_t du = static_cast<int>(rng() % 4097) - 2048, dv = static_cast<int>(rng() % 4097) - 2048;
      ASSERT_NO_FATAL_FAILURE(
          ExpectSameTurn(rng, s, rng() % 2 ? du : du / 8, rng() % 2 ? dv : dv / 8, static_cast<int>(rng() % 8), round));
    }
  }
}

// Two, three and four rows at once, each under the one above as the blit takes them at every
// angle, as well as a little further or nearer.
TEST(TurnRowsTest, FormsForSeveralRowsMatchTheScalarFormAtEveryAngle) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(4301);
  ForEveryAngle(rng, [&](const SOURCE& s, std::int64_t du, std::int64_t dv, int cell, int round) {
    for (const int lines : {2, 3, 4}) {
      NEXTROW next{-dv, du, 0};
      if (round >= 4) next.u += static_cast<int>(rng() % 129) - 64, next.v += static_cast<int>(rng() % 129) - 64;
      ASSERT_NO_FATAL_FAILURE(ExpectSameLines(rng, s, du, dv, next, lines, cell, round));
    }
  });
}

// Several rows with steps and offsets of any size.
TEST(TurnRowsTest, FormsForSeveralRowsMatchTheScalarFormForAnySteps) {
  if (!pixel_rows::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(4302);
  const auto any = [&](int most) { return static_cast<std::int64_t>(rng() % (2 * most + 1)) - most; };
  for (const SIZE& size : kSizes) {
    const SOURCE s = MakeSource(rng, size.width, size.height);
    for (int round = 0; round < 400; ++round) {
      const std::int64_t du = any(rng() % 2 ? 1024 : 2048), dv = any(rng() % 2 ? 256 : 2048);
      const NEXTROW next{any(rng() % 2 ? 1024 : 4096), any(rng() % 2 ? 1024 : 4096), 0};
      ASSERT_NO_FATAL_FAILURE(
          ExpectSameLines(rng, s, du, dv, next, round % 2 ? 4 : 2, static_cast<int>(rng() % 8), round));
    }
  }
}

}  // namespace
