/*
 * Checks the background-music player cBgm through the audio mixer. The fixture copies the default
 * Ogg and MIDI tables into arrays that Init hands to the player, so each test can read back what
 * Register wrote there. SetUp writes a short Ogg tone and a one-note MIDI song into a temporary
 * game folder, and Render pulls the mixer in blocks. The tests cover choosing a player by
 * extension, the uninitialised and failing paths, looping, volume, switching between Ogg and MIDI,
 * and running with no sound device.
 */
#include "media/Bgm.h"

#include <gtest/gtest.h>


#include "../platform/AudioFixture.h"
#include "../platform/RecordingSynth.h"
#include "SmfFixture.h"
#include "foundation/FatalError.h"
#include "foundation/Report.h"
#include "platform/AudioOutput.h"
#include "platform/OggEncoder.h"

using namespace testing_support;
using namespace smf_fixture;
using namespace audio_fixture;

namespace {

class BgmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ReportInit must succeed here, because later tests read the report file back to look for a
    // line or to require that it stays empty.
    ASSERT_EQ(ReportInit(m_dir.Game("Report_Game.txt").c_str()), 1);
    // The fatal-error flag is global, so it is cleared for each test;
    // RegisterChoosesThePlayerByExtension leaves it set to 1.
    bFatalError = 0;
    m_mixer = AcquireAudioOutput();
    // Each test gets fresh copies of the defaults, because Register writes paths and volumes into
    // the arrays the player was given.
    for (int i = 0; i < kBgmSlotCount; ++i) {
      m_ogg[i] = tblOggDefault[i];
      m_midi[i] = tblMidiDefault[i];
    }
    // The volume test expects this tone to sound through frame 11000 and, when not looped, to be
    // silent from frame 11100 on.
    ASSERT_TRUE(WriteOggVorbis(m_dir / "tone.ogg", Tone(11025, 1, 22050), 1, 22050, 0.4f));
    // A format-0 file at 96 ticks per quarter note: a program change, one note held for 0x60 = 96
    // ticks, then end of track. At the default SMF tempo that is half a second.
    WriteBytes(m_dir / "song.mid", Smf(0, 96, {Track("00 C000 | 00 903C64 | 60 803C00 | 00 FF2F00")}));
  }
  void TearDown() override {
    // Release also runs after a test has released the player itself, and resetting the synth keeps
    // a recording synth from carrying into the next test.
    m_bgm.Release();
    UseMidiSynth(nullptr);
  }
  // The player gets the fixture's arrays, not the default tables, so Register's writes show up in
  // m_ogg and m_midi.
  void Init() { ASSERT_EQ(m_bgm.Init(1, m_ogg, m_midi, kBgmSlotCount, 0), 1); }
  std::vector<float> Render(int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    // Renders 500 frames at a time and waits for the MIDI stream to go idle after each block.
    // Events queued during one block are therefore handled before the next block starts, which is
    // why MIDI notes land on multiples of 500.
    for (int done = 0; done < frames; done += 500) {
      m_mixer->Render(out.data() + 2 * done, std::min(500, frames - done));
      if (cMidiStream* stream = m_bgm.Stream(0)) stream->WaitIdle();
    }
    return out;
  }

  // Members are built in declaration order, so this exists before SetUp calls AcquireAudioOutput
  // and is destroyed after all the others.
  cOfflineAudio m_offline{22050};
  cTempDir m_dir;
  std::shared_ptr<cAudioMixer> m_mixer;
  OGGENTRY m_ogg[kBgmSlotCount];
  MIDIENTRY m_midi[kBgmSlotCount];
  cBgm m_bgm;
};

// Pins the Title entries and two other paths: the MIDI default volume is 100 and the Ogg default
// is 0.
TEST_F(BgmTest, TheDefaultTablesNameTheDefaultFiles) {
  EXPECT_EQ(tblMidiDefault[0].strPath, "bgm\\Title.mid");
  EXPECT_EQ(tblMidiDefault[0].nVolume, 100);
  EXPECT_EQ(tblOggDefault[0].strPath, "bgm\\Title.ogg");
  EXPECT_EQ(tblOggDefault[0].nVolume, 0);
  EXPECT_EQ(tblMidiDefault[6].strPath, "bgm\\Stage.mid");
  EXPECT_EQ(tblOggDefault[3].strPath, "bgm\\Free.ogg");
}

TEST_F(BgmTest, RegisterChoosesThePlayerByExtension) {
  Init();
  // Each row gives the path and volume passed in, Register's result and slot kind, then what slot
  // 0 of each table must hold.
  struct CASE {
    const char* path;
    int volume;
    int result;
    int kind;
    const char* midiPath;
    const char* oggPath;
    int midiVolume;
    int oggVolume;
  } cases[] = {
      {"bgm\\a.MID", 80, 1, BGM_MIDI, "bgm\\a.mid", "bgm\\Title.ogg", 80, 0},
      {"bgm\\b.mid", 70, 1, BGM_MIDI, "bgm\\b.mid", "bgm\\Title.ogg", 70, 0},
      {"bgm\\c.ogg", 50, 1, BGM_OGG, "bgm\\Title.mid", "bgm\\c.ogg", 100, 50},
      {"bgm\\d.OGG", 40, 1, BGM_OGG, "bgm\\Title.mid", "bgm\\d.OGG", 100, 40},
      {"bgm\\e.Mid", 30, 0, BGM_UNDECIDED, "bgm\\e.Mid", "bgm\\e.Mid", 30, 30},
      {"bgm.x\\noext", 20, 0, BGM_UNDECIDED, "bgm.x\\noext", "bgm.x\\noext", 20, 20},  // the dot of a folder
      {"bgm\\noext", 60, 0, BGM_UNDECIDED, "", "", 0, 0},
  };
  // ".mid" in all lower or all upper case picks MIDI and stores the extension lower-case, while
  // ".ogg" keeps its case. A mixed-case ".Mid" or a dot only in a folder name stays undecided and
  // writes both tables. A path with no dot leaves both entries empty with volume 0.
  for (const CASE& c : cases) {
    m_ogg[0] = tblOggDefault[0];
    m_midi[0] = tblMidiDefault[0];
    EXPECT_EQ(m_bgm.Register(0, c.path, c.volume), c.result) << c.path;
    EXPECT_EQ(m_bgm.SlotKind(0), c.kind) << c.path;
    EXPECT_EQ(m_midi[0].strPath, c.midiPath) << c.path;
    EXPECT_EQ(m_ogg[0].strPath, c.oggPath) << c.path;
    EXPECT_EQ(m_midi[0].nVolume, c.midiVolume) << c.path;
    EXPECT_EQ(m_ogg[0].nVolume, c.oggVolume) << c.path;
  }
  // A slot outside the table returns 0 and raises the global fatal-error flag.
  EXPECT_EQ(m_bgm.Register(7, "bgm\\a.mid", 100), 0);
  EXPECT_EQ(bFatalError.load(), 1) << "a slot outside the table takes the index-error path";
}

// Before Init, Register and Play return 1 with no effect and Release returns 0; after a real Init,
// Release returns 1.
TEST_F(BgmTest, WithoutInitNothingHappens) {
  EXPECT_FALSE(m_bgm.IsInitialised());
  EXPECT_EQ(m_bgm.Register(0, "bgm\\a.mid", 100), 1);
  EXPECT_EQ(m_bgm.Play(0, 0, 1, 0, 1), 1);
  m_bgm.Stop();
  EXPECT_EQ(m_bgm.Release(), 0);
}

TEST_F(BgmTest, AFileNoPlayerCanPlayLeavesSilenceAndNoCurrentSlot) {
  Init();
  m_bgm.Register(2, "bgm\\noext", 100);
  // When no player opens the file, Play returns 0, the current slot is -1 and the channel stays
  // silent.
  EXPECT_EQ(m_bgm.Play(0, 2, 1, 0, 1), 0);
  EXPECT_EQ(m_bgm.CurrentSlot(), -1);
  EXPECT_EQ(m_bgm.ChannelState(0), BGM_SILENT);
  m_bgm.Register(2, m_dir.Game("song.Mid").c_str(), 100);  // Ogg refuses it, and MIDI needs "mid"
  EXPECT_EQ(m_bgm.Play(0, 2, 1, 0, 1), 0);
  m_bgm.Register(2, m_dir.Game("missing.ogg").c_str(), 100);
  EXPECT_EQ(m_bgm.Play(0, 2, 1, 0, 1), 0);
  m_bgm.Register(2, m_dir.Game("missing.mid").c_str(), 100);
  EXPECT_EQ(m_bgm.Play(0, 2, 1, 0, 1), 0);
  // Each failed open writes the Create message to the report.
  EXPECT_NE(ReadText(m_dir / "Report_Game.txt").find(Utf8(u8"Create ファイルが開けません")), std::string::npos);
}

TEST_F(BgmTest, OggPlaysLoopsAndTakesItsVolume) {
  Init();
  m_bgm.Register(6, m_dir.Game("tone.ogg").c_str(), 100);
  // A third argument of 1 loops the music; a fifth argument of 1 forces a restart, as the MIDI
  // test shows for a slot that is already playing.
  ASSERT_EQ(m_bgm.Play(0, 6, 1, 0, 1), 1);
  EXPECT_EQ(m_bgm.ChannelState(0), BGM_PLAYING_OGG);
  EXPECT_EQ(m_bgm.CurrentSlot(), 6);
  const std::vector<float> full = Render(30000);
  // The expected RMS is that of a sine of peak 0.5. The second window skips frames 11000 to 12000,
  // around the loop seam.
  EXPECT_NEAR(Rms(full, 0, 2 * 11000), 0.5 / std::sqrt(2.0), 0.02);
  EXPECT_NEAR(Rms(full, 2 * 12000, 2 * 30000), 0.5 / std::sqrt(2.0), 0.02) << "looping past the end";

  m_bgm.Register(6, m_dir.Game("tone.ogg").c_str(), 50);
  ASSERT_EQ(m_bgm.Play(0, 6, 0, 0, 1), 1);
  const std::vector<float> half = Render(30000);
  // Volume 50 scales every sample by exactly 0.5, compared bit for bit.
  for (std::size_t i = 0; i < 2 * 11000; ++i) ASSERT_EQ(half[i], full[i] * 0.5f) << i;
  EXPECT_EQ(Rms(half, 2 * 11100, 2 * 30000), 0) << "played once";

  // 100 percent does not set the volume, yet the music is not left at the last one's.
  m_bgm.Register(6, m_dir.Game("tone.ogg").c_str(), 100);
  m_bgm.Play(0, 6, 0, 0, 1);
  const std::vector<float> again = Render(11000);
  // The first 11000 frames must match the first playback exactly, so the 50 percent setting is
  // gone.
  EXPECT_TRUE(std::equal(again.begin(), again.end(), full.begin()));

  m_bgm.Register(6, m_dir.Game("tone.ogg").c_str(), 99);
  m_bgm.Play(0, 6, 0, 0, 1);
  const std::vector<float> most = Render(1000);
  // 99 scales by exactly 0.99, so the volume acts as a percentage applied to each sample.
  for (std::size_t i = 0; i < most.size(); ++i) ASSERT_EQ(most[i], full[i] * 0.99f) << i;
}

TEST_F(BgmTest, MidiPlaysThroughTheOwnStreamPlayerAndLoops) {
  auto synth = std::make_shared<cRecordingSynth>();
  // The recording synth logs each short message together with the frame it arrived at.
  UseMidiSynth(synth);
  Init();
  m_bgm.Register(0, m_dir.Game("song.MID").c_str(), 100);
  // Register stored ".MID" as ".mid" in the MIDI table.
  EXPECT_EQ(m_midi[0].strPath, m_dir.Game("song.mid"));
  ASSERT_EQ(m_bgm.Play(0, 0, 1, 0, 1), 1);
  EXPECT_EQ(m_bgm.ChannelState(0), BGM_PLAYING_MIDI);
  cMidiStream* stream = m_bgm.Stream(0);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->State(), MIDISTREAM_PLAYING);
  // 96 ticks at 22050 Hz are 11025 frames; each pass starts with the next block.
  Render(24000);
  std::vector<std::int64_t> ons;
  for (const auto& m : synth->m_vShort)
    if (m.dwMessage == 0x643C90) ons.push_back(m.nFrame);
  // One pass lasts 11025 frames, so the restart is handled at the next block, 11500; 11500 + 11025
  // = 22525, which likewise becomes 23000.
  EXPECT_EQ(ons, (std::vector<std::int64_t>{0, 11500, 23000}));

  // The same slot again without force changes nothing; with force it starts over.
  EXPECT_EQ(m_bgm.Play(0, 0, 1, 0, 0), 1);
  // Without force the same stream object stays in place.
  EXPECT_EQ(m_bgm.Stream(0), stream);
  EXPECT_EQ(m_bgm.Play(0, 0, 1, 0, 1), 1);
  EXPECT_NE(m_bgm.Stream(0), nullptr);

  // Ogg music takes over and the MIDI player stops.
  m_bgm.Register(1, m_dir.Game("tone.ogg").c_str(), 100);
  ASSERT_EQ(m_bgm.Play(0, 1, 1, 0, 1), 1);
  EXPECT_EQ(m_bgm.ChannelState(0), BGM_PLAYING_OGG);
  // Switching stops the other player in each direction: Ogg stops the MIDI stream, and MIDI stops
  // Ogg player 0.
  EXPECT_EQ(m_bgm.Stream(0)->State(), MIDISTREAM_STOPPED);
  ASSERT_EQ(m_bgm.Play(0, 0, 1, 0, 1), 1);
  EXPECT_FALSE(m_bgm.Vox().Player(0)->IsPlaying());

  m_bgm.Stop();
  EXPECT_EQ(m_bgm.Stream(0)->State(), MIDISTREAM_STOPPED);
  EXPECT_EQ(m_bgm.Release(), 1);
  EXPECT_FALSE(m_bgm.IsInitialised());
  Init();  // the options scene can start the music again
  EXPECT_EQ(m_bgm.Play(0, 0, 1, 0, 1), 1);
}

TEST_F(BgmTest, AnUndecidedSlotTriesOggThenMidi) {
  Init();
  m_bgm.Register(3, m_dir.Game("tone.Ogg").c_str(), 100);
  // The file is created only after Register, so Register does not need it to exist. The ".Ogg"
  // spelling leaves the slot undecided, and Play tries Ogg first.
  std::filesystem::copy_file(m_dir / "tone.ogg", m_dir / "tone.Ogg");
  EXPECT_EQ(m_bgm.SlotKind(3), BGM_UNDECIDED);
  EXPECT_EQ(m_bgm.Play(0, 3, 0, 0, 1), 1);
  EXPECT_EQ(m_bgm.ChannelState(0), BGM_PLAYING_OGG);
}

// Without a sound output every music request plays nowhere: the device is not tried again, and
// neither the report nor standard error hears of it again.
TEST_F(BgmTest, WithoutASoundOutputMusicPlaysSilentlyAndUnreported) {
  // Dropping the fixture's mixer reference and holding a cNoAudioDevice leaves Init with no device
  // to open.
  m_mixer.reset();
  const cNoAudioDevice none;
  ::testing::internal::CaptureStderr();
  Init();
  const std::string opened = ::testing::internal::GetCapturedStderr();
  // Init prints the missing output once, to standard error.
  EXPECT_NE(opened.find("no sound output"), std::string::npos) << opened;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that a new try would open
  ::testing::internal::CaptureStderr();
  m_bgm.Register(0, m_dir.Game("song.mid").c_str(), 100);
  m_bgm.Register(1, m_dir.Game("tone.ogg").c_str(), 100);
  for (const int slot : {0, 1, 0, 0}) {
    // Play still returns 1 and records the chosen player's state, though nothing is heard.
    EXPECT_EQ(m_bgm.Play(0, slot, 1, 0, 1), 1) << slot;
    EXPECT_EQ(m_bgm.ChannelState(0), slot == 0 ? BGM_PLAYING_MIDI : BGM_PLAYING_OGG);
  }
  m_bgm.Release();
  Init();  // the options scene starts the music again
  EXPECT_EQ(m_bgm.Play(0, 0, 1, 0, 1), 1);
  // A retry would have opened the dummy driver set above, and AcquireAudioOutput would then return
  // an output.
  EXPECT_FALSE(AcquireAudioOutput()) << "the device was tried again";
  // After the first message, neither standard error nor the report receives anything more.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ReadText(m_dir / "Report_Game.txt"), "");
}

TEST_F(BgmTest, MidiRendersOfflineThroughFluidSynth) {
  // Replaces the 22050 Hz mixer from SetUp with an offline output at 44100 Hz, and no recording
  // synth is installed.
  UseOfflineAudioOutput(44100);
  m_mixer = AcquireAudioOutput();
  Init();
  m_bgm.Register(0, m_dir.Game("song.mid").c_str(), 100);
  ASSERT_EQ(m_bgm.Play(0, 0, 1, 0, 1), 1);
  // 1.5 seconds of frames; RMS above 0.005 in an early and a later window shows the note sounding
  // in two passes.
  const std::vector<float> out = Render(44100 * 3 / 2);
  EXPECT_GT(Rms(out, 0, 2 * 20000), 0.005) << "the note sounds";
  EXPECT_GT(Rms(out, 2 * 45000, 2 * 60000), 0.005) << "and sounds again in the second pass";
}

}  // namespace
