/*
 * Tests the bitmap reader and writer against files built byte by byte here and against sample
 * files from the test data folder. MakeBmp lays out the 14-byte file header, a 12-byte, 40-byte or
 * larger info header, optional bit-field masks, the colour table and the pixel data, so each test
 * can change one field at a time. The tests cover 1, 4, 8, 16, 24 and 32 bits, bottom-up and
 * top-down rows, both run-length encodings and their clipping, the option that leaves indexed
 * images without pixels so BmpPixel works out each colour, refusal of damaged or oversized input,
 * and round trips through EncodeBmp8 and EncodeBmp24.
 */
#include "platform/BmpFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "fuzz/HeapPeak.h"
#include "support/TestSupport.h"

using testing_support::Bytes;
namespace fs = std::filesystem;

namespace {

// Appends the low 16 bits of v in little-endian order, the byte order of every multi-byte BMP
// field; higher bits are dropped, so Put16(b, 0x12345) adds 0x45 then 0x23.
void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Writes the low half first, so 0x11223344 becomes the bytes 44 33 22 11.
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A file with a 40-byte header (or a 12-byte core header), the given table entries (B, G, R
// quads, or triples for the core header) and pixel data.
Bytes MakeBmp(int w, int h, int bits, std::uint32_t compression, const Bytes& table, const Bytes& data,
              int headerSize = 40, std::vector<std::uint32_t> masks = {}) {
  // Pixel data starts after the file header, the info header, the table and, for a 40-byte header
  // only, the masks that follow it. Example: a 40-byte header, no table and three masks give 14 +
  // 40 + 0 + 12 = 66; a 124-byte header with the same masks gives 138, since they sit inside the
  // header.
  const std::uint32_t offset = 14 + headerSize + static_cast<std::uint32_t>(table.size() + masks.size() * 4 * (headerSize == 40));
  Bytes b{'B', 'M'};
  // The file size field counts every byte up to the end of the pixel data.
  Put32(b, offset + static_cast<std::uint32_t>(data.size()));
  // Both reserved 16-bit fields, written as one zero word.
  Put32(b, 0);
  Put32(b, offset);
  // The reader tells the core layout from the others by this size.
  Put32(b, static_cast<std::uint32_t>(headerSize));
  // The core header has 16-bit width and height and no compression field, so its pixels are never
  // compressed.
  if (headerSize == 12) {
    Put16(b, static_cast<std::uint32_t>(w));
    Put16(b, static_cast<std::uint32_t>(h));
    Put16(b, 1);
    Put16(b, static_cast<std::uint32_t>(bits));
  } else {
    // Width and height are stored as their 32-bit two's complement, so a height of -2 becomes
    // 0xFFFFFFFE, which the reader takes as a top-down file.
    Put32(b, static_cast<std::uint32_t>(w));
    Put32(b, static_cast<std::uint32_t>(h));
    Put16(b, 1);
    Put16(b, static_cast<std::uint32_t>(bits));
    // 0 is plain data, 1 RLE8, 2 RLE4, 3 bit fields and 4 JPEG, as the tests below use them.
    Put32(b, compression);
    Put32(b, static_cast<std::uint32_t>(data.size()));
    // Four zero fields end the 40 bytes; the colours-used field among them sits at byte 14 + 32 =
    // 46, where a zero means the whole table.
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    // Headers longer than 40 bytes hold their masks right after the first 40 bytes and are then
    // padded with zeros to their full size.
    if (headerSize > 40) {
      for (std::uint32_t m : masks) Put32(b, m);
      b.resize(14 + headerSize, 0);
    } else {
      for (std::uint32_t m : masks) Put32(b, m);
    }
  }
  // The table follows the header directly, and the data follows the table with no gap, matching
  // the offset written above.
  b.insert(b.end(), table.begin(), table.end());
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Two table quads in blue, green, red, reserved order.
const Bytes kTwoColours = {0, 0, 0, 0, 255, 255, 255, 0};  // black, white

TEST(BmpFileTest, ReadsOneBitRowsBottomUp) {
  // 10 x 2: bottom row 0xFF 0xC0 (all white), top row 0x80 0x40 (pixels 0 and 9).
  const auto image = ParseBmp(MakeBmp(10, 2, 1, 0, kTwoColours, {0xFF, 0xC0, 0, 0, 0x80, 0x40, 0, 0}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->nBitCount, 1);
  EXPECT_EQ(image->colorTable.size(), 2u);
  const std::vector<std::uint8_t> top(image->indices.begin(), image->indices.begin() + 10);
  EXPECT_EQ(top, (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  // pixels[10] is the first pixel of the second row read out, the file's bottom row; colours come
  // out as 0xRRGGBB.
  EXPECT_EQ(image->pixels[10], 0xFFFFFFu);
  EXPECT_EQ(image->pixels[1], 0u);
}

TEST(BmpFileTest, ReadsFourBitAndEightBitIndicesWithTheirTable) {
  const Bytes table = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};  // 3 entries (colours used 0: 16 read)
  Bytes full16 = table;
  full16.resize(64, 0);
  // High nibble first: 0x12 gives indices 1 and 2, 0x00 gives 0; the three pixels take two bytes,
  // padded to four. pixels[0] is table entry 1, bytes 4, 5, 6 as blue, green, red, so 0x060504.
  const auto four = ParseBmp(MakeBmp(3, 1, 4, 0, full16, {0x12, 0x00, 0, 0}));
  ASSERT_TRUE(four);
  EXPECT_EQ(four->indices, (std::vector<std::uint8_t>{1, 2, 0}));
  EXPECT_EQ(four->pixels[0], 0x060504u);
  // With colours used 0, all 2^4 entries are read even though only three are filled.
  EXPECT_EQ(four->colorTable.size(), 16u);

  const auto eight = ReadBmpFile(std::filesystem::path(VARNOKE_TEST_DATA_DIR) / "gfx" / "Sprite8.bmp");
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->colorTable.size(), 256u);
  EXPECT_EQ(eight->colorTable[0].rgbRed, 255);
  EXPECT_EQ(eight->colorTable[0].rgbBlue, 255);
  EXPECT_EQ(std::vector<std::uint8_t>(eight->indices.begin(), eight->indices.begin() + 6),
            (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 0}));
  EXPECT_EQ(eight->indices[18], 200);
  EXPECT_EQ(eight->pixels[1], 0x0103FEu);
}

TEST(BmpFileTest, ReadsSixteenBitsAsFiveFiveFiveOrByBitFields) {
  // Compression 0 reads 5-5-5: 0x7C00 is full red, 0x001F full blue, and 0x4210 has 16 in each
  // field, which widens to 0x84, that is (16 << 3) | (16 >> 2). Six data bytes are padded to
  // eight.
  const auto rgb555 = ParseBmp(MakeBmp(3, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00, 0x10, 0x42, 0, 0}));
  ASSERT_TRUE(rgb555);
  EXPECT_EQ(rgb555->pixels, (std::vector<std::uint32_t>{0xFF0000, 0x0000FF, 0x848484}));
  // True-colour images carry no indices.
  EXPECT_TRUE(rgb555->indices.empty());
  // With bit fields the masks decide the layout: 0x07E0 is all green, 0xF81F red plus blue.
  const auto rgb565 = ParseBmp(MakeBmp(2, 1, 16, 3, {}, {0xE0, 0x07, 0x1F, 0xF8}, 40, {0xF800, 0x07E0, 0x001F}));
  ASSERT_TRUE(rgb565);
  EXPECT_EQ(rgb565->pixels, (std::vector<std::uint32_t>{0x00FF00, 0xFF00FF}));
}

TEST(BmpFileTest, ReadsTwentyFourAndThirtyTwoBits) {
  const auto image = ReadBmpFile(std::filesystem::path(VARNOKE_TEST_DATA_DIR) / "gfx" / "Sprite24.bmp");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->nWidth, 6);
  EXPECT_EQ(image->nHeight, 4);
  EXPECT_EQ(image->pixels[0], 0xFF00FFu);
  EXPECT_EQ(image->pixels[1], 0x0A141Eu);
  EXPECT_EQ(image->pixels[23], 0x412B15u);
  // 32-bit pixels are blue, green, red and an unused byte, so 0x80 in the fourth byte has no
  // effect.
  const auto x888 = ParseBmp(MakeBmp(2, 1, 32, 0, {}, {0x03, 0x02, 0x01, 0x80, 0xFF, 0xFE, 0xFD, 0x00}));
  ASSERT_TRUE(x888);
  EXPECT_EQ(x888->pixels, (std::vector<std::uint32_t>{0x010203, 0xFDFEFF}));
  // A version 5 header holds its masks itself.
  const auto v5 = ParseBmp(MakeBmp(1, 1, 32, 3, {}, {0x11, 0x22, 0x33, 0x44}, 124, {0x0000FF00, 0x00FF0000, 0xFF000000}));
  ASSERT_TRUE(v5);
  EXPECT_EQ(v5->pixels[0], 0x223344u);
}

TEST(BmpFileTest, ReadsTopDownFilesAndCoreHeaders) {
  Bytes table(256 * 4, 0);
  // A negative height makes the first data row the top row; each 2-byte row is padded to 4.
  const auto topDown = ParseBmp(MakeBmp(2, -2, 8, 0, table, {1, 2, 0, 0, 3, 4, 0, 0}));
  ASSERT_TRUE(topDown);
  EXPECT_EQ(topDown->indices, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  // Core tables hold 3-byte triples, blue, green, red: index 1 is 40, 50, 60, so 0x3C3228, and
  // index 0 is 0x1E140A.
  const Bytes triples = {10, 20, 30, 40, 50, 60};
  Bytes coreTable = triples;
  coreTable.resize(256 * 3, 0);
  const auto core = ParseBmp(MakeBmp(2, 1, 8, 0, coreTable, {1, 0, 0, 0}, 12));
  ASSERT_TRUE(core);
  EXPECT_EQ(core->pixels, (std::vector<std::uint32_t>{0x3C3228, 0x1E140A}));
}

TEST(BmpFileTest, DecodesRunLengthData) {
  Bytes table(256 * 4, 0);
  // 4 x 3, bottom row first: a run of three 5s, end of line; a delta of (1, 1); absolute 7 8 9
  // (padded to a word) on the top row, end of bitmap. Pixels not drawn keep index 0.
  const Bytes rle8 = {3, 5, 0, 0, 0, 2, 1, 1, 0, 3, 7, 8, 9, 0, 0, 1};
  const auto eight = ParseBmp(MakeBmp(4, 3, 8, 1, table, rle8));
  ASSERT_TRUE(eight);
  // Read out top row first: the delta moves from the start of the middle row to column 1 of the
  // top row, so 7 8 9 land there and the middle row stays 0.
  EXPECT_EQ(eight->indices, (std::vector<std::uint8_t>{0, 7, 8, 9, 0, 0, 0, 0, 5, 5, 5, 0}));
  Bytes table16(16 * 4, 0);
  // A run of 5 with 0x12 alternates 1 and 2 on the bottom row; the absolute run of three nibbles
  // 3, 4, 5 fills two bytes, already a whole word, so no padding follows.
  const Bytes rle4 = {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1};
  const auto four = ParseBmp(MakeBmp(5, 2, 4, 2, table16, rle4));
  ASSERT_TRUE(four);
  EXPECT_EQ(four->indices, (std::vector<std::uint8_t>{3, 4, 5, 0, 0, 1, 2, 1, 2, 1}));
}

TEST(BmpFileTest, RunsAndDeltasPastTheRowEndAreClipped) {
  Bytes table(256 * 4, 0);
  // 4 x 2: a run of six 5s is cut at the row end; a delta past the end and a run after it draw
  // nothing; the next line starts at column 0 again.
  const auto small = ParseBmp(MakeBmp(4, 2, 8, 1, table, {6, 5, 0, 2, 9, 0, 2, 7, 0, 0, 1, 3, 0, 1}));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->indices, (std::vector<std::uint8_t>{3, 0, 0, 0, 5, 5, 5, 5}));
  // Runs without an end of line for more than 2^31 columns in all.
  Bytes runs(2 * 8500000, 255);
  for (std::size_t i = 1; i < runs.size(); i += 2) runs[i] = 9;
  // End of line, a run of one 4 on the top row, end of bitmap.
  runs.insert(runs.end(), {0, 0, 1, 4, 0, 1});
  const auto wide = ParseBmp(MakeBmp(4, 2, 8, 1, table, runs));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->indices, (std::vector<std::uint8_t>{4, 0, 0, 0, 9, 9, 9, 9}));
}

// Run-length pictures, pixel by pixel: each case's indices (top-down) and the colours of its
// table, also read without the pixels of indexed images, as the graphics library reads them.
TEST(BmpFileTest, RunLengthCasesGiveTheirIndicesAndColours) {
  struct RLECASE {
    const char* pszName;
    int nBits;
    int nColorsUsed;  // 0: the whole table
    Bytes data;
    std::vector<std::uint8_t> expected;  // empty: the file is refused
  };
  // The colour of table entry i as 0xRRGGBB, matching the quads built below: blue i, green 255 -
  // i, red i * 3 cut to a byte.
  const auto color = [](int i) { return static_cast<std::uint32_t>((i * 3) & 255) << 16 | (255 - i) << 8 | i; };
  // 5 x 3 for RLE8, 5 x 2 for RLE4; bottom row first in the data.
  const std::vector<RLECASE> cases = {
      {"runs and ends of lines", 8, 0, {2, 1, 3, 2, 0, 0, 5, 3, 0, 0, 1, 4, 0, 1}, {4, 0, 0, 0, 0, 3, 3, 3, 3, 3, 1, 1, 2, 2, 2}},
      {"absolute runs, the odd one padded", 8, 0, {0, 3, 7, 8, 9, 0x99, 2, 6, 0, 0, 0, 4, 1, 2, 3, 4, 0, 1},
       {0, 0, 0, 0, 0, 1, 2, 3, 4, 0, 7, 8, 9, 6, 6}},
      {"delta", 8, 0, {1, 5, 0, 2, 2, 1, 1, 6, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 5, 0, 0, 0, 0}},
      {"end of bitmap ends the data", 8, 0, {3, 7, 0, 1, 2, 9}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 0, 0}},
      {"a run past the row end is cut there", 8, 0, {4, 1, 4, 2, 0, 0, 1, 3, 0, 1},
       {0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 1, 1, 1, 2}},
      {"an absolute run past the row end is cut, its bytes skipped", 8, 0,
       {3, 1, 0, 5, 1, 2, 3, 4, 5, 0x99, 1, 9, 0, 0, 1, 8, 0, 1}, {0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 1, 1, 1, 1, 2}},
      {"a delta past the row end", 8, 0, {3, 1, 0, 2, 9, 0, 1, 2, 0, 0, 1, 3, 0, 1},
       {0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 1, 1, 0, 0}},
      {"rows above the top are dropped", 8, 0, {1, 1, 0, 0, 1, 2, 0, 0, 1, 3, 0, 0, 1, 4, 0, 0, 1, 5, 0, 1},
       {3, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"a delta above the top ends the data", 8, 0, {1, 1, 0, 2, 0, 200, 1, 5, 0, 0, 1, 6},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"data without its end keeps what it drew", 8, 0, {2, 4, 0, 0, 3, 5, 7},
       {0, 0, 0, 0, 0, 5, 5, 5, 0, 0, 4, 4, 0, 0, 0}},
      {"an odd absolute run ends the file without its padding", 8, 0, {0, 3, 7, 8, 9},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9, 0, 0}},
      {"indices beyond a short table have colour 0", 8, 4, {2, 3, 2, 200, 0, 1},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 200, 200, 0}},
      {"an absolute run cut short", 8, 0, {1, 1, 0, 5, 1, 2}, {}},
      {"a delta cut short", 8, 0, {1, 1, 0, 2, 3}, {}},
      {"four-bit runs alternate their two indices", 4, 0, {7, 0x12, 0, 0, 3, 0x55, 0, 1},
       {5, 5, 5, 0, 0, 1, 2, 1, 2, 1}},
      {"four-bit absolute runs, padded to a word", 4, 0, {0, 5, 0x12, 0x34, 0x50, 0x99, 0, 0, 2, 0x66, 0, 1},
       {6, 6, 0, 0, 0, 1, 2, 3, 4, 5}},
  };
  for (const RLECASE& c : cases) {
    // The number of table entries written: the colours-used count when set, otherwise the full
    // 2^bits.
    const int entries = c.nColorsUsed ? c.nColorsUsed : 1 << c.nBits;
    Bytes table;
    for (int i = 0; i < entries; ++i)
      table.insert(table.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                 static_cast<std::uint8_t>(i * 3), 0});
    const int height = c.nBits == 8 ? 3 : 2;
    Bytes file = MakeBmp(5, height, c.nBits, c.nBits == 8 ? 1 : 2, table, c.data);
    // Byte 46 is the colours-used field, which MakeBmp always writes as 0.
    file[46] = static_cast<std::uint8_t>(c.nColorsUsed);
    const auto image = ParseBmp(file);
    // The second parse leaves the pixels of indexed images unset, as the graphics library reads
    // them.
    const auto indexedOnly = ParseBmp(file, BMPPIXELS_TRUE_COLOUR_ONLY);
    if (c.expected.empty()) {
      EXPECT_FALSE(image) << c.pszName;
      EXPECT_FALSE(indexedOnly) << c.pszName;
      continue;
    }
    ASSERT_TRUE(image) << c.pszName;
    ASSERT_TRUE(indexedOnly) << c.pszName;
    std::vector<std::uint32_t> colors;
    // An index at or past the table's end expects colour 0; with 4 entries, index 200 gives 0.
    for (std::uint8_t i : c.expected) colors.push_back(i < entries ? color(i) : 0);
    EXPECT_EQ(image->indices, c.expected) << c.pszName;
    EXPECT_EQ(image->pixels, colors) << c.pszName;
    EXPECT_EQ(indexedOnly->indices, c.expected) << c.pszName;
    EXPECT_TRUE(indexedOnly->pixels.empty()) << c.pszName;
    // BmpPixel must give the same colour from the index when the pixels were not stored.
    for (std::size_t i = 0; i < colors.size(); ++i) EXPECT_EQ(BmpPixel(*indexedOnly, i), colors[i]) << c.pszName << " " << i;
  }
}

// Read without the pixels of indexed images, a true-colour image keeps its pixels.
TEST(BmpFileTest, TrueColourImagesKeepTheirPixelsReadForSurfaces) {
  const auto rgb = ParseBmp(EncodeBmp24(2, 1, std::vector<std::uint32_t>{0x123456, 0xABCDEF}), BMPPIXELS_TRUE_COLOUR_ONLY);
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->pixels, (std::vector<std::uint32_t>{0x123456, 0xABCDEF}));
  EXPECT_EQ(BmpPixel(*rgb, 1), 0xABCDEFu);
}

TEST(BmpFileTest, RefusesDamagedAndImpossibleFiles) {
  // Every cut below is refused, from an empty file through the headers into the pixel data.
  const Bytes good = testing_support::ReadBytes(std::filesystem::path(VARNOKE_TEST_DATA_DIR) / "gfx" / "Sprite8.bmp");
  ASSERT_TRUE(ParseBmp(good));
  for (std::size_t cut : {0u, 2u, 13u, 20u, 53u, 100u, 1080u, 1109u})
    EXPECT_FALSE(ParseBmp(Bytes(good.begin(), good.begin() + cut))) << cut;
  Bytes magic = good;
  magic[0] = 'X';
  EXPECT_FALSE(ParseBmp(magic));
  Bytes table(256 * 4, 0);
  // A zero width is refused.
  EXPECT_FALSE(ParseBmp(MakeBmp(0, 1, 8, 0, table, {0, 0, 0, 0})));
  EXPECT_FALSE(ParseBmp(MakeBmp(100000, 1, 8, 0, table, {0, 0, 0, 0})));
  // 30000 x 30000 is 900 million pixels, far past the limit.
  EXPECT_FALSE(ParseBmp(MakeBmp(30000, 30000, 8, 0, table, {0, 0, 0, 0})));
  // At most 16M pixels, so that a loaded picture stays within its memory budget.
  EXPECT_TRUE(ParseBmp(MakeBmp(4096, 4096, 8, 1, table, {0, 1})));
  EXPECT_FALSE(ParseBmp(MakeBmp(4097, 4096, 8, 1, table, {0, 1})));
  // Two bits per pixel is not a supported depth.
  EXPECT_FALSE(ParseBmp(MakeBmp(1, 1, 2, 0, table, {0, 0, 0, 0})));
  EXPECT_FALSE(ParseBmp(MakeBmp(1, 1, 8, 2, table, {0, 0, 0, 0})));  // RLE4 needs 4 bits
  EXPECT_FALSE(ParseBmp(MakeBmp(1, 1, 8, 4, table, {0, 0, 0, 0})));  // JPEG inside
  EXPECT_FALSE(ParseBmp(MakeBmp(4, 1, 8, 1, table, {0, 3, 7})));     // an absolute run cut short
  EXPECT_FALSE(ReadBmpFile("/nonexistent/none.bmp"));
}

// A header that promises 4341 x 3326 pixels and holds none is refused before the picture's
// 58 MB are made.
TEST(BmpFileTest, AHeaderWithoutItsPixelsCostsNoPictureMemory) {
  // A 56-byte file whose header promises a large picture, and an RLE8 file with no data at all;
  // neither may allocate its picture before failing.
  const Bytes header = testing_support::ReadBytes(fs::path(VARNOKE_TEST_DATA_DIR) / "fuzz" / "Bitmap" / "HeaderWithoutPixels.bmp");
  ASSERT_EQ(header.size(), 56u);
  const Bytes rle = MakeBmp(4096, 4096, 8, 1, Bytes(256 * 4, 0), {});
  for (const Bytes& bytes : {header, rle}) {
    const cHeapPeak peak;
    EXPECT_FALSE(ParseBmp(bytes));
    // The peak is checked only when cHeapPeak reports that it counts allocations; the limit is 1
    // MiB.
    if (cHeapPeak::Counting()) {
      EXPECT_LT(peak.Bytes(), std::size_t{1} << 20);
    }
  }
}

// A picture name that reaches a folder, a pipe or a device is a missing picture.
TEST(BmpFileTest, OnlyARegularFileIsRead) {
  testing_support::cTempDir dir;
  fs::create_directory(dir / "folder.bmp");
  ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0600), 0);
  // /dev/zero is a device that reads as an endless stream of zeros.
  for (const fs::path& path : {dir / "folder.bmp", dir / "pipe.bmp", fs::path("/dev/zero")})
    EXPECT_FALSE(ReadBmpFile(path)) << path;
  testing_support::WriteBytes(dir / "file.bmp", EncodeBmp24(1, 1, std::vector<std::uint32_t>{0x123456}));
  EXPECT_TRUE(ReadBmpFile(dir / "file.bmp"));
}

TEST(BmpFileTest, WrittenFilesReadBack) {
  std::vector<RGBQUAD> table(256);
  // RGBQUAD fields are blue, green, red, reserved, so entry 9 comes back as 0x010203.
  table[9] = RGBQUAD{3, 2, 1, 0};
  const std::vector<std::uint8_t> indices = {9, 0, 9, 0, 9, 9, 0, 9, 0, 0};
  const auto eight = ParseBmp(EncodeBmp8(5, 2, table, indices));
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->indices, indices);
  EXPECT_EQ(eight->pixels[0], 0x010203u);
  const std::vector<std::uint32_t> pixels = {0x123456, 0xABCDEF, 0x000001};
  const auto rgb = ParseBmp(EncodeBmp24(3, 1, pixels));
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->pixels, pixels);
}

}  // namespace
