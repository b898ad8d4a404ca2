/*
 * Tests DS_LoadWaveFile on WAVE files built by WaveBytes, each written into a temporary directory
 * and loaded from there. SetUp points the report at a file in that directory, and Load keeps only
 * the report text each load appended. Each case can then check both the result and exactly which
 * report line, if any, the loader wrote: the long line for formats it refuses, a two-line message
 * for a form that is not WAVE, and none for a missing file or chunk.
 */
#include "media/WaveFile.h"

#include <gtest/gtest.h>

#include "WaveFixture.h"
#include "foundation/Report.h"

using namespace testing_support;
using namespace wave_fixture;

namespace {

class WaveFileTest : public ::testing::Test {
 protected:
  // Every test starts with a fresh report in its own directory; a failed init stops the test
  // before any load.
  void SetUp() override { ASSERT_EQ(ReportInit(m_dir.Game("Report_Game.txt").c_str()), 1); }
  std::string Report() { return ReadText(m_dir / "Report_Game.txt"); }
  // Loads bytes written as "w.wav"; the report lines it wrote are in m_strLines.
  bool Load(const Bytes& file, WAVEDATA& wave) {
    WriteBytes(m_dir / "w.wav", file);
    // Taking the text past this length gives only what this one load appended.
    const std::string before = Report();
    const bool ok = DS_LoadWaveFile(m_dir.Game("w.wav").c_str(), wave);
    m_strLines = Report().substr(before.size());
    return ok;
  }
  std::string Unsupported() {
    return m_dir.Game("w.wav") +
           Utf8(u8" の読み込みに失敗しました…。対応していない形式か、不正なwavファイルです。本ソフトではWave拡張フォーマットが無効かつ非圧縮のPCM形式のみ再生できます。\r\n");
  }
  cTempDir m_dir;
  std::string m_strLines;
};

TEST_F(WaveFileTest, PcmWithA16ByteFormatChunk) {
  WAVESPEC spec;
  spec.wChannels = 2;
  spec.dwRate = 11025;
  WAVEDATA wave;
  ASSERT_TRUE(Load(WaveBytes(spec, Pcm16({1, -1, 300, -300})), wave));
  EXPECT_EQ(wave.vData, Pcm16({1, -1, 300, -300}));
  EXPECT_EQ(wave.format.wFormatTag, 1);
  EXPECT_EQ(wave.format.nChannels, 2);
  EXPECT_EQ(wave.format.nSamplesPerSec, 11025u);
  // Two channels of 16 bits give a 4-byte block, and 11025 blocks a second give 44100 bytes.
  EXPECT_EQ(wave.format.nAvgBytesPerSec, 44100u);
  EXPECT_EQ(wave.format.nBlockAlign, 4);
  EXPECT_EQ(wave.format.wBitsPerSample, 16);
  EXPECT_EQ(wave.format.cbSize, 0);
  EXPECT_EQ(m_strLines, "");
  DS_FreeWaveData(wave);
  EXPECT_TRUE(wave.vData.empty());

  // An 18-byte chunk with a zero extension size is still plain PCM; the three 8-bit samples are
  // odd in length, so the file carries a pad byte that must not reach vData.
  spec.dwFmtSize = 18;
  spec.wBits = 8;
  ASSERT_TRUE(Load(WaveBytes(spec, {0x80, 0x81, 0x82}), wave));
  EXPECT_EQ(wave.vData, (Bytes{0x80, 0x81, 0x82}));
}

TEST_F(WaveFileTest, FormatsASoundBufferCannotPlayAreRefusedWithTheLongLine) {
  struct CASE {
    const char* name;
    WAVESPEC spec;
  };
  WAVESPEC extensible;
  extensible.dwFmtSize = 40;
  extensible.wExtension = 22;
  WAVESPEC extension18;
  extension18.dwFmtSize = 18;
  extension18.wExtension = 2;
  WAVESPEC fmt14;
  fmt14.dwFmtSize = 14;  // no bits field: 0 bits
  WAVESPEC fmt12;
  fmt12.dwFmtSize = 12;
  WAVESPEC floating;
  floating.wTag = 3;
  floating.wBits = 32;
  WAVESPEC adpcm;
  adpcm.wTag = 2;
  adpcm.wBits = 4;
  WAVESPEC bits24;
  bits24.wBits = 24;
  WAVESPEC channels3;
  channels3.wChannels = 3;
  WAVESPEC rate0;
  rate0.dwRate = 0;
  const CASE cases[] = {{"40-byte extensible", extensible}, {"18 with extension", extension18},
                        {"14-byte", fmt14},                 {"12-byte", fmt12},
                        {"float", floating},                {"ADPCM", adpcm},
                        {"24 bits", bits24},                {"3 channels", channels3},
                        {"rate 0", rate0}};
  for (const CASE& c : cases) {
    WAVEDATA wave;
    EXPECT_FALSE(Load(WaveBytes(c.spec, Pcm16({1, 2, 3, 4, 5, 6})), wave)) << c.name;
    EXPECT_EQ(m_strLines, Unsupported()) << c.name;
  }
  // A file that ends inside its format chunk.
  Bytes cut = WaveBytes(WAVESPEC{}, Pcm16({1}));
  // 12 bytes of RIFF header and form, 8 of the format chunk's header, then only 10 of its 16
  // bytes.
  cut.resize(12 + 8 + 10);
  WAVEDATA wave;
  EXPECT_FALSE(Load(cut, wave));
  EXPECT_EQ(m_strLines, Unsupported());
}

TEST_F(WaveFileTest, AFileThatIsNotRiffWave) {
  Bytes file = WaveBytes(WAVESPEC{}, Pcm16({1}));
  file[8] = 'A';  // form "AAVE"
  WAVEDATA wave;
  EXPECT_FALSE(Load(file, wave));
  EXPECT_EQ(m_strLines, m_dir.Game("w.wav") + Utf8(u8" の読み込みに失敗しました…\r\n不正なファイルです。\r\n"));
  // Three bytes have no RIFF header at all; some line is written, but its text is not pinned.
  EXPECT_FALSE(Load(Hex("00 01 02"), wave));
  EXPECT_NE(m_strLines, "");
}

TEST_F(WaveFileTest, SilentRefusals) {
  WAVEDATA wave;
  // The missing file goes straight to the loader, without Load; the last check shows it wrote no
  // line either.
  EXPECT_FALSE(DS_LoadWaveFile(m_dir.Game("missing.wav").c_str(), wave));
  Bytes noFmt = WaveBytes(WAVESPEC{}, Pcm16({1}));
  noFmt[12] = 'x';  // "xmt "
  EXPECT_FALSE(Load(noFmt, wave));
  EXPECT_EQ(m_strLines, "");
  Bytes noData = WaveBytes(WAVESPEC{}, Pcm16({1}));
  // Byte 36 is the first of the "data" id: 12 of header, 8 of format chunk header and 16 of
  // format.
  noData[36] = 'x';
  EXPECT_FALSE(Load(noData, wave));
  EXPECT_EQ(m_strLines, "");
  EXPECT_FALSE(Load(WaveBytes(WAVESPEC{}, {}), wave)) << "no samples";
  EXPECT_EQ(m_strLines, "");
  // None of the refusals above wrote anything to the report file.
  EXPECT_EQ(Report(), "");
}

TEST_F(WaveFileTest, ACutFileKeepsTheSamplesPresent) {
  Bytes file = WaveBytes(WAVESPEC{}, Pcm16({10, 20, 30, 40}));
  // The data chunk still claims 8 bytes but only 5 remain; the loader keeps those 5, the last
  // being half a 16-bit sample.
  file.resize(file.size() - 3);
  WAVEDATA wave;
  ASSERT_TRUE(Load(file, wave));
  EXPECT_EQ(wave.vData, (Bytes{10, 0, 20, 0, 30}));
  file.resize(44);  // the data chunk's header and nothing after it
  // With no sample bytes left, the load fails as for an empty data chunk.
  EXPECT_FALSE(Load(file, wave));
}

}  // namespace
