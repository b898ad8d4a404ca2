/*
 * Builds the graphics test setup. Each cGfxSession makes a temporary project folder and moves the
 * working directory into it, then writes a 16 x 24 palette bitmap. It opens the library in one
 * GFXMODE and loads that palette and transparent colour. Its destructor settles any half-done fade
 * and closes the library. The free helpers build surfaces from 8-bit bitmaps or raw pixel lists,
 * read raw pixels back, and turn 0x00RRGGBB test colours into the raw form the open mode stores,
 * so each expectation follows the mode under test.
 */
#include "GfxTestSupport.h"

#include "media/gfx/DDInit.h"
#include "media/gfx/Fade.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/Surface.h"
#include "media/gfx/Transmit.h"
#include "foundation/FatalError.h"
#include "foundation/Report.h"
#include "platform/BmpFile.h"
#include "platform/SoftDevice.h"

namespace fs = std::filesystem;

namespace gfx_test {

std::string ModeName(const ::testing::TestParamInfo<GFXMODE>& info) { return info.param.pszName; }

RGBQUAD TestPaletteColor(int i) {
  if (i == 0) return RGBQUAD{255, 0, 255, 0};
  // Entry i other than 0 fills the fields in declaration order with 255 - i, 3i mod 256 and i; i =
  // 100 gives {155, 44, 100, 0}.
  return RGBQUAD{static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>((i * 3) & 255), static_cast<std::uint8_t>(i), 0};
}

std::uint32_t TestPaletteRgb(int i) {
  const RGBQUAD q = TestPaletteColor(i);
  // Packs the fields by name into 0x00RRGGBB, so the result does not hang on the struct's field
  // order.
  return static_cast<std::uint32_t>(q.rgbRed) << 16 | static_cast<std::uint32_t>(q.rgbGreen) << 8 | q.rgbBlue;
}

namespace {

std::vector<RGBQUAD> TestTable() {
  std::vector<RGBQUAD> table;
  // Index i of the table is entry i, so every bitmap's colour table matches the test palette entry
  // for entry.
  for (int i = 0; i < 256; ++i) table.push_back(TestPaletteColor(i));
  return table;
}

// A palette picture as the kit makes one: the transparent colour at the top left and entry k
// at column k mod 16, row 8 + k / 16.
std::vector<std::uint8_t> PaletteBitmap() {
  std::vector<std::uint8_t> indices(16 * 24, 0);
  // Rows 0 to 7 stay index 0; k = 37 lands at row 8 + 2 = 10, column 5.
  for (int k = 0; k < 256; ++k) indices[(8 + k / 16) * 16 + k % 16] = static_cast<std::uint8_t>(k);
  return EncodeBmp8(16, 24, TestTable(), indices);
}

}  // namespace

// m_dir is declared before m_cwd, so the folder exists before the working directory moves into it,
// and the relative game paths below resolve inside it.
cGfxSession::cGfxSession(const GFXMODE& mode, DDSURFACEDATA* table, DDSURFACEPARAM* params, int count)
    : m_cwd(m_dir.Path()) {
  // The library draws nothing after a fatal error; a test before this one may have caused one.
  bFatalError = 0;
  fs::create_directories(m_dir / "bmp" / "plt");
  testing_support::WriteBytes(m_dir / "bmp" / "plt" / "Palette.bmp", PaletteBitmap());
  ReportInit("Report_Game.txt");
  m_bOpened = DDInit(mode.bUseD3D, nullptr, 640, 480, mode.bpp, 0, mode.bWindow, 1, 60, 0, table, params, count);
  // After a failed open nothing is loaded; tests check Opened() before drawing.
  if (!m_bOpened) return;
  EXPECT_TRUE(DDLoadPaletteFromFile(palBase, "bmp\\plt\\Palette.bmp", 0));
  // The screen palette starts equal to the base palette.
  std::copy(palBase, palBase + 256, palScreen);
  EXPECT_EQ(DDSetTransmitFromFile("bmp\\plt\\Palette.bmp"), 1);
}

cGfxSession::~cGfxSession() {
  // A fade left halfway would go on in the first fade of the next session of the same mode.
  if (m_bOpened) {
    DDFadeOut(palScreen, 0, 255, 0, 0, 0, 90, palBase, 1);
    DDFadeIn(palScreen, 0, 255, 0, 0, 0, 90, palBase, 1);
  }
  // Called whether or not the open succeeded.
  DDRelease();
  // A test may narrow the card's limits before it opens the library; the next test has them whole.
  SoftCaps() = SOFTCAPS();
}

std::string cGfxSession::Fixture(const char* name) const {
  // Overwrites an earlier copy of the same name; the returned path is relative to the project
  // folder.
  fs::copy_file(fs::path(VARNOKE_TEST_DATA_DIR) / "gfx" / name, m_dir / "bmp" / name, fs::copy_options::overwrite_existing);
  return std::string("bmp\\") + name;
}

std::string cGfxSession::Report() const { return testing_support::ReadText(m_dir / "Report_Game.txt"); }

std::string cGfxSession::WriteBitmap8(const char* name, int width, int height,
                                      const std::vector<std::uint8_t>& indices) const {
  testing_support::WriteBytes(m_dir / "bmp" / name, EncodeBmp8(width, height, TestTable(), indices));
  return std::string("bmp\\") + name;
}

void cGfxSession::MakeImage(DDSURFACEDATA* sd, const char* name, int width, int height,
                            const std::vector<std::uint8_t>& indices) const {
  const std::string file = WriteBitmap8(name, width, height, indices);
  // A non-zero result records a failure naming the file and returns from this helper only.
  ASSERT_EQ(DDCreateSurfaceFromFile(sd, file.c_str(), 1, nScreenBpp, 0, 0, 0, 0, 0, 0, 0), 0) << name;
}

void MakeRawSurface(DDSURFACEDATA* sd, int w, int h, const std::vector<std::uint32_t>& pixels, bool bSystem) {
  ASSERT_TRUE(DDCreateSurface(sd, w, h, 1, 0, bSystem ? DTMEMORYTYPE_SYSTEM : DTMEMORYTYPE_VIDEO_RT, 0, 0));
  // Pixels are row-major: pixel (x, y) is entry y * w + x, computed in size_t.
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) sd->Surface()->SetPixel(x, y, pixels[static_cast<std::size_t>(y) * w + x]);
}

std::uint32_t PalRaw(int i) {
  // With no Direct3D context on an 8-bit screen a loaded pixel holds its palette index; otherwise
  // it holds the entry's colour in texture form.
  if (!lpDTCon && nScreenBpp == 8) return static_cast<std::uint32_t>(i);
  return TextureRaw(TestPaletteRgb(i));
}

std::uint32_t Raw(const DDSURFACEDATA& sd, int x, int y) {
  const cSoftSurface* s = sd.Surface();
  // A missing surface or a point outside it gives the marker 0xDEADBEEF instead of a read.
  return s && s->Contains(x, y) ? s->Pixel(x, y) : 0xDEADBEEF;
}

std::vector<std::uint32_t> RawRect(const DDSURFACEDATA& sd, int x, int y, int w, int h) {
  std::vector<std::uint32_t> out;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.push_back(Raw(sd, x + i, y + j));
  return out;
}

std::uint32_t TextureRaw(std::uint32_t rgb) {
  // Opaque alpha is added before conversion to the texture format.
  if (lpDTCon) return ArgbToPixel(lpDTCon->fmtTexture, 0xFF000000u | rgb);
  return ScreenRaw(rgb);
}

std::uint32_t ScreenRaw(std::uint32_t rgb) {
  if (lpDTCon) return ArgbToPixel(lpDTCon->fmtBackBuffer, 0xFF000000u | rgb);
  // Keeps the top 5, 6 and 5 bits of red, green and blue: 0x642C9B becomes 12 << 11 | 11 << 5 | 19
  // = 0x6173.
  if (nScreenBpp == 16) return ((rgb >> 19) & 31) << 11 | ((rgb >> 10) & 63) << 5 | ((rgb >> 3) & 31);
  // Other DirectDraw depths keep the colour unchanged.
  return rgb;
}

}  // namespace gfx_test
