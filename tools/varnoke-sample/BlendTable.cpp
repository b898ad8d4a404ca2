// "bmp\hbt\hbt00.dat": the half-and-half mixture of every two palette colours as the palette
// number nearest to their average, for the 8-bit effect blits.
#include <cstdio>
#include <vector>

#include "SamplePalette.h"
#include "SampleStep.h"
#include "foundation/FileIO.h"

namespace {

using namespace sample;

// Index 0 is skipped, so the result is always 1 to 255. Only a strictly smaller distance replaces
// the best, so on a tie the lowest index wins.
std::uint8_t Nearest(int r, int g, int b) {
  const auto& palette = SamplePalette();
  // The starting distance is larger than any real one, which is at most 3 × 255² = 195075, so
  // index 1 always becomes the first candidate.
  int best = 1, bestDistance = 1 << 30;
  for (int i = 1; i < 256; ++i) {  // never the transparent colour
    const int dr = palette[i].rgbRed - r, dg = palette[i].rgbGreen - g, db = palette[i].rgbBlue - b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return static_cast<std::uint8_t>(best);
}

bool WriteBlendTable(const SAMPLECONTEXT& context) {
  const auto& palette = SamplePalette();
  std::vector<std::uint8_t> table(65536);
  for (int a = 0; a < 256; ++a)
    for (int b = a; b < 256; ++b) {
      // A colour mixed with itself keeps its own index, including 0. Other pairs use the integer
      // average: (10,20,30) and (11,20,41) give (10,20,35).
      const std::uint8_t mix = a == b ? static_cast<std::uint8_t>(a)
                                      : Nearest((palette[a].rgbRed + palette[b].rgbRed) / 2,
                                                (palette[a].rgbGreen + palette[b].rgbGreen) / 2,
                                                (palette[a].rgbBlue + palette[b].rgbBlue) / 2);
      // Writing both halves at once makes the lookup valid with either colour as the row.
      table[a * 256 + b] = table[b * 256 + a] = mix;
    }
  const auto path = context.root / "bmp" / "hbt" / "hbt00.dat";
  if (!WriteFileAtomic(path, table)) {
    std::fprintf(stderr, "varnoke-sample: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

const bool blendTableRegistered = RegisterSampleStep({14, "blend table", WriteBlendTable});

}  // namespace
