#include "TitlePicture.h"

#include <cstddef>

namespace app_test {

namespace {

// The title menu's first row; the title picture lies whole above it.
constexpr int kTitleMenuTop = 240;

}  // namespace

bool ShowsTheTitle(testing_support::cXTestDriver& x, unsigned long window, const BMPIMAGE& title) {
  const testing_support::XPICTURE shot = x.Capture(window);
  const int scale = shot.width / title.nWidth;
  if (scale < 1 || shot.width != title.nWidth * scale || shot.height != title.nHeight * scale) return false;
  for (int y = 0; y < kTitleMenuTop * scale; ++y)
    for (int px = 0; px < shot.width; ++px)
      if (shot.pixels[static_cast<std::size_t>(y) * shot.width + px] !=
          title.pixels[static_cast<std::size_t>(y / scale) * title.nWidth + px / scale])
        return false;
  return true;
}

}  // namespace app_test
