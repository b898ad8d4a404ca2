/*
 * Checks the KEYCONFIG record byte for byte against a hex picture of the default file. It then
 * tests LoadKeyConfig on files read raw through a game path relative to the working directory.
 * Missing files and folders leave the record untouched. Short, long and out-of-range files are
 * trimmed, zero-filled or clamped. Each test runs in its own temporary folder, which the fixture
 * makes current.
 */
#include "media/KeyConfig.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

Bytes ToBytes(const KEYCONFIG& config) {
  // Copies the record's whole object representation, so padding and unset fields also show in
  // comparisons.
  Bytes bytes(sizeof config);
  std::memcpy(bytes.data(), &config, sizeof config);
  return bytes;
}

// The default configuration as it lies in a file.
const char* const kDefaultHex =
    "08000000 2500 0000 | 08000000 2700 0000 | 08000000 2600 0000 | 08000000 2800 0000 |"
    "08000000 5A00 0000 | 08000000 5800 0000 | 08000000 4300 0000 | 08000000 5600 0000 |"
    "08000000 4100 0000 | 08000000 5300 0000 | 08000000 4400 0000 | 08000000 4600 0000 |"
    "0C000000 | 01000000 | 00000000";

class KeyConfigTest : public ::testing::Test {
 protected:
  cTempDir m_dir;
  // Declared after m_dir, so the folder exists before it becomes the current directory.
  cScopedCurrentDir m_cd{m_dir.Path()};
};

TEST_F(KeyConfigTest, DefaultBytes) {
  KEYCONFIG config;
  // Filling with 0xCC first makes any byte DefaultKeyConfig leaves unwritten show up as a
  // mismatch.
  std::memset(&config, 0xCC, sizeof config);
  DefaultKeyConfig(config);
  EXPECT_EQ(ToHex(ToBytes(config)), ToHex(Hex(kDefaultHex)));
}

TEST_F(KeyConfigTest, AFileIsReadRawThroughItsGamePath) {
  Bytes file = Hex(kDefaultHex);
  file[104] = 1;  // enabled
  file[12] = 0x41;
  std::filesystem::create_directories(m_dir / "user_data");
  WriteBytes(m_dir / "user_data" / "KeyConfig.dat", file);
  KEYCONFIG config{};
  // The backslash game path resolves under the current directory, and the loaded record must equal
  // the file byte for byte.
  ASSERT_EQ(LoadKeyConfig("user_data\\KeyConfig.dat", config), 1);
  EXPECT_EQ(ToBytes(config), file);
}

// A folder of the file's name cannot be opened as a file: it is missing.
TEST_F(KeyConfigTest, AMissingFileOrAFolderLeavesTheRecord) {
  for (const bool folder : {false, true}) {
    if (folder) std::filesystem::create_directories(m_dir / "user_data" / "KeyConfig.dat");
    KEYCONFIG config;
    DefaultKeyConfig(config);
    EXPECT_EQ(LoadKeyConfig("user_data\\KeyConfig.dat", config), 0) << folder;
    EXPECT_EQ(ToHex(ToBytes(config)), ToHex(Hex(kDefaultHex))) << folder;
  }
}

TEST_F(KeyConfigTest, ShortAndLongFilesAndCountsOutOfRange) {
  struct CASE {
    const char* name;
    Bytes file;
    Bytes expected;
  };
  const Bytes full = Hex(kDefaultHex);
  Bytes longer = full;
  longer[104] = 1;
  longer.insert(longer.end(), 50, 0xEE);  // never read
  // Only the first 108 bytes, the record's size, are expected.
  Bytes longerExpected(longer.begin(), longer.begin() + 108);
  // A ten-byte file still loads and returns 1; in the expectation, the 0xCC fill past the bytes
  // read has become zero.
  Bytes shortFile(full.begin(), full.begin() + 10);
  Bytes shortExpected = shortFile;
  shortExpected.resize(108, 0);  // the rest keeps its zero start value: not enabled
  // Writes the binding count at offset 96 and the player count at offset 100 of the default bytes.
  auto withCounts = [&](std::int32_t bindCount, std::int32_t playerCount) {
    Bytes bytes = full;
    std::memcpy(&bytes[96], &bindCount, 4);
    std::memcpy(&bytes[100], &playerCount, 4);
    return bytes;
  };
  // Binding counts are clamped to 0 to 12 and player counts to 0 to 1; an empty file loads as all
  // zeros and still returns 1.
  const CASE cases[] = {
      {"longer", longer, longerExpected},
      {"short", shortFile, shortExpected},
      {"empty", {}, Bytes(108, 0)},
      {"13 bindings", withCounts(13, 1), withCounts(12, 1)},
      {"negative bindings", withCounts(-4, 1), withCounts(0, 1)},
      {"2 players", withCounts(12, 2), withCounts(12, 1)},
      {"huge players", withCounts(12, 0x7FFFFFFF), withCounts(12, 1)},
      {"negative players", withCounts(12, -1), withCounts(12, 0)},
      {"4 bindings", withCounts(4, 1), withCounts(4, 1)},
  };
  for (const CASE& c : cases) {
    WriteBytes(m_dir / "KeyConfig.dat", c.file);
    KEYCONFIG config;
    std::memset(&config, 0xCC, sizeof config);
    ASSERT_EQ(LoadKeyConfig("KeyConfig.dat", config), 1) << c.name;
    EXPECT_EQ(ToHex(ToBytes(config)), ToHex(c.expected)) << c.name;
  }
}

}  // namespace
