/*
 * Tests the sound-set layer against an offline mixer. Each test writes small 22050 Hz mono wave
 * files and lists them in vSoundFile, with a matching empty entry in vSoundSet. It then calls
 * DS_Init and DS_LoadSoundList, and renders frames to read the left channel back as 16-bit sample
 * values. Before each test the fixture opens the report file and takes the audio output;
 * afterwards it releases the sets and empties both global lists, so nothing carries into the next
 * test.
 */
#include "media/Sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "../platform/AudioFixture.h"
#include "WaveFixture.h"
#include "foundation/FatalError.h"
#include "foundation/Report.h"
#include "media/Input.h"
#include "platform/AudioOutput.h"
#include "platform/MessageQueue.h"

using namespace testing_support;
using namespace wave_fixture;

namespace {

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The report goes into the temp directory, so a test can read the load-failure lines back from
    // Report_Game.txt.
    ASSERT_EQ(ReportInit(m_dir.Game("Report_Game.txt").c_str()), 1);
    m_mixer = AcquireAudioOutput();
    // Cleared so that an earlier fatal error cannot leak in; the handler test checks that it turns
    // to 1.
    bFatalError = 0;
  }
  void TearDown() override {
    // Release comes before the lists are cleared, which leaves the next test's DS_Init a fresh
    // start.
    DS_Release();
    vSoundSet.clear();
    vSoundFile.clear();
  }
  // Writes a 22050 Hz mono 16-bit file and names it in the file list.
  void AddSound(const char* name, std::initializer_list<std::int16_t> samples, int copies = 1, int volume = 0) {
    WriteBytes(m_dir / name, WaveBytes(WAVESPEC{}, Pcm16(samples)));
    vSoundFile.push_back(SOUNDFILE{m_dir.Game(name), copies, volume});
    // Keeps vSoundSet index-aligned with vSoundFile: set i is loaded from file i.
    vSoundSet.emplace_back();
  }
  // Renders into an interleaved stereo buffer (two floats per frame) and multiplies each left
  // sample by 32768, which gives back the 16-bit value in the file: a sample of 100 reads as 100.
  std::vector<float> Left(int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    m_mixer->Render(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(out[2 * i] * 32768.0f);
    return left;
  }
  // Runs at 22050 Hz, the rate of the written files, so each rendered frame is one sample of a
  // file.
  audio_fixture::cOfflineAudio m_offline{22050};
  cTempDir m_dir;
  std::shared_ptr<cAudioMixer> m_mixer;
};

TEST_F(SoundTest, ListLoadsEverySetAndPlayRestartsAOneCopySet) {
  AddSound("a.wav", {100, 200, 300, 400});
  AddSound("b.wav", {-5, -6});
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  EXPECT_EQ(DS_LoadSoundList(vSoundSet, vSoundFile, 0), 1);
  EXPECT_EQ(vSoundSet[0].nCount, 1);
  EXPECT_EQ(vSoundSet[0].strName, m_dir.Game("a.wav"));
  DS_Play(vSoundSet[0], 0);
  EXPECT_EQ(Left(2), (std::vector<float>{100, 200}));
  DS_Play(vSoundSet[0], 0);  // play during play starts over
  DS_Play(vSoundSet[1], 0);  // two sets sound at once
  // The restarted a.wav and b.wav mix: 100-5=95 and 200-6=194, then a's 300 and 400 alone, then
  // silence.
  EXPECT_EQ(Left(5), (std::vector<float>{95, 194, 300, 400, 0}));
}

TEST_F(SoundTest, CopiesLetASoundOverlapItself) {
  AddSound("a.wav", {1000, 2000, 3000}, 2);
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  DS_LoadSoundList(vSoundSet, vSoundFile, 0);
  ASSERT_EQ(vSoundSet[0].nCount, 2);
  DS_Play(vSoundSet[0], 0);
  EXPECT_EQ(Left(1), (std::vector<float>{1000}));
  DS_Play(vSoundSet[0], 0);  // the duplicate starts while the first goes on
  // Frame by frame the copies add: 2000+1000, 3000+2000, then only the copy's 3000 once the first
  // has ended.
  EXPECT_EQ(Left(3), (std::vector<float>{3000, 5000, 3000}));
  // Two plays used both buffers, so the next index has wrapped back to 0.
  EXPECT_EQ(vSoundSet[0].nNext, 0);
  DS_Play(vSoundSet[0], 0);
  DS_Play(vSoundSet[0], 0);
  DS_Play(vSoundSet[0], 0);  // round robin: buffer 0 again, restarted
  // Buffers 0 and 1 both start from the top, so each frame doubles the sample: 2×1000, then
  // 2×2000.
  EXPECT_EQ(Left(2), (std::vector<float>{2000, 4000}));
}

TEST_F(SoundTest, VolumesFromTheListTheFileAndTheOptionTable) {
  AddSound("a.wav", {10000});
  AddSound("b.wav", {10000}, 1, -2000);
  AddSound("c.wav", {10000}, 2);
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  DS_LoadSoundList(vSoundSet, vSoundFile, 0);
  EXPECT_EQ(DS_GetVolume(vSoundSet[0], 0), 0);
  EXPECT_EQ(DS_GetVolume(vSoundSet[1], 0), -2000);
  DS_Play(vSoundSet[1], 0);
  // -2000 hundredths of a decibel is -20 dB, a tenth of the amplitude, so 10000 renders as 1000.
  EXPECT_NEAR(Left(1)[0], 1000, 0.01);

  // The SE option: level 0 is silence, 10 full volume, the default 7 is -400.
  EXPECT_EQ(tblSeVolume[0], -10000);
  EXPECT_EQ(tblSeVolume[7], -400);
  EXPECT_EQ(tblSeVolume[10], 0);
  // Reaches every buffer of every set, copies included, which is why set 2's second buffer reads
  // -10000.
  for (SOUNDSET& set : vSoundSet)
    for (int i = 0; i < set.nCount; ++i) DS_SetVolume(set, i, tblSeVolume[0], 0);
  EXPECT_EQ(DS_GetVolume(vSoundSet[2], 1), -10000);
  DS_Play(vSoundSet[0], 0);
  EXPECT_EQ(Left(1)[0], 0);

  DS_Release();
  // Fresh records, three of them to stay aligned with the three files, before a second load.
  vSoundSet.assign(3, SOUNDSET{});
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  DS_LoadSoundList(vSoundSet, vSoundFile, tblSeVolume[3]);  // the list's volume wins over the file's
  // tblSeVolume[3] is -1300; it replaces b.wav's own -2000 and reaches each copy, including
  // c.wav's second buffer.
  EXPECT_EQ(DS_GetVolume(vSoundSet[1], 0), -1300);
  EXPECT_EQ(DS_GetVolume(vSoundSet[2], 1), -1300);
}

TEST_F(SoundTest, SetVolumeClampsAndCanBeRelative) {
  AddSound("a.wav", {1}, 2);
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  DS_LoadSoundList(vSoundSet, vSoundFile, 0);
  SOUNDSET& set = vSoundSet[0];
  // Volumes stay between -10000 and 0: -9000 plus a relative -2000 would be -11000 and holds at
  // -10000, and 500 holds at 0.
  EXPECT_EQ(DS_SetVolume(set, 0, -9000, 0), -9000);
  EXPECT_EQ(DS_SetVolume(set, 0, -2000, 1), -10000);
  EXPECT_EQ(DS_SetVolume(set, 1, 500, 0), 0);
  EXPECT_EQ(DS_SetVolume(set, 1, -100, 0x101), -100) << "only the low byte of the flag counts";
  // Flag 1 adds to the current -100, giving -200.
  EXPECT_EQ(DS_SetVolume(set, 1, -100, 1), -200);
  EXPECT_EQ(DS_SetVolume(set, 2, -100, 0), 0) << "no such buffer";
  // A negative buffer index reads as 0 and does not fail.
  EXPECT_EQ(DS_GetVolume(set, -1), 0);
}

TEST_F(SoundTest, ASetWhoseFileFailsStaysSilentAndTheOthersLoad) {
  AddSound("a.wav", {7});
  // The middle set names a file that does not exist, and c.wav is overwritten with four bytes that
  // are not a wave file, so two of the three loads fail.
  vSoundFile.push_back(SOUNDFILE{m_dir.Game("missing.wav"), 1, 0});
  vSoundSet.emplace_back();
  AddSound("c.wav", {9});
  WriteBytes(m_dir / "c.wav", Hex("00 11 22 33"));
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  DS_LoadSoundList(vSoundSet, vSoundFile, 0);
  EXPECT_EQ(vSoundSet[0].nCount, 1);
  EXPECT_TRUE(vSoundSet[1].vBuffer.empty());
  EXPECT_TRUE(vSoundSet[2].vBuffer.empty());
  DS_Play(vSoundSet[1], 0);
  DS_Play(vSoundSet[2], 0);
  EXPECT_EQ(Left(1)[0], 0);
  // A set with no buffers ignores the volume change and returns 0.
  EXPECT_EQ(DS_SetVolume(vSoundSet[1], 0, -100, 0), 0);
  const std::string report = ReadText(m_dir / "Report_Game.txt");
  EXPECT_NE(report.find(m_dir.Game("missing.wav") + Utf8(u8" の読み込みに失敗しました！")), std::string::npos);
  EXPECT_NE(report.find(m_dir.Game("c.wav") + Utf8(u8" の読み込みに失敗しました！")), std::string::npos);
  // A later list load retries only the sets that are not loaded.
  AddSound("b.wav", {3});
  vSoundFile[1].strPath = m_dir.Game("b.wav");
  DS_LoadSoundList(vSoundSet, vSoundFile, 0);
  DS_Play(vSoundSet[1], 0);
  // The set now loads from b.wav and plays its single sample.
  EXPECT_EQ(Left(1)[0], 3);
}

TEST_F(SoundTest, ZeroCopiesStillMakeOneBuffer) {
  AddSound("a.wav", {5}, 0);
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  DS_LoadSoundList(vSoundSet, vSoundFile, 0);
  EXPECT_EQ(vSoundSet[0].nCount, 1);
  DS_Play(vSoundSet[0], 0);
  EXPECT_EQ(Left(1)[0], 5);
}

TEST_F(SoundTest, ReleaseSilencesEverything) {
  AddSound("a.wav", {5, 5, 5});
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  DS_LoadSoundList(vSoundSet, vSoundFile, 0);
  DS_Play(vSoundSet[0], 0);
  DS_Release();
  // Release empties every set's buffers, so the play after it finds nothing to sound.
  EXPECT_TRUE(vSoundSet[0].vBuffer.empty());
  EXPECT_EQ(Left(1)[0], 0);
  DS_Play(vSoundSet[0], 0);
  DS_Release();  // a second release does nothing
}

TEST_F(SoundTest, WithoutASoundDeviceEveryOperationDoesNothing) {
  // With the mixer dropped and no device, DS_Init fails; every call after it that returns a status
  // still reports success, yet none of them creates a buffer.
  m_mixer.reset();
  const audio_fixture::cNoAudioDevice none;
  AddSound("a.wav", {5});
  EXPECT_FALSE(DS_Init(nullptr, 22050, 8, 1));
  EXPECT_EQ(DS_LoadSoundList(vSoundSet, vSoundFile, 0), 1);
  EXPECT_TRUE(DS_LoadSound(vSoundSet[0], m_dir.Game("a.wav").c_str(), 1, 0));
  EXPECT_TRUE(vSoundSet[0].vBuffer.empty());
  SOUNDBUFFER buffer = 0;
  EXPECT_TRUE(DS_CreateBuffer(buffer, m_dir.Game("a.wav").c_str()));
  EXPECT_EQ(buffer, 0u);
  DS_Play(vSoundSet[0], 0);
  EXPECT_EQ(DS_SetVolume(vSoundSet[0], 0, -100, 0), 0);
  DS_Release();
}

TEST_F(SoundTest, PlaySEGoesThroughTheMainWindow) {
  std::vector<WPARAM> played;
  // A message window records the wParam of each WM_PLAYSE message it receives.
  HWND window = CreateMessageWindow([&](HWND, UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
    if (msg == WM_PLAYSE) played.push_back(wParam);
    return 0;
  });
  hWndMain = window;
  PlaySEdb(0);
  PlaySEdb(3);
  PlaySEdb(0x10000);  // the low 16 bits are 0
  PlaySEdb(0x1FFFF);  // -1: set 16
  PlaySE(2);
  // PlaySEdb sends nothing when the low 16 bits are 0; otherwise it reads them as signed and adds
  // 17, so 3 becomes 20 and 0xFFFF (-1) becomes 16. PlaySE sends its number unchanged.
  EXPECT_EQ(played, (std::vector<WPARAM>{20, 16, 2}));
  hWndMain = nullptr;
  DestroyMessageWindow(window);
}

TEST_F(SoundTest, TheWindowsHandlerPlaysTheSetOrTakesTheIndexErrorPath) {
  AddSound("a.wav", {42});
  AddSound("b.wav", {43});
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  DS_LoadSoundList(vSoundSet, vSoundFile, 0);
  EXPECT_EQ(OnPlaySoundMessage(1), 0);
  EXPECT_EQ(Left(1)[0], 43);
  EXPECT_EQ(bFatalError.load(), 0);
  // Index 7 is past the two sets: the fatal flag is raised and set 0 plays instead of returning
  // silently.
  OnPlaySoundMessage(7);
  EXPECT_EQ(bFatalError.load(), 1);
  EXPECT_EQ(Left(1)[0], 42) << "set 0 plays instead";
}

TEST_F(SoundTest, CursorSoundsPlayOnTheCallingThreadByDirection) {
  AddSound("a.wav", {100}, 2);
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  DS_LoadSoundList(vSoundSet, vSoundFile, 0);
  struct CASE {
    std::uint16_t dir;
    int flags;
    float level;  // 100 per buffer that played
  } cases[] = {{INPUT_LEFT, 1, 100}, {INPUT_LEFT, 2, 0},  {INPUT_DOWN, 2, 100}, {INPUT_UP | INPUT_RIGHT, 3, 200},
               {0, 3, 0},            {INPUT_RIGHT, 0, 0}};
  // Flag bit 0 lets left and right sound, and bit 1 up and down. LEFT with flags 2 is silent,
  // UP|RIGHT with flags 3 plays both copies for 200, and no direction or no flag plays nothing.
  for (const CASE& c : cases) {
    PlayCursorSound(&c.dir, c.flags, 0);
    EXPECT_EQ(Left(1)[0], c.level) << c.dir << " " << c.flags;
  }
}

}  // namespace
