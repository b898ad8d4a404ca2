/*
 * Tests cMidiStream, which loads a MIDI file, packs it into stream-event buffers described by
 * MIDIHDR headers, and plays them to a recording synthesiser through an offline 48 kHz mixer. Time
 * only advances when Render pulls 1000-frame blocks from the mixer. WaitIdle after each block lets
 * the stream thread answer before the next block, so the frame numbers the recorder notes are
 * exact. The tests cover buffer contents, looping, stopping, pausing, songs of several buffers, an
 * event too big for a buffer, and failing to open a device or a file.
 */
#include "media/MidiStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "../platform/AudioFixture.h"
#include "../platform/RecordingSynth.h"
#include "SmfFixture.h"
#include "foundation/Report.h"
#include "platform/AudioOutput.h"

using namespace testing_support;
using namespace smf_fixture;

namespace {

using MESSAGE = cRecordingSynth::MESSAGE;

// Short messages are packed low byte first: status 90 (note on), key 3C, velocity 64. kOff is 80
// 3C 00.
constexpr DWORD kOn = 0x643C90;
constexpr DWORD kOff = 0x3C80;

// At 48000 Hz, 96 ticks a quarter note and the starting tempo, a tick is 250 frames.
class MidiStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test that checks report text depends on the report file having been started.
    ASSERT_EQ(ReportInit(m_dir.Game("Report_Game.txt").c_str()), 1);
    m_mixer = AcquireAudioOutput();
    m_synth = std::make_shared<cRecordingSynth>();
    // Routes the stream's output to this fixture's recorder. TearDown clears it again, so no
    // stream keeps sending to a recorder owned by a finished test.
    UseMidiSynth(m_synth);
  }
  void TearDown() override { UseMidiSynth(nullptr); }

  std::unique_ptr<cMidiStream> Open(const Bytes& file) {
    // The song is written to disk and opened through its game path, the same way a game loads it.
    WriteBytes(m_dir / "m.mid", file);
    return std::make_unique<cMidiStream>(m_dir.Game("m.mid").c_str());
  }
  // Advances the device's clock block by block, letting the stream thread answer in between.
  void Render(cMidiStream& stream, int frames) {
    // Two floats a frame for 1000 frames.
    std::vector<float> out(2 * 1000);
    // Frames are rounded up to whole blocks: 60000 gives 60 blocks and 2500 would give 3.
    for (int done = 0; done < frames; done += 1000) {
      m_mixer->Render(out.data(), 1000);
      stream.WaitIdle();
    }
  }
  // Reads the recorded bytes as DWORDs, matching the MIDIEVENT layout of delta time, stream id and
  // event word, followed by any long-message data.
  static std::vector<DWORD> Words(const MIDIHDR& header) {
    std::vector<DWORD> words(header.dwBytesRecorded / 4);
    std::memcpy(words.data(), header.lpData, words.size() * 4);
    return words;
  }
  // Returns the frames at which the recorder received exactly this short message, in arrival
  // order.
  std::vector<DWORD> NoteTimes(DWORD message) const {
    std::vector<DWORD> times;
    for (const MESSAGE& m : m_synth->m_vShort)
      if (m.dwMessage == message) times.push_back(static_cast<DWORD>(m.nFrame));
    return times;
  }

  audio_fixture::cOfflineAudio m_offline{48000};
  cTempDir m_dir;
  std::shared_ptr<cAudioMixer> m_mixer;
  std::shared_ptr<cRecordingSynth> m_synth;
};

TEST_F(MidiStreamTest, TheFirstBufferHoldsTheSongInStreamEvents) {
  // A text of delta 100 then a note of delta 20; a system-exclusive message of 7 data bytes.
  auto stream = Open(Smf(0, 96, {Track("00 C005 | 64 FF0103414243 | 14 903C64 | 00 F007 7E7F09010203F7 |"
                                       "00 FF510307A120 | 10 803C00 | 00 FF2F00")}));
  ASSERT_TRUE(stream->IsReady());
  const MIDIHDR& header = stream->Header(0);
  // The text event is dropped, but its delta is kept: the note-on gets 100 + 20 = 120. The eight
  // system-exclusive bytes, F0 through F7, follow a long-message word carrying their length. The
  // end of track carries MEVT_F_CALLBACK, so the stream hears when it is reached.
  EXPECT_EQ(Words(header), (std::vector<DWORD>{
                               0, 0, 0x05C0,                                    //
                               120, 0, kOn,                                     //
                               0, 0, 0x80000008, 0x097F7EF0, 0xF7030201,        // 12 + 8 bytes
                               0, 0, 0x01000000 | 0x07A120,                     // tempo
                               0x10, 0, kOff,                                   //
                               0, 0, 0x40002FFF,                                // end of track, reported
                           }));
  // Opening prepares and queues the first buffer but doesn't start playing. Header(1) stays unused
  // because the whole song fits in the first buffer.
  EXPECT_EQ(header.dwFlags.load(), MHDR_PREPARED | MHDR_INQUEUE);
  EXPECT_EQ(stream->ReadPosition(), stream->Image().size()) << "the whole song is in the first buffer";
  EXPECT_EQ(stream->State(), MIDISTREAM_STOPPED);
  EXPECT_EQ(stream->Header(1).dwFlags.load(), 0u);
}

TEST_F(MidiStreamTest, OnlyTheConvertersFormsAreTempoAndEndOfTrack) {
  // FF 2F with a length of 1 and a tempo with 4 data bytes are not in the converter's forms, so
  // neither becomes a stream event.
  auto stream = Open(Smf(0, 96, {Track("00 903C64 | 00 FF2F0100 | 00 FF510401020304 | 60 803C00 | 00 FF2F00")}));
  EXPECT_EQ(Words(stream->Header(0)), (std::vector<DWORD>{0, 0, kOn, 96, 0, kOff, 0, 0, 0x40002FFF}));
}

TEST_F(MidiStreamTest, ALoopStartsOverAfterTheEndOfTrack) {
  auto stream = Open(Smf(0, 96, {Track("00 903C64 | 60 803C00 | 00 FF2F00")}));
  stream->Start(1);
  EXPECT_EQ(stream->State(), MIDISTREAM_PLAYING);
  Render(*stream, 60000);
  // The end is reached at frame 24000; the song starts again with the next block.
  EXPECT_EQ(NoteTimes(kOn), (std::vector<DWORD>{0, 25000, 50000}));
  // The third pass's note-off would come at 74000, after the 60000 frames rendered.
  EXPECT_EQ(NoteTimes(kOff), (std::vector<DWORD>{24000, 49000}));
  EXPECT_EQ(stream->State(), MIDISTREAM_PLAYING);
}

TEST_F(MidiStreamTest, WithoutLoopTheSongStopsReadyAtItsStart) {
  auto stream = Open(Smf(0, 96, {Track("00 903C64 | 60 803C00 | 00 FF2F00")}));
  stream->Start(0);
  Render(*stream, 60000);
  EXPECT_EQ(NoteTimes(kOn), (std::vector<DWORD>{0}));
  EXPECT_EQ(stream->State(), MIDISTREAM_STOPPED);
  // The read position stays at the end because the whole song was read into the first buffer.
  EXPECT_EQ(stream->ReadPosition(), stream->Image().size());
  EXPECT_EQ(stream->Header(1).dwFlags.load(), MHDR_PREPARED | MHDR_INQUEUE) << "the start is queued again";
  const std::size_t played = m_synth->m_vShort.size();
  stream->Start(0);
  Render(*stream, 2000);
  EXPECT_EQ(m_synth->m_vShort.size(), played + 1);
  // The restart begins at frame 60000, where rendering had stopped, and the note-on arrives at the
  // first frame of the next block.
  EXPECT_EQ(m_synth->m_vShort.back(), (MESSAGE{60000, kOn}));
}

TEST_F(MidiStreamTest, PauseAndResumeWithoutQueueingAnotherBuffer) {
  auto stream = Open(Smf(0, 96, {Track("00 903C64 | 60 803C00 | 00 FF2F00")}));
  stream->Start(0);
  // Pauses at frame 10000, 2500 frames before the note-off's 24000 is due... see next: the pause
  // lasts 30000 frames, until frame 40000.
  Render(*stream, 10000);
  const DWORD readPos = stream->ReadPosition();
  stream->Stop(1);
  EXPECT_EQ(stream->State(), MIDISTREAM_PAUSED);
  Render(*stream, 30000);
  stream->Stop(1);  // pausing again changes nothing
  stream->Start(0);
  // Resuming doesn't read the file again; the read position is unchanged.
  EXPECT_EQ(stream->ReadPosition(), readPos);
  Render(*stream, 20000);
  // The note-off is due 24000 frames after the start and is delayed by the 30000 paused frames:
  // 24000 + 30000 = 54000.
  EXPECT_EQ(NoteTimes(kOff), (std::vector<DWORD>{54000}));
}

TEST_F(MidiStreamTest, StopRewindsToTheStart) {
  auto stream = Open(Smf(0, 96, {Track("00 903C64 | 60 803C00 | 00 FF2F00")}));
  stream->Start(1);
  Render(*stream, 10000);
  // Stops at frame 10000; the stream then sits idle for 5000 frames.
  stream->Stop(0);
  EXPECT_EQ(stream->State(), MIDISTREAM_STOPPED);
  Render(*stream, 5000);
  stream->Start(1);
  Render(*stream, 30000);
  // After the stop, playback starts again from the top at 15000, the note-off follows at 15000 +
  // 24000 = 39000, and the loop restarts at the next block, 40000. The note-off from before the
  // stop (due at 24000) never comes.
  EXPECT_EQ(NoteTimes(kOn), (std::vector<DWORD>{0, 15000, 40000}));
  EXPECT_EQ(NoteTimes(kOff), (std::vector<DWORD>{39000}));
  EXPECT_GE(m_synth->m_nNotesOff, 1);
}

TEST_F(MidiStreamTest, ASongOfManyBuffersPlaysOnTimeAndLoopsWithoutStalling) {
  // 4500 notes a tick apart at a tempo of 100000 us (50 frames a tick): three buffers a pass.
  std::string track = "00 FF5103 0186A0 |";
  // Alternates a note-on carrying its status with a running-status note-off, each one tick after
  // the last.
  for (int i = 0; i < 4500; ++i) track += i % 2 ? "01 3C00 |" : "01 903C64 |";
  track += "01 FF2F00";
  auto stream = Open(Smf(0, 96, {Track(track)}));
  stream->Start(1);
  // Renders two passes of 226000 frames each.
  Render(*stream, 2 * 226000);
  const std::vector<DWORD> ons = NoteTimes(kOn);
  ASSERT_GE(ons.size(), 2 * 2250u);
  // The k-th note-on falls at tick 2k + 1, that is at frame (2k + 1) x 50, so no refill between
  // buffers costs any time.
  for (std::size_t k = 0; k < 2250; ++k) ASSERT_EQ(ons[k], (2 * k + 1) * 50) << k;
  // The second pass starts with the block after the end at tick 4501 (frame 225050).
  for (std::size_t k = 0; k < 2250; ++k) ASSERT_EQ(ons[2250 + k], 226000 + (2 * k + 1) * 50) << k;
}

TEST_F(MidiStreamTest, AnEventBiggerThanABufferIsDroppedAndItsTimeKept) {
  // 81EA30 is the variable-length quantity 30000: 29999 data bytes plus F7.
  std::string track = "00 903C64 | 0A F0 81EA30 ";
  for (int i = 0; i < 29999; ++i) track += "01";
  track += "F7 | 05 803C00 | 00 FF2F00";
  auto stream = Open(Smf(0, 96, {Track(track)}));
  // The first buffer holds only the note-on, now flagged with MEVT_F_CALLBACK, and the oversize
  // message is never sent.
  EXPECT_EQ(Words(stream->Header(0)), (std::vector<DWORD>{0, 0, MEVT_F_CALLBACK | kOn}));
  stream->Start(0);
  Render(*stream, 10000);
  // The dropped message's delta of 10 still counts, so the note-off lands at tick 10 + 5 = 15,
  // that is 15 x 250 = 3750.
  EXPECT_EQ(NoteTimes(kOff), (std::vector<DWORD>{3750}));
  EXPECT_TRUE(m_synth->m_vLong.empty());
  EXPECT_EQ(stream->State(), MIDISTREAM_STOPPED) << "the end was reached";
}

TEST_F(MidiStreamTest, AStreamThatCannotOpenFailsThePlayer) {
  HMIDISTRM other = nullptr;
  UINT device = MIDI_MAPPER;
  // This open keeps the device busy, so the player's own open fails.
  ASSERT_EQ(midiStreamOpen(&other, &device, 1, nullptr), MMSYSERR_NOERROR);
  auto stream = Open(Smf(0, 96, {Track("00 903C64 | 00 FF2F00")}));
  EXPECT_TRUE(stream->HasImage());
  EXPECT_FALSE(stream->IsReady());
  stream->Start(1);
  stream->Stop(0);
  EXPECT_EQ(stream->State(), MIDISTREAM_STOPPED);
  // The report line holds the game path, Open, and the system's error text for the failed open.
  EXPECT_EQ(ReadText(m_dir / "Report_Game.txt"),
            "Midi " + m_dir.Game("m.mid") + " Open The device is already in use.\r\n");
  EXPECT_EQ(midiStreamClose(other), MMSYSERR_NOERROR);
}

// Without a sound output the player plays nowhere, and says nothing: the missing output has
// been said once at start-up.
TEST_F(MidiStreamTest, WithoutASoundOutputThePlayerPlaysSilently) {
  // With the fixture's mixer released and cNoAudioDevice in place, there is no sound output.
  m_mixer.reset();
  const audio_fixture::cNoAudioDevice none;
  for (int i = 0; i < 3; ++i) {
    auto stream = Open(Smf(0, 96, {Track("00 903C64 | 60 803C00 | 00 FF2F00")}));
    ASSERT_TRUE(stream->IsReady());
    stream->Start(1);
    EXPECT_EQ(stream->State(), MIDISTREAM_PLAYING);
    stream->Stop(1);
    EXPECT_EQ(stream->State(), MIDISTREAM_PAUSED);
    stream->Stop(0);
    EXPECT_EQ(stream->State(), MIDISTREAM_STOPPED);
  }
  // Three players in a row add no report line.
  EXPECT_EQ(ReadText(m_dir / "Report_Game.txt"), "");
  EXPECT_TRUE(m_synth->m_vShort.empty());
}

TEST_F(MidiStreamTest, ARefusedFileGivesNoPlayer) {
  // Three bytes can't be a MIDI file, so there is no image and Start leaves the stream stopped.
  auto stream = Open(Hex("00 01 02"));
  EXPECT_FALSE(stream->HasImage());
  EXPECT_FALSE(stream->IsReady());
  stream->Start(1);
  EXPECT_EQ(stream->State(), MIDISTREAM_STOPPED);
}

}  // namespace
