/*
 * Turns Windows bitmap bytes into a BMPIMAGE, and writes 8-bit and 24-bit files. ParseBmp reads
 * the header through cReader and checks every table and row size against the bytes before
 * allocating anything. Indexed data then goes through a cIndexedCanvas, either from DecodeRle or
 * row by row from packed indices. Deeper pixels are widened channel by channel through FIELD masks
 * into 0x00RRGGBB. The writers start from Headers and append rows bottom-up, each padded to a
 * multiple of 4 bytes.
 */
#include "platform/BmpFile.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/PixelRows.h"
#include "platform/RegularFile.h"

namespace {

// Compression codes as stored in the 32-bit field at offset 30 of a 40-byte or larger header.
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;
constexpr std::uint32_t BI_ALPHABITFIELDS = 6;
// Far above any picture of the program, and small enough that sizes never overflow. The pixel
// count bounds the memory of one loaded picture (the image, a texture, and the same again for a
// mirrored copy) to under 512 MB.
constexpr std::int64_t kMaxSide = 32768;
constexpr std::int64_t kMaxPixels = 16 * 1024 * 1024;

// Little-endian reads over the file's bytes. Only Has checks bounds, so every U8 to I32 read must
// first be covered by a Has call or an equivalent size check.
class cReader {
 public:
  explicit cReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
  bool Has(std::size_t offset, std::size_t count) const {
    // The test is written as a subtraction so that offset + count can never wrap around.
    return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
  }
  std::uint32_t U8(std::size_t o) const { return m_bytes[o]; }
  // Low byte first: the bytes 0x34 0x12 read as 0x1234.
  std::uint32_t U16(std::size_t o) const { return m_bytes[o] | m_bytes[o + 1] << 8; }
  std::uint32_t U32(std::size_t o) const { return U16(o) | U16(o + 2) << 16; }
  // Reinterpreting the bits lets a negative height, which marks a top-down file, come through as
  // negative.
  std::int32_t I32(std::size_t o) const { return static_cast<std::int32_t>(U32(o)); }
  std::size_t Size() const { return m_bytes.size(); }

 private:
  std::span<const std::uint8_t> m_bytes;
};

// One channel of a bit-field pixel widened to 8 bits.
struct FIELD {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  // shift becomes the position of the lowest set bit, and bits the length of the run of set bits
  // above it. For example, mask 0x03E0 gives shift 5 and bits 5.
  explicit FIELD(std::uint32_t m) : mask(m) {
    if (!mask) return;
    while (!((mask >> shift) & 1)) ++shift;
    while (bits + shift < 32 && ((mask >> (shift + bits)) & 1)) ++bits;
  }
  // Scales the field to 0..255. A 5-bit 31 gives 248|7 = 255 and 16 gives 132; a 6-bit 63 gives
  // 255. Fields of 8 or more bits keep their top 8 bits. Other widths are scaled, so a 4-bit 1
  // gives 17. A zero mask reads as 0.
  std::uint32_t Take(std::uint32_t p) const {
    if (!mask) return 0;
    const std::uint32_t v = (p & mask) >> shift;
    if (bits == 5) return (v << 3) | (v >> 2);
    if (bits == 6) return (v << 2) | (v >> 4);
    if (bits >= 8) return v >> (bits - 8);
    return v * 255 / ((1u << bits) - 1);
  }
};

// An indexed picture being drawn: each index is written with its colour, where the image has
// pixels.
class cIndexedCanvas {
 public:
  // The colours are copied from the table when the canvas is made, so the table must be filled
  // first. Pixels are null when only the indices are wanted.
  explicit cIndexedCanvas(BMPIMAGE& image)
      : m_indices(image.indices.data()),
        m_pixels(image.pixels.empty() ? nullptr : image.pixels.data()),
        m_colors(BmpTableColors(image)) {}
  // An index past the file's table gets colour 0, because BmpTableColors leaves those entries 0.
  void Put(std::size_t at, std::uint32_t index) {
    m_indices[at] = static_cast<std::uint8_t>(index);
    if (m_pixels) m_pixels[at] = m_colors[index];
  }
  void Run(std::size_t at, int count, std::uint32_t index) {
    // memset stores only the low byte of the index.
    std::memset(m_indices + at, static_cast<int>(index), static_cast<std::size_t>(count));
    if (m_pixels) pixel_rows::Fill32(m_pixels + at, count, m_colors[index]);
  }

 private:
  std::uint8_t* m_indices;
  std::uint32_t* m_pixels;
  std::array<std::uint32_t, 256> m_colors;
};

// Run-length data, bottom-up, onto a canvas that holds index 0 everywhere; pixels it skips keep
// it. False when it is cut short. Runs and deltas that reach past the row end are clipped
// there, so the column never passes the width.
bool DecodeRle(const cReader& r, std::size_t offset, std::size_t end, bool four, int width, int height,
               cIndexedCanvas& canvas) {
  int x = 0, y = 0;  // y counts rows from the bottom
  // Maps a bottom-up row to the top-down buffer: with height 10, y 0 is row 9.
  const auto at = [&] { return static_cast<std::size_t>(height - 1 - y) * width + x; };
  std::size_t o = offset;
  // Every code is a pair of bytes. A lone trailing byte ends the loop.
  while (o + 2 <= end) {
    const std::uint32_t count = r.U8(o), value = r.U8(o + 1);
    o += 2;
    if (count > 0) {
      // A run is clipped at the row end: with width 8, x 6 and count 5, only 2 pixels are drawn.
      const int n = std::min(static_cast<int>(count), width - x);
      // Rows past the image are not drawn, but the column still advances.
      if (y < height) {
        // A 4-bit run alternates its high and low nibbles. When both nibbles are equal, one Run
        // fills it: 0x33 draws all 3s, while 0x12 draws 1, 2, 1, 2 and so on.
        if (!four || (value >> 4) == (value & 15)) {
          canvas.Run(at(), n, four ? value & 15 : value);
        } else {
          const std::size_t row = at();
          for (int i = 0; i < n; ++i) canvas.Put(row + i, (i & 1) ? value & 15 : value >> 4);
        }
      }
      x += n;
      continue;
    }
    // A zero count is an escape code: 0 ends the line, 1 ends the picture, 2 is a delta, and any
    // larger value is an absolute run of that many pixels.
    if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (o + 2 > end) return false;
      // A delta moves right by the first byte, stopping at the width, and up by the second.
      x = std::min(x + static_cast<int>(r.U8(o)), width);
      y += static_cast<int>(r.U8(o + 1));
      o += 2;
    } else {
      // Four-bit absolute data packs two pixels per byte: 5 pixels take 3 bytes. The advance below
      // pads this to 4.
      const std::size_t bytes = four ? (value + 1) / 2 : value;
      if (o + bytes > end) return false;
      const int n = std::min(static_cast<int>(value), width - x);
      if (y < height) {
        const std::size_t row = at();
        for (int i = 0; i < n; ++i) {
          const std::uint32_t b = r.U8(o + (four ? i / 2 : i));
          canvas.Put(row + i, four ? ((i & 1) ? b & 15 : b >> 4) : b);
        }
      }
      x += n;
      o += (bytes + 1) & ~static_cast<std::size_t>(1);  // absolute runs end on a word boundary
    }
    // Once y is more than one row past the top, the remaining data is ignored and what was drawn
    // is kept.
    if (y > height) return true;
  }
  return true;  // data without its end code keeps what it drew
}

void AppendU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  AppendU16(out, v & 0xFFFF);
  AppendU16(out, v >> 16);
}

// The 14-byte file header, a 40-byte info header with a positive height (bottom-up rows) and no
// compression, and room for the table. For 8 bits with 256 entries, the pixels start at 14 + 40 +
// 1024 = 1078.
std::vector<std::uint8_t> Headers(int width, int height, int bits, int tableEntries, std::size_t imageBytes) {
  const std::uint32_t offset = 14 + 40 + tableEntries * 4;
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  AppendU32(out, static_cast<std::uint32_t>(offset + imageBytes));
  AppendU32(out, 0);
  AppendU32(out, offset);
  AppendU32(out, 40);
  AppendU32(out, static_cast<std::uint32_t>(width));
  AppendU32(out, static_cast<std::uint32_t>(height));
  AppendU16(out, 1);
  AppendU16(out, static_cast<std::uint32_t>(bits));
  AppendU32(out, BI_RGB);
  AppendU32(out, static_cast<std::uint32_t>(imageBytes));
  AppendU32(out, 2835);  // 72 dots per inch
  AppendU32(out, 2835);
  AppendU32(out, static_cast<std::uint32_t>(tableEntries));
  AppendU32(out, 0);
  return out;
}

}  // namespace

std::optional<BMPIMAGE> ParseBmp(std::span<const std::uint8_t> bytes, eBmpPixels made) {
  const cReader r(bytes);
  // 18 bytes cover the signature, the data offset at 10 and the header size at 14.
  if (!r.Has(0, 18) || r.U8(0) != 'B' || r.U8(1) != 'M') return std::nullopt;
  const std::size_t dataOffset = r.U32(10);
  const std::size_t headerSize = r.U32(14);
  // The whole info header must be present before any of its fields is read.
  if (!r.Has(14, headerSize)) return std::nullopt;

  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = BI_RGB, colorsUsed = 0;
  std::uint32_t masks[3] = {0, 0, 0};
  std::size_t tableOffset = 14 + headerSize;
  std::size_t entrySize = 4;
  // A 12-byte core header has 16-bit sizes, with the height read as signed, and 3-byte B, G, R
  // table entries.
  if (headerSize == 12) {
    width = r.U16(18);
    height = static_cast<std::int16_t>(r.U16(20));
    bits = r.U16(24);
    entrySize = 3;
  } else if (headerSize >= 40) {
    width = r.I32(18);
    height = r.I32(22);
    bits = r.U16(28);
    compression = r.U32(30);
    colorsUsed = r.U32(46);
    if (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS) {
      // Headers of 52 bytes or more hold the masks at 54. Shorter ones are followed by the masks,
      // so the table starts 12 bytes later, or 16 when an alpha mask is also present.
      const std::size_t at = headerSize >= 52 ? 54 : tableOffset;
      if (!r.Has(at, 12)) return std::nullopt;
      for (int i = 0; i < 3; ++i) masks[i] = r.U32(at + 4 * i);
      if (headerSize < 52) tableOffset += compression == BI_ALPHABITFIELDS ? 16 : 12;
    }
  } else {
    return std::nullopt;
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  // Both sides are at most 32768, so the product cannot overflow in 64 bits. 4096 × 4096 is
  // exactly the pixel limit, while 4097 × 4096 is rejected.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
    return std::nullopt;
  const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
  if ((compression == BI_RLE8 && bits != 8) || (compression == BI_RLE4 && bits != 4)) return std::nullopt;
  if (compression != BI_RGB && !rle && compression != BI_BITFIELDS && compression != BI_ALPHABITFIELDS)
    return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;

  // The bytes are checked before the pixels are made: a header alone must not cost the memory
  // of the picture it promises.
  std::size_t entries = 0;
  if (bits <= 8) {
    // The table has colorsUsed entries, or 2^bits when that is 0, never more than 256. For
    // example, 4 bits with colorsUsed 0 gives 16 entries.
    entries = std::min<std::size_t>(colorsUsed ? colorsUsed : (std::size_t{1} << bits), 256);
    if (!r.Has(tableOffset, entries * entrySize)) return std::nullopt;
  }
  // Rows are padded to 32 bits. Width 10 at 4 bits gives (40 + 31) / 32 × 4 = 8 bytes; width 10 at
  // 24 bits gives 32 bytes for its 30.
  const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
  // Run-length data has no known length, so only its start is checked here, and DecodeRle bounds
  // each read by the file's end. Uncompressed data must hold every padded row.
  if (rle ? dataOffset >= r.Size() : !r.Has(dataOffset, stride * static_cast<std::size_t>(height))) return std::nullopt;

  BMPIMAGE image;
  image.nWidth = static_cast<int>(width);
  image.nHeight = static_cast<int>(height);
  image.nBitCount = static_cast<int>(bits);
  const std::size_t count = static_cast<std::size_t>(width * height);
  // True-colour images always get pixels. Indexed ones get them only when every image is asked
  // for.
  if (bits > 8 || made == BMPPIXELS_EVERY_IMAGE) image.pixels.resize(count);
  if (bits <= 8) {
    for (std::size_t i = 0; i < entries; ++i) {
      const std::size_t o = tableOffset + i * entrySize;
      // Entries are stored blue, green, red, which is the member order of RGBQUAD. The fourth byte
      // is set to 0.
      image.colorTable.push_back(RGBQUAD{static_cast<std::uint8_t>(r.U8(o)), static_cast<std::uint8_t>(r.U8(o + 1)),
                                         static_cast<std::uint8_t>(r.U8(o + 2)), 0});
    }
    image.indices.resize(count);
    // Made after the table is filled, since the canvas copies its colours at construction.
    cIndexedCanvas canvas(image);
    if (rle) {
      // The indices are already 0 from the resize, but the pixels need the colour of index 0,
      // because DecodeRle leaves skipped pixels untouched.
      if (!image.pixels.empty()) canvas.Run(0, static_cast<int>(count), 0);
      if (!DecodeRle(r, dataOffset, r.Size(), bits == 4, image.nWidth, image.nHeight, canvas)) return std::nullopt;
      return image;
    }
    for (int row = 0; row < image.nHeight; ++row) {
      const std::size_t line = dataOffset + stride * static_cast<std::size_t>(row);
      // The top-down start of this file row.
      const std::size_t first = static_cast<std::size_t>(topDown ? row : image.nHeight - 1 - row) * image.nWidth;
      // Pixels of fewer than 8 bits fill each byte from its high bits.
      for (int x = 0; x < image.nWidth; ++x) {
        const std::uint32_t b = r.U8(line + static_cast<std::size_t>(x) * bits / 8);
        // Sub-byte pixels: the byte is x × bits / 8 and the shift is 8 − bits − (x × bits mod 8).
        // At 4 bits, x 3 takes the low nibble of byte 1; at 1 bit, x 2 shifts by 5.
        canvas.Put(first + x, bits == 8 ? b : (b >> (8 - bits - x * bits % 8)) & ((1u << bits) - 1));
      }
    }
    return image;
  }

  // Uncompressed 16-bit pixels are read as 5-5-5, and 32-bit pixels as 8-8-8 with the top byte
  // ignored.
  if (bits == 16 && compression == BI_RGB) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  if (bits == 32 && compression == BI_RGB) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  const FIELD red(masks[0]), green(masks[1]), blue(masks[2]);
  for (int row = 0; row < image.nHeight; ++row) {
    const std::size_t line = dataOffset + stride * static_cast<std::size_t>(row);
    std::uint32_t* out = &image.pixels[static_cast<std::size_t>(topDown ? row : image.nHeight - 1 - row) * image.nWidth];
    if (bits == 24) {
      for (int x = 0; x < image.nWidth; ++x) {
        const std::size_t o = line + static_cast<std::size_t>(x) * 3;
        // Stored blue, green, red, from low to high offset.
        out[x] = r.U8(o + 2) << 16 | r.U8(o + 1) << 8 | r.U8(o);
      }
      continue;
    }
    for (int x = 0; x < image.nWidth; ++x) {
      const std::uint32_t p =
          bits == 16 ? r.U16(line + static_cast<std::size_t>(x) * 2) : r.U32(line + static_cast<std::size_t>(x) * 4);
      // Only three masks are read, so an alpha field never reaches the pixel.
      out[x] = red.Take(p) << 16 | green.Take(p) << 8 | blue.Take(p);
    }
  }
  return image;
}

std::array<std::uint32_t, 256> BmpTableColors(const BMPIMAGE& image) {
  std::array<std::uint32_t, 256> colors{};
  // Entries past the file's table stay 0.
  for (std::size_t i = 0; i < image.colorTable.size() && i < colors.size(); ++i) {
    const RGBQUAD& q = image.colorTable[i];
    colors[i] = static_cast<std::uint32_t>(q.rgbRed) << 16 | q.rgbGreen << 8 | q.rgbBlue;
  }
  return colors;
}

std::uint32_t BmpPixel(const BMPIMAGE& image, std::size_t i) {
  // An image with indices is always read through its table, whether or not it also has pixels. The
  // table is rebuilt on each call.
  return image.indices.empty() ? image.pixels[i] : BmpTableColors(image)[image.indices[i]];
}

std::optional<BMPIMAGE> ReadBmpFile(const std::filesystem::path& path, eBmpPixels made) {
  std::vector<std::uint8_t> bytes;
  if (!ReadRegularFile(path, bytes)) return std::nullopt;
  return ParseBmp(bytes, made);
}

std::vector<std::uint8_t> EncodeBmp8(int width, int height, std::span<const RGBQUAD> table,
                                     std::span<const std::uint8_t> indices) {
  // Rows are padded to 4 bytes: width 5 gives a stride of 8. indices must hold width × height
  // entries.
  const std::size_t stride = static_cast<std::size_t>((width + 3) & ~3);
  std::vector<std::uint8_t> out = Headers(width, height, 8, 256, stride * height);
  for (int i = 0; i < 256; ++i) {
    // The table is always written with 256 entries. Those past the given table are black, each
    // stored blue, green, red, 0.
    const RGBQUAD q = i < static_cast<int>(table.size()) ? table[i] : RGBQUAD{};
    out.insert(out.end(), {q.rgbBlue, q.rgbGreen, q.rgbRed, 0});
  }
  // The last top-down row is written first, since the file's height is positive.
  for (int y = height - 1; y >= 0; --y) {
    const auto row = indices.subspan(static_cast<std::size_t>(y) * width, width);
    out.insert(out.end(), row.begin(), row.end());
    out.resize(out.size() + stride - width, 0);
  }
  return out;
}

std::vector<std::uint8_t> EncodeBmp24(int width, int height, std::span<const std::uint32_t> pixels) {
  // Width 5 takes 15 bytes per row, padded to 16. Each pixel is stored blue, green, red.
  const std::size_t stride = static_cast<std::size_t>((width * 3 + 3) & ~3);
  std::vector<std::uint8_t> out = Headers(width, height, 24, 0, stride * height);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      out.insert(out.end(), {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p >> 16)});
    }
    out.resize(out.size() + stride - static_cast<std::size_t>(width) * 3, 0);
  }
  return out;
}
