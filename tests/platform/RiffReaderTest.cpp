/*
 * Builds RIFF files in memory and checks how cRiffReader reads them. The reader finds a form by
 * its type and finds chunks among a parent's direct children by walking their sizes padded to
 * even. It clips data to the bytes present and never follows a size out of its parent or the file.
 * Chunk and Form write the layout by hand: a four-byte id, a little-endian size, the data, and a
 * pad byte after odd data.
 */
#include "platform/RiffReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
// Writes the value little-endian, least significant byte first.
void Append32(Bytes& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
// declared is written as the size whatever data holds, so tests can give a chunk a false length.
// The pad byte is not counted in it.
Bytes Chunk(const std::string& id, const Bytes& data, std::uint32_t declared) {
  Bytes bytes;
  Append(bytes, id);
  Append32(bytes, declared);
  bytes.insert(bytes.end(), data.begin(), data.end());
  if (data.size() % 2) bytes.push_back(0);
  return bytes;
}
Bytes Chunk(const std::string& id, const Bytes& data) { return Chunk(id, data, static_cast<std::uint32_t>(data.size())); }
// A form's data is its four-byte type followed by its children, and its size counts the type.
Bytes Form(const std::string& id, const std::string& form, const std::vector<Bytes>& children) {
  Bytes data;
  Append(data, form);
  for (const Bytes& child : children) data.insert(data.end(), child.begin(), child.end());
  return Chunk(id, data);
}

TEST(RiffReaderTest, FindsTheFormAndWalksChildrenBySizePaddedToEven) {
  // The AVI form comes first, so FindRiff has to step past a form of another type.
  Bytes file = Form("RIFF", "AVI ", {Chunk("data", {1})});  // another form first
  // The three-byte chunk is padded to four, so reaching the later chunks needs the even rounding.
  // The LIST holds its own data chunk, which a search of the WAVE form's children must not return.
  const Bytes wave = Form("RIFF", "WAVE",
                          {Chunk("odd ", {9, 9, 9}), Form("LIST", "INFO", {Chunk("data", {5})}), Chunk("data", {1, 2})});
  file.insert(file.end(), wave.begin(), wave.end());
  const cRiffReader riff(file);
  RIFFCHUNK form;
  ASSERT_TRUE(riff.FindRiff(MakeFourCC('W', 'A', 'V', 'E'), form));
  EXPECT_EQ(form.fccType, MakeFourCC('W', 'A', 'V', 'E'));
  RIFFCHUNK data;
  ASSERT_TRUE(riff.FindChunk(form, MakeFourCC('d', 'a', 't', 'a'), data));
  const auto bytes = riff.Data(data);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), (Bytes{1, 2})) << "not the one inside the LIST";
  RIFFCHUNK list;
  ASSERT_TRUE(riff.FindChunk(form, MakeFourCC('L', 'I', 'S', 'T'), list));
  ASSERT_TRUE(riff.FindChunk(list, MakeFourCC('d', 'a', 't', 'a'), data));
  EXPECT_EQ(riff.Data(data)[0], 5);
  EXPECT_FALSE(riff.FindChunk(form, MakeFourCC('f', 'm', 't', ' '), data));
  EXPECT_FALSE(riff.FindRiff(MakeFourCC('R', 'M', 'I', 'D'), form));
}

TEST(RiffReaderTest, ACutFileGivesOnlyTheBytesPresent) {
  // The chunk declares 1000 bytes but holds six; cutting two more leaves four.
  Bytes file = Form("RIFF", "WAVE", {Chunk("data", {1, 2, 3, 4, 5, 6}, 1000)});
  file.resize(file.size() - 2);
  const cRiffReader riff(file);
  RIFFCHUNK form;
  RIFFCHUNK data;
  ASSERT_TRUE(riff.FindRiff(MakeFourCC('W', 'A', 'V', 'E'), form));
  ASSERT_TRUE(riff.FindChunk(form, MakeFourCC('d', 'a', 't', 'a'), data));
  // cksize keeps the declared size; only what Data returns is clipped.
  EXPECT_EQ(data.cksize, 1000u);
  EXPECT_EQ(riff.Data(data).size(), 4u);
}

TEST(RiffReaderTest, SizesNeverLeadOutsideTheParent) {
  // A child claims more than its parent holds; the next sibling lies beyond the parent.
  Bytes inner = Form("RIFF", "WAVE", {Chunk("big ", {1, 2}, 0xFFFFFFF0u)});
  // A well-formed data chunk is appended after the form, outside its declared size.
  inner.insert(inner.end(), {'d', 'a', 't', 'a', 2, 0, 0, 0, 7, 7});
  const cRiffReader riff(inner);
  RIFFCHUNK form;
  RIFFCHUNK data;
  ASSERT_TRUE(riff.FindRiff(MakeFourCC('W', 'A', 'V', 'E'), form));
  // Neither the oversized child nor the chunk past the form's end may be found.
  EXPECT_FALSE(riff.FindChunk(form, MakeFourCC('d', 'a', 't', 'a'), data));
  // Six bytes, too short for an eight-byte chunk header.
  const Bytes tiny = {'R', 'I', 'F', 'F', 4, 0};
  EXPECT_FALSE(cRiffReader(tiny).FindRiff(MakeFourCC('W', 'A', 'V', 'E'), form));
  EXPECT_FALSE(cRiffReader(Bytes{}).FindRiff(MakeFourCC('W', 'A', 'V', 'E'), form));
}

}  // namespace
