// The bitmaps that the databases and stages name (SampleManifest.h), at their sizes there.
#include <cmath>

#include "PixelCanvas.h"
#include "SampleManifest.h"
#include "SamplePalette.h"
#include "SampleSheets.h"
#include "SampleStep.h"
#include "SpriteArt.h"

namespace {

using namespace sample;

// The large monster of a chara bitmap: 4 x 4 frames of 32 dots, facing left as chara sheets do.
cCanvas BossSheet(int graphic) {
  cCanvas c(128, 128);
  for (int f = 0; f < 16; ++f) {
    cCanvas cell(32, 32);
    DrawBoss(cell, 0, 0, graphic, f);
    c.Paste(cell, 0, 0, 32, 32, (f % 4) * 32, (f / 4) * 32, true);
  }
  return c;
}

cCanvas Spark() {
  cCanvas c(128, 32);
  for (int f = 0; f < 4; ++f) {
    const int r = 4 + f * 3;
    for (int k = 0; k < 8; ++k) {
      const double a = k * 3.14159265358979 / 4;
      c.Line(f * 32 + 16, 16, f * 32 + 16 + static_cast<int>(std::lround(std::cos(a) * r)),
             16 + static_cast<int>(std::lround(std::sin(a) * r)), f < 2 ? PAL_YELLOW : PAL_ORANGE);
    }
    c.Oval(f * 32 + 13, 13, 6 - f, 6 - f, PAL_WHITE);
  }
  return c;
}

cCanvas Smoke() {
  cCanvas c(128, 32);
  for (int f = 0; f < 4; ++f)
    for (int k = 0; k < 3; ++k) {
      const int size = 8 + f * 3;
      c.Oval(f * 32 + 4 + k * 7 - f, 20 - f * 4 - k * 3, size, size, PAL_GREY_RAMP + 8 + f);
    }
  return c;
}

// A sword swung in four steps, facing right, or left as its mirror image frame by frame.
cCanvas SwordStrip(bool bFacingLeft) {
  cCanvas strip(128, 32);
  for (int f = 0; f < 4; ++f) {
    cCanvas cell(32, 32);
    DrawSword(cell, 0, 0, f);
    strip.Paste(cell, 0, 0, 32, 32, f * 32, 0, bFacingLeft);
  }
  return strip;
}

// A signboard on its post; around it the transparent colour, since pictures are drawn keyed.
cCanvas SignPicture() {
  cCanvas c(160, 120);
  c.Rect(74, 60, 12, 60, Shade(HUE_BROWN, 5));
  c.Rect(20, 20, 120, 50, Shade(HUE_BROWN, 9));
  c.Frame(20, 20, 120, 50, Shade(HUE_BROWN, 4));
  c.Text(80 - cCanvas::TextWidth("WELCOME", 2) / 2, 30, "WELCOME", PAL_INK, 2);
  c.Text(80 - cCanvas::TextWidth("TO THE VILLAGE") / 2, 52, "TO THE VILLAGE", PAL_INK);
  return c;
}

cCanvas MapPicture() {
  cCanvas c(160, 120, Shade(HUE_YELLOW, 12));
  c.Frame(0, 0, 160, 120, Shade(HUE_BROWN, 5));
  c.Oval(20, 20, 70, 50, Shade(HUE_GREEN, 9));
  c.Oval(80, 50, 60, 50, Shade(HUE_GREEN, 9));
  for (int k = 0; k < 8; ++k) c.Rect(40 + k * 10, 50 + (k % 3) * 6, 5, 2, PAL_RED);
  c.OutlinedText(120, 66, "X", PAL_RED, PAL_INK, 2);
  return c;
}

// A stage repeats its backgrounds side by side as the view scrolls on: every cloud and hill is
// drawn again one width to the left and to the right, so that what crosses one edge comes in at
// the other, and the rows of the gradient run across the whole width.
cCanvas SkyBackground() {
  constexpr int kWidth = 640;
  cCanvas c(kWidth, 480);
  c.Gradient(0, 0, kWidth, 480, Shade(HUE_SKY, 13), Shade(HUE_SKY, 7));
  const auto oval = [&](int x, int y, int w, int h, std::uint8_t colour) {
    for (int shift : {-kWidth, 0, kWidth}) c.Oval(x + shift, y, w, h, colour);
  };
  // Each cloud a long base with two puffs on it.
  const struct {
    int x, y, w;
  } clouds[] = {{20, 40, 110}, {250, 95, 90}, {460, 30, 120}, {570, 150, 100}, {120, 190, 80}, {370, 235, 90}};
  for (const auto& cloud : clouds) {
    oval(cloud.x, cloud.y + 8, cloud.w, 20, PAL_WHITE);
    oval(cloud.x + cloud.w / 6, cloud.y, cloud.w * 2 / 5, 22, PAL_WHITE);
    oval(cloud.x + cloud.w / 2, cloud.y + 3, cloud.w * 3 / 10, 18, PAL_WHITE);
  }
  oval(-60, 380, 400, 200, Shade(HUE_GREEN, 10));
  oval(280, 360, 480, 240, Shade(HUE_GREEN, 11));
  return c;
}

cCanvas CaveBackground() {
  cCanvas c(640, 480);
  c.Gradient(0, 0, 640, 480, Shade(HUE_BROWN, 2), Shade(HUE_BROWN, 4));
  for (int k = 0; k < 40; ++k) {
    const int x = Noise(k, 1, 5) * 640 / 256, y = Noise(k, 2, 5) * 480 / 256;
    c.Oval(x, y, 10 + k % 20, 6 + k % 10, Shade(HUE_BROWN, 3 + k % 3));
  }
  for (int x = 0; x < 640; x += 40) {
    const int len = 20 + Noise(x, 3, 5) % 60;
    for (int j = 0; j < len; ++j) c.Rect(x + 20 - (len - j) / 6, j, 2 * ((len - j) / 6) + 1, 1, Shade(HUE_BROWN, 6));
  }
  return c;
}

// Vines hanging from the top of the view, in front of the stage; the rest is transparent.
cCanvas VinesForeground() {
  cCanvas c(640, 480);
  for (int x = 8; x < 640; x += 56) {
    const int len = 30 + Noise(x, 4, 5) % 70;
    for (int y = 0; y < len; ++y) c.Rect(x + (y / 12) % 2, y, 3, 1, Shade(HUE_GREEN, 5));
    for (int y = 10; y < len; y += 14) c.Oval(x - 4 + (y / 14) % 2 * 8, y, 7, 4, Shade(HUE_GREEN, 8));
  }
  return c;
}

bool WriteMediaPictures(const SAMPLECONTEXT& context) {
  const auto path = [&](const char* gamePath) {
    std::string p = gamePath;
    for (char& ch : p)
      if (ch == '\\') ch = '/';
    return context.root / p;
  };
  return BossSheet(BOSS_VIOLET).Save(path(kCharaSheets[BOSS_VIOLET - 1])) &&
         BossSheet(BOSS_RED).Save(path(kCharaSheets[BOSS_RED - 1])) &&
         Spark().Save(path(kEffectStrips[0])) && Smoke().Save(path(kEffectStrips[1])) &&
         SwordStrip(false).Save(path(kSwordStrips[0])) && SwordStrip(true).Save(path(kSwordStrips[1])) &&
         SignPicture().Save(path(kPictures[0])) &&
         MapPicture().Save(path(kPictures[1])) && SkyBackground().Save(path(kBackgrounds[0])) &&
         CaveBackground().Save(path(kBackgrounds[1])) && VinesForeground().Save(path(kFrontBackground));
}

const bool mediaPicturesRegistered = RegisterSampleStep({13, "media pictures", WriteMediaPictures});

}  // namespace
