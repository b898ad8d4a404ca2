/*
 * Tests a MIDI stream device that plays stream buffers through a recording synthesiser driven by
 * the offline audio mixer. Each render advances the device clock by whole frames. Events are timed
 * by their tick deltas, the time division and tempo events, and the synth records each message
 * with the frame it landed on. Stream state is covered through restart, pause, stop and reset,
 * along with the MOM_POSITIONCB and MOM_DONE callbacks and their header offsets. Refused calls are
 * tested with their error codes, as are a system with no sound output and a real FluidSynth
 * render.
 */
#include "platform/MidiStreamDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "AudioFixture.h"
#include "RecordingSynth.h"
#include "platform/AudioOutput.h"

namespace {

using MESSAGE = cRecordingSynth::MESSAGE;

// One callback as seen: the offset is copied when the callback runs, because the header's dwOffset
// may change afterwards.
struct REPORT {
  UINT message;
  MIDIHDR* header;
  DWORD offset;
  bool operator==(const REPORT&) const = default;
};

// A stream buffer holding the given words.
struct BUFFER {
  // Each word takes 4 bytes. dwBytesRecorded is set to the full length, so every word is read as
  // stream events.
  explicit BUFFER(const std::vector<DWORD>& words) : bytes(words.size() * 4) {
    std::memcpy(bytes.data(), words.data(), bytes.size());
    header.lpData = bytes.data();
    header.dwBufferLength = static_cast<DWORD>(bytes.size());
    header.dwBytesRecorded = header.dwBufferLength;
  }
  std::vector<char> bytes;
  MIDIHDR header;
};

class MidiStreamDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_mixer = AcquireAudioOutput();
    m_synth = std::make_shared<cRecordingSynth>();
    // The recording synth is installed before the stream opens, so the stream renders through it.
    UseMidiSynth(m_synth);
    UINT device = MIDI_MAPPER;
    ASSERT_EQ(midiStreamOpen(&m_stream, &device, 1,
                             [this](UINT message, MIDIHDR* header) {
                               // Callbacks are appended in arrival order and compared as whole
                               // lists by the tests.
                               m_reports.push_back({message, header, header->dwOffset});
                             }),
              MMSYSERR_NOERROR);
    // Uses 96 ticks a quarter note, which the timing examples below rely on.
    SetTimeDiv(96);
  }
  void TearDown() override {
    // The reset returns any queued buffers first, because a close with buffers still queued is
    // refused.
    midiOutReset(m_stream);
    EXPECT_EQ(midiStreamClose(m_stream), MMSYSERR_NOERROR);
    UseMidiSynth(nullptr);
  }
  void SetTimeDiv(DWORD division) {
    MIDIPROPTIMEDIV timeDiv{sizeof timeDiv, division};
    ASSERT_EQ(midiStreamProperty(m_stream, reinterpret_cast<BYTE*>(&timeDiv), MIDIPROP_SET | MIDIPROP_TIMEDIV),
              MMSYSERR_NOERROR);
  }
  void Queue(BUFFER& buffer) {
    ASSERT_EQ(midiOutPrepareHeader(m_stream, &buffer.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(midiStreamOut(m_stream, &buffer.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
  }
  // Renders in blocks of an odd size, so that events fall inside blocks.
  void Render(int frames) {
    // The scratch buffer holds 777 stereo frames. Only timing matters here, so the samples are
    // discarded.
    std::vector<float> out(2 * 777);
    while (frames > 0) {
      const int block = frames < 777 ? frames : 777;
      m_mixer->Render(out.data(), block);
      frames -= block;
    }
  }

  audio_fixture::cOfflineAudio m_offline{48000};
  std::shared_ptr<cAudioMixer> m_mixer;
  std::shared_ptr<cRecordingSynth> m_synth;
  HMIDISTRM m_stream = nullptr;
  std::vector<REPORT> m_reports;
};

// Packed short messages, compared as they are against what the synth recorded.
constexpr DWORD kNoteOn = 0x00643C90;
constexpr DWORD kNoteOff = 0x00003C80;
constexpr DWORD kNoteOn2 = 0x00643E90;

TEST_F(MidiStreamDeviceTest, EventsPlayAtTheirTicksAndTempo) {
  // 96 ticks a quarter note at 500000 us: 250 frames a tick at 48000 Hz; then twice as fast.
  BUFFER buffer({0, 0, kNoteOn,                                       //
                 96, 0, kNoteOff,                                     //
                 0, 0, static_cast<DWORD>(MEVT_TEMPO) << 24 | 250000,  //
                 96, 0, MEVT_F_CALLBACK | kNoteOn2});
  Queue(buffer);
  Render(5000);
  EXPECT_TRUE(m_synth->m_vShort.empty()) << "a new stream is paused";
  ASSERT_EQ(midiStreamRestart(m_stream), MMSYSERR_NOERROR);
  Render(40000);
  // The first 5000 frames passed while the stream was paused, so the note on lands at 5000. The
  // note off comes 96 × 250 = 24000 frames later, at 29000. After the tempo event a tick lasts 125
  // frames, so the next note on comes 12000 frames after that, at 41000.
  EXPECT_EQ(m_synth->m_vShort, (std::vector<MESSAGE>{{5000, kNoteOn}, {29000, kNoteOff}, {41000, kNoteOn2}}));
  // Each short event takes 12 bytes, so the fourth event starts at byte 36. The position callback
  // comes first, then the buffer's MOM_DONE.
  EXPECT_EQ(m_reports, (std::vector<REPORT>{{MOM_POSITIONCB, &buffer.header, 36}, {MOM_DONE, &buffer.header, 36}}));
  EXPECT_EQ(buffer.header.dwFlags.load(), MHDR_PREPARED | MHDR_DONE);
  EXPECT_EQ(m_synth->m_nRate, 48000);
}

TEST_F(MidiStreamDeviceTest, BuffersPlayInOrderAndALateBufferWaits) {
  BUFFER first({10, 0, kNoteOn});
  BUFFER second({10, 0, kNoteOff});
  Queue(first);
  midiStreamRestart(m_stream);
  Render(10000);
  // The single buffer is done, and no second buffer is queued yet.
  ASSERT_EQ(m_reports.size(), 1u);
  EXPECT_EQ(m_reports[0].message, MOM_DONE);
  Queue(second);  // late: its delta counts from when it comes
  Render(5000);
  // A delta of 10 ticks is 2500 frames. The second buffer arrives at frame 10000, so its note off
  // plays at 12500.
  EXPECT_EQ(m_synth->m_vShort, (std::vector<MESSAGE>{{2500, kNoteOn}, {12500, kNoteOff}}));
}

TEST_F(MidiStreamDeviceTest, PauseFreezesTheClock) {
  BUFFER buffer({0, 0, kNoteOn, 96, 0, kNoteOff});
  Queue(buffer);
  midiStreamRestart(m_stream);
  Render(10000);
  ASSERT_EQ(midiStreamPause(m_stream), MMSYSERR_NOERROR);
  // Pausing silences the sounding note, which counts as one notes-off call.
  EXPECT_EQ(m_synth->m_nNotesOff, 1);
  Render(50000);
  midiStreamRestart(m_stream);
  Render(20000);
  // 10000 frames play, 50000 are paused, and the remaining 14000 of the 24000 follow, so the note
  // off lands at frame 74000.
  EXPECT_EQ(m_synth->m_vShort, (std::vector<MESSAGE>{{0, kNoteOn}, {74000, kNoteOff}}));
}

TEST_F(MidiStreamDeviceTest, StopHandsBuffersBackAndStartsOverAtTheFirstTempo) {
  // At this tempo a tick lasts 500 frames, so the note off waits 500000 frames and is still queued
  // when the stream is stopped.
  BUFFER first({0, 0, static_cast<DWORD>(MEVT_TEMPO) << 24 | 1000000, 0, 0, kNoteOn, 1000, 0, kNoteOff});
  BUFFER second({0, 0, kNoteOn2});
  Queue(first);
  Queue(second);
  midiStreamRestart(m_stream);
  Render(1000);
  EXPECT_EQ(midiStreamClose(m_stream), MIDIERR_STILLPLAYING);
  EXPECT_EQ(midiOutUnprepareHeader(m_stream, &first.header, sizeof(MIDIHDR)), MIDIERR_STILLPLAYING);
  // Stopping returns both buffers with MOM_DONE and offset 0, and silences the note.
  ASSERT_EQ(midiStreamStop(m_stream), MMSYSERR_NOERROR);
  EXPECT_EQ(m_synth->m_nNotesOff, 1);
  EXPECT_EQ(m_reports, (std::vector<REPORT>{{MOM_DONE, &first.header, 0}, {MOM_DONE, &second.header, 0}}));
  EXPECT_EQ(first.header.dwFlags.load(), MHDR_PREPARED | MHDR_DONE);
  EXPECT_EQ(second.header.dwFlags.load(), MHDR_PREPARED | MHDR_DONE);
  Render(1000);
  // Again from the start: stopped until restarted, and at the starting tempo.
  BUFFER again({96, 0, kNoteOff});
  Queue(again);
  Render(1000);
  midiStreamRestart(m_stream);
  Render(30000);
  // The stream restarts at frame 3000 at the default 250 frames a tick, not at the tempo the first
  // buffer set, so 96 ticks end at 27000.
  EXPECT_EQ(m_synth->m_vShort, (std::vector<MESSAGE>{{0, kNoteOn}, {3000 + 24000, kNoteOff}}));
}

TEST_F(MidiStreamDeviceTest, LongMessagesAndEventsTheSynthNeverSees) {
  // The 6-byte long event is padded to two words, making 20 bytes. The two short events after it
  // take 12 bytes each, so the callback event starts at byte 44.
  BUFFER buffer({0, 0, MEVT_F_LONG | 6, 0x097F7EF0, 0x0000F701,       // F0 7E 7F 09 01 F7, padded
                 0, 0, 0x00002FFF,                                    // FF 2F 00: not a channel message
                 0, 0, static_cast<DWORD>(MEVT_NOP) << 24 | 0x123,     //
                 0, 0, MEVT_F_CALLBACK | MEVT_F_LONG | 2, 0x0000F7F0,  // reported too
                 0, 0, kNoteOn});
  Queue(buffer);
  midiStreamRestart(m_stream);
  Render(10);
  // Only the two long messages reach the synth. The FF 2F event and the NOP event do not.
  ASSERT_EQ(m_synth->m_vLong.size(), 2u);
  EXPECT_EQ(m_synth->m_vLong[0], (std::vector<std::uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
  EXPECT_EQ(m_synth->m_vShort, (std::vector<MESSAGE>{{0, kNoteOn}}));
  ASSERT_EQ(m_reports.size(), 2u);
  EXPECT_EQ(m_reports[0], (REPORT{MOM_POSITIONCB, &buffer.header, 44}));
}

TEST_F(MidiStreamDeviceTest, SmpteTimeDivision) {
  // 25 frames of 40 ticks give 1000 ticks a second. 100 ticks are 0.1 s, which is 4800 frames at
  // 48000 Hz.
  SetTimeDiv(static_cast<DWORD>(static_cast<std::uint8_t>(-25)) << 8 | 40);  // 25 frames of 40 ticks a second
  BUFFER buffer({100, 0, kNoteOn});
  Queue(buffer);
  midiStreamRestart(m_stream);
  Render(6000);
  EXPECT_EQ(m_synth->m_vShort, (std::vector<MESSAGE>{{4800, kNoteOn}}));
}

TEST_F(MidiStreamDeviceTest, WrongUseIsRefused) {
  BUFFER buffer({0, 0, kNoteOn});
  // A header must be prepared before it is queued.
  EXPECT_EQ(midiStreamOut(m_stream, &buffer.header, sizeof(MIDIHDR)), MIDIERR_UNPREPARED);
  Queue(buffer);
  // A header already in the queue cannot be queued again.
  EXPECT_EQ(midiStreamOut(m_stream, &buffer.header, sizeof(MIDIHDR)), MIDIERR_STILLPLAYING);
  HMIDISTRM other = nullptr;
  UINT device = MIDI_MAPPER;
  // Only one stream may be open at a time.
  EXPECT_EQ(midiStreamOpen(&other, &device, 1, nullptr), MMSYSERR_ALLOCATED);
  const auto bogus = reinterpret_cast<HMIDISTRM>(&buffer);
  // Any pointer that is not an open stream is refused as a handle.
  EXPECT_EQ(midiStreamRestart(bogus), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(midiStreamOut(bogus, &buffer.header, sizeof(MIDIHDR)), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(midiStreamProperty(m_stream, nullptr, MIDIPROP_SET | MIDIPROP_TIMEDIV), MMSYSERR_INVALPARAM);
  MIDIHDR empty;
  EXPECT_EQ(midiOutPrepareHeader(m_stream, &empty, sizeof empty), MMSYSERR_INVALPARAM);
  char text[64];
  midiOutGetErrorTextA(MIDIERR_STILLPLAYING, text, sizeof text);
  EXPECT_STREQ(text, "Buffers are still queued.");
  midiOutReset(m_stream);  // the buffer goes out of scope
}

class MidiStreamDeviceNoOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { UseMidiSynth(m_synth); }
  void TearDown() override { UseMidiSynth(nullptr); }

  // Keeps the system without a sound device for the whole test.
  const audio_fixture::cNoAudioDevice m_none;
  std::shared_ptr<cRecordingSynth> m_synth = std::make_shared<cRecordingSynth>();
};

// Without a sound output the stream opens as usual but plays nowhere: its buffers wait, without
// reaching an event, until the stream is stopped, and no synthesiser is asked for.
TEST_F(MidiStreamDeviceNoOutputTest, TheStreamPlaysNowhere) {
  std::vector<UINT> reports;
  HMIDISTRM stream = nullptr;
  UINT device = MIDI_MAPPER;
  ASSERT_EQ(midiStreamOpen(&stream, &device, 1, [&](UINT message, MIDIHDR*) { reports.push_back(message); }),
            MMSYSERR_NOERROR);
  UINT other = 3;
  HMIDISTRM second = nullptr;
  // Only the MIDI mapper is accepted as a device id.
  EXPECT_EQ(midiStreamOpen(&second, &other, 1, nullptr), MMSYSERR_BADDEVICEID);
  BUFFER buffer({0, 0, MEVT_F_CALLBACK | kNoteOn});
  ASSERT_EQ(midiOutPrepareHeader(stream, &buffer.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
  ASSERT_EQ(midiStreamOut(stream, &buffer.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
  EXPECT_EQ(midiStreamRestart(stream), MMSYSERR_NOERROR);
  EXPECT_EQ(midiStreamPause(stream), MMSYSERR_NOERROR);
  // The buffer is still waiting, so the close is refused. No callback event has been reached.
  EXPECT_EQ(midiStreamClose(stream), MIDIERR_STILLPLAYING);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(midiOutReset(stream), MMSYSERR_NOERROR);
  // The reset hands the buffer back with MOM_DONE, the only report.
  EXPECT_EQ(reports, std::vector<UINT>{MOM_DONE});
  EXPECT_EQ(midiOutUnprepareHeader(stream, &buffer.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
  EXPECT_EQ(midiStreamClose(stream), MMSYSERR_NOERROR);
  EXPECT_TRUE(m_synth->m_vShort.empty());
  // The synth was never asked to play, so it recorded no messages and no notes-off call.
  EXPECT_EQ(m_synth->m_nNotesOff, 0);
}

TEST(MidiStreamDeviceOpenTest, FluidSynthSoundsTheNotes) {
  const audio_fixture::cOfflineAudio offline(44100);
  auto mixer = AcquireAudioOutput();
  HMIDISTRM stream = nullptr;
  UINT device = MIDI_MAPPER;
  ASSERT_EQ(midiStreamOpen(&stream, &device, 1, nullptr), MMSYSERR_NOERROR);
  // A program change comes first, then a note on and a note off 96 ticks later.
  BUFFER buffer({0, 0, 0x000000C0, 0, 0, kNoteOn, 96, 0, kNoteOff});
  midiOutPrepareHeader(stream, &buffer.header, sizeof(MIDIHDR));
  midiStreamOut(stream, &buffer.header, sizeof(MIDIHDR));
  midiStreamRestart(stream);
  std::vector<float> out(2 * 22050);
  // Renders half a second at 44100 Hz. That is enough for the note to sound above the 0.01 peak
  // checked below.
  mixer->Render(out.data(), 22050);
  float peak = 0;
  for (float sample : out) peak = std::max(peak, std::abs(sample));
  EXPECT_GT(peak, 0.01f);
  midiOutReset(stream);
  EXPECT_EQ(midiStreamClose(stream), MMSYSERR_NOERROR);
}

}  // namespace
