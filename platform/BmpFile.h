#pragma once
// Windows bitmap files: a reader for 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, RLE8,
// RLE4 and bit fields, bottom-up and top-down, with the colour table kept; and writers for the
// 8-bit and 24-bit files that the tools and tests make.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/GdiTypes.h"

struct BMPIMAGE {
  int nWidth = 0;
  int nHeight = 0;
  int nBitCount = 0;                  // bits per pixel of the file
  std::vector<RGBQUAD> colorTable;    // indexed images: the file's table, at most 256 entries
  std::vector<std::uint8_t> indices;  // indexed images: top-down palette indices, one per pixel
  std::vector<std::uint32_t> pixels;  // every image (see eBmpPixels): top-down 0x00RRGGBB, one per pixel
};

// Which images get their pixels. A reader that converts an indexed image through its table
// (BmpTableColors) spares the pixels, four times the memory of the indices.
enum eBmpPixels { BMPPIXELS_EVERY_IMAGE, BMPPIXELS_TRUE_COLOUR_ONLY };

// Nothing when the bytes are not a bitmap this reader understands or are cut short.
std::optional<BMPIMAGE> ParseBmp(std::span<const std::uint8_t> bytes, eBmpPixels made = BMPPIXELS_EVERY_IMAGE);
std::optional<BMPIMAGE> ReadBmpFile(const std::filesystem::path& path, eBmpPixels made = BMPPIXELS_EVERY_IMAGE);

// The 0x00RRGGBB colour of each index of an indexed image, 0 beyond its table: pixels[i] is
// the entry of indices[i].
std::array<std::uint32_t, 256> BmpTableColors(const BMPIMAGE& image);
// The 0x00RRGGBB colour of pixel i (top-down), also of an indexed image without its pixels.
std::uint32_t BmpPixel(const BMPIMAGE& image, std::size_t i);

// A bottom-up 8-bit file with a 256-entry table from top-down indices.
std::vector<std::uint8_t> EncodeBmp8(int width, int height, std::span<const RGBQUAD> table,
                                     std::span<const std::uint8_t> indices);
// A bottom-up 24-bit file from top-down 0x00RRGGBB pixels.
std::vector<std::uint8_t> EncodeBmp24(int width, int height, std::span<const std::uint32_t> pixels);
