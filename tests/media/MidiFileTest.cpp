/*
 * Tests cMidiFile::Check, which turns a Standard MIDI File into a single-track image of the events
 * of all its tracks merged by time, or into an empty image and a report line when it refuses the
 * file. The fixture starts the report file in SetUp, and Convert keeps only the text that one
 * Check call appended, so each test sees only its own lines. The tests cover merge order and ties,
 * running status, chunks that aren't tracks, each refusal, variable-length quantities and loading
 * a file through its game path.
 */
#include "media/MidiFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "SmfFixture.h"
#include "foundation/Report.h"

using namespace testing_support;
using namespace smf_fixture;

namespace {

class MidiFileTest : public ::testing::Test {
 protected:
  // ReportInit must return 1, because every expectation about report lines depends on the report
  // file having been started.
  void SetUp() override { ASSERT_EQ(ReportInit(m_dir.Game("Report_Game.txt").c_str()), 1); }
  std::string Report() { return ReadText(m_dir / "Report_Game.txt"); }
  // The image of a file, and the report lines its conversion wrote.
  std::string Convert(const Bytes& file) {
    // Comparing the report before and after the call and keeping only the tail works because Check
    // only ever appends to it.
    const std::string before = Report();
    const std::vector<BYTE> image = cMidiFile::Check(file, "m.mid");
    m_strLines = Report().substr(before.size());
    return ToHex(Bytes(image.begin(), image.end()));
  }
  cTempDir m_dir;
  std::string m_strLines;
};

// The image header for a time division of 0x0060 and an event length.
std::string ImageHex(const std::string& length, const std::string& events) {
  return ToHex(Hex("4D546864 00000006 0000 0001 0060 4D54726B " + length + events));
}

// Track events are merged by absolute time, and at equal times they keep track order: at tick 0
// track 0's tempo comes before track 1's program change. At tick 48 (0x0A + 0x26) the tempo comes
// before the notes of tracks 1 and 2. Running-status data is written with its status, so 3C00
// becomes 903C00, and a single end of track remains, at tick 96.
TEST_F(MidiFileTest, TracksMergeByTimeWithTiesInTrackOrder) {
  const Bytes file = Smf(1, 0x60,
                         {
                             // tempo track: tempo at 0, a text at 10, another tempo at 48
                             Track("00 FF5103 07A120 | 0A FF0103 414243 | 26 FF5103 0F4240 | 00 FF2F00"),
                             // notes with running status, a program change, end at 96
                             Track("00 C005 | 00 903C64 | 30 3C00 | 00 3E64 | 30 3E00 | 00 FF2F00"),
                             // a system-exclusive message at 10, a note at 48
                             Track("0A F005 7E7F0901F7 | 26 904064 | 00 FF2F00"),
                         });
  EXPECT_EQ(Convert(file),
            ImageHex("00000038",
                     "00 FF510307A120 | 00 C005 | 00 903C64 | 0A FF0103414243 | 00 F0057E7F0901F7 |"
                     "26 FF51030F4240 | 00 903C00 | 00 903E64 | 00 904064 | 30 903E00 | 00 FF2F00"));
  // An accepted file writes no report line.
  EXPECT_EQ(m_strLines, "");
}

// Uses 65,535 tracks, the largest count the 16-bit header field can hold, to check that ties still
// go in track order.
TEST_F(MidiFileTest, SixtyFiveThousandTracksMergeInTheSameOrder) {
  // 65,535 tracks of one note each (1 MB): track t plays note t mod 128 at time t * 37 mod 100.
  constexpr int kTracks = 65535;
  Bytes file = Header(1, kTracks, 0x60);
  std::vector<std::pair<int, int>> order;  // time, track
  for (int t = 0; t < kTracks; ++t) {
    const int time = t * 37 % 100;
    Append(file, Chunk("MTrk", {static_cast<std::uint8_t>(time), 0x90, static_cast<std::uint8_t>(t & 0x7F), 0x64, 0x00,
                                0xFF, 0x2F, 0x00}));
    order.emplace_back(time, t);
  }
  // A stable sort by time alone keeps equal times in track order, the order the converter must
  // produce.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Bytes expected = Hex("4D546864 00000006 0000 0001 0060 4D54726B");
  // Each note is one delta byte (times stay below 100) plus three status and data bytes, and the
  // final end of track adds four more.
  const std::uint32_t length = 4 * kTracks + 4;
  // The chunk length is written big-endian, high byte first.
  for (int shift = 24; shift >= 0; shift -= 8) expected.push_back(static_cast<std::uint8_t>(length >> shift));
  int previous = 0;
  for (const auto& [time, track] : order) {
    // Every note repeats its 0x90 status, since the image never relies on running status.
    expected.insert(expected.end(), {static_cast<std::uint8_t>(time - previous), 0x90, static_cast<std::uint8_t>(track & 0x7F), 0x64});
    previous = time;
  }
  // Each track's end of track comes at delta 0 after its note, so the merged end falls at the
  // latest note time.
  expected.insert(expected.end(), {0x00, 0xFF, 0x2F, 0x00});
  const std::vector<BYTE> image = cMidiFile::Check(file, "m.mid");
  EXPECT_EQ(Bytes(image.begin(), image.end()), expected);
}

// The second track ends at tick 16, but the merged end of track waits for the first track's end:
// the note-off at 128 (0x8100) plus 384 (0x8300) gives 512. The note-off's delta becomes 128 - 16
// = 0x70.
TEST_F(MidiFileTest, TheEndOfTrackLiesAtTheEndOfTheLongestTrack) {
  const Bytes file = Smf(1, 0x60, {Track("00 903C64 | 8100 803C00 | 8300 FF2F00"), Track("10 B00707 | 00 FF2F00")});
  EXPECT_EQ(Convert(file), ImageHex("00000011", "00 903C64 | 10 B00707 | 70 803C00 | 8300 FF2F00"));
}

TEST_F(MidiFileTest, RunningStatusComesFromChannelMessagesOnly) {
  // A meta event and a system-exclusive message between a note and its running-status data.
  const Bytes file = Smf(0, 0x60, {Track("00 903C64 | 00 FF0100 | 00 F001F7 | 05 3C00 | 00 FF2F00")});
  // The data 3C00 at delta 5 takes the 90 status from the note-on despite the meta and
  // system-exclusive events in between. The refused case "data after a meta only" shows that a
  // meta event alone never sets a running status.
  EXPECT_EQ(Convert(file), ImageHex("00000014", "00 903C64 | 00 FF0100 | 00 F001F7 | 05 903C00 | 00 FF2F00"));
}

TEST_F(MidiFileTest, ChunksThatAreNotTracksAreSkipped) {
  // The last argument declares two tracks, so only the two MTrk chunks count. XFIH and MTrX, which
  // differs from MTrk in one letter, are skipped along with their contents.
  const Bytes file = Smf(1, 0x60,
                         {Chunk("XFIH", Hex("01 02 03")), Track("00 903C64 | 00 FF2F00"), Chunk("MTrX", Hex("FF")),
                          Track("05 913C64 | 00 FF2F00")},
                         2);
  EXPECT_EQ(Convert(file), ImageHex("0000000C", "00 903C64 | 05 913C64 | 00 FF2F00"));
}

// Each refused file must give an empty image and exactly one report line ending in CRLF.
TEST_F(MidiFileTest, RefusedFilesAndTheirLines) {
  struct CASE {
    const char* name;
    Bytes file;
    const char8_t* line;
  };
  const Bytes good = Track("00 903C64 | 00 FF2F00");
  Bytes header8 = Smf(0, 0x60, {good});
  // Byte 7 is the low byte of the header's big-endian length, so the header now claims 8 bytes
  // instead of 6.
  header8[7] = 8;
  const CASE cases[] = {
      {"not MThd", Hex("52494646 00000006"), u8"Midi m.mid Init 標準MIDIでない(4)"},
      {"header length 8", header8, u8"Midi m.mid Init 標準MIDIでない(6)"},
      {"short header", Hex("4D546864 00000006 0000"), u8"Midi m.mid Init 標準MIDIでない(6)"},
      {"format 2", Smf(2, 0x60, {good}), u8"Midi m.mid Init 対応フォーマットが2でない"},
      {"format 3", Smf(3, 0x60, {good}), u8"Midi m.mid Init 対応フォーマットが0または1でない"},
      {"no track", Smf(0, 0x60, {}), u8"Midi m.mid Init トラックが壊れている"},
      {"a track missing", Smf(1, 0x60, {good}, 2), u8"Midi m.mid Init トラックが壊れている"},
      {"no end of track", Smf(0, 0x60, {Track("00 903C64 | 00 803C00")}), u8"Midi m.mid Init トラックが壊れている"},
      {"quantity of five bytes", Smf(0, 0x60, {Track("8080808000 903C64 | 00 FF2F00")}), u8"Midi m.mid Init トラックが壊れている"},
      {"status F4", Smf(0, 0x60, {Track("00 F4 | 00 FF2F00")}), u8"Midi m.mid Init トラックが壊れている"},
      {"data without status", Smf(0, 0x60, {Track("00 3C64 | 00 FF2F00")}), u8"Midi m.mid Init トラックが壊れている"},
      {"data after a meta only", Smf(0, 0x60, {Track("00 FF0100 | 00 3C64 | 00 FF2F00")}), u8"Midi m.mid Init トラックが壊れている"},
      {"status inside a message", Smf(0, 0x60, {Track("00 903C90 | 00 FF2F00")}), u8"Midi m.mid Init トラックが壊れている"},
      {"sysex past the track", Smf(0, 0x60, {Track("00 F07F 0102 | 00 FF2F00")}), u8"Midi m.mid Init トラックが壊れている"},
      {"meta past the track", Smf(0, 0x60, {Track("00 FF0140 41 | 00 FF2F00")}), u8"Midi m.mid Init トラックが壊れている"},
      {"times too far apart", Smf(0, 0x60, {Track("FFFFFF7F 903C64 | 01 803C00 | 00 FF2F00")}),
       u8"Midi m.mid Init トラックが壊れている"},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(Convert(c.file), "") << c.name;
    EXPECT_EQ(m_strLines, Utf8(c.line) + "\r\n") << c.name;
  }
  // A track chunk that claims more than the file holds.
  Bytes cut = Smf(0, 0x60, {good});
  // Dropping the last byte leaves the track chunk one byte short of the length it declares.
  cut.resize(cut.size() - 1);
  EXPECT_EQ(Convert(cut), "");
  EXPECT_EQ(m_strLines, Utf8(u8"Midi m.mid Init トラックが壊れている\r\n"));
}

// Each value is written and then read back. WriteVlq returns the number of bytes it wrote, and
// ReadVlq must consume the same number. For example, 0x80 needs the two bytes 81 00, because each
// byte carries seven bits and all but the last have the high bit set.
TEST_F(MidiFileTest, VariableLengthQuantities) {
  const std::pair<DWORD, const char*> cases[] = {
      {0, "00"}, {0x7F, "7F"}, {0x80, "8100"}, {0x3FFF, "FF7F"}, {0x4000, "818000"}, {0x0FFFFFFF, "FFFFFF7F"},
  };
  for (auto [value, hex] : cases) {
    BYTE out[4];
    const int count = cMidiFile::WriteVlq(out, value);
    EXPECT_EQ(ToHex(Bytes(out, out + count)), ToHex(Hex(hex))) << value;
    DWORD read = 0;
    const Bytes bytes = Hex(hex);
    EXPECT_EQ(cMidiFile::ReadVlq(bytes, read), count);
    EXPECT_EQ(read, value);
  }
  BYTE out[4];
  // 0x10000000 needs 29 bits, more than the 28 that four bytes carry, so WriteVlq writes nothing
  // and returns 0.
  EXPECT_EQ(cMidiFile::WriteVlq(out, 0x10000000), 0);
  DWORD value = 0;
  // Four bytes with the high bit still set are refused with 0 rather than read as a fifth byte.
  EXPECT_EQ(cMidiFile::ReadVlq(Hex("FFFFFFFF 00"), value), 0);
  EXPECT_EQ(cMidiFile::ReadVlq(Hex("81"), value), 0) << "the bytes end first";
}

TEST_F(MidiFileTest, FilesAreReadThroughTheirGamePath) {
  WriteBytes(m_dir / "song.mid", Smf(0, 0x60, {Track("00 903C64 | 00 FF2F00")}));
  // The constructor is given the game path, and Path reports that same path back.
  const cMidiFile midi(m_dir.Game("song.mid").c_str());
  EXPECT_TRUE(midi.HasImage());
  EXPECT_EQ(midi.Path(), m_dir.Game("song.mid"));
  const cMidiFile missing(m_dir.Game("none.mid").c_str());
  EXPECT_FALSE(missing.HasImage());
  // The missing file leaves no image and writes a Create line naming the game path.
  EXPECT_EQ(Report(), "Midi " + m_dir.Game("none.mid") + Utf8(u8" Create ファイルが開けません\r\n"));
}

}  // namespace
