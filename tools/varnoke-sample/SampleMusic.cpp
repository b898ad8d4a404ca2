// The sample project's music: the title jingle, the stage and world-map tunes as standard MIDI
// files composed in code, and a looping stage tune rendered in code and encoded as Ogg Vorbis.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SampleAudio.h"
#include "SampleManifest.h"
#include "platform/OggEncoder.h"

namespace {

// Ticks a quarter note, written into the header as its single low byte; an eighth is then 48 ticks
// and a 4/4 bar 384.
constexpr int kDivision = 96;  // ticks a quarter note
constexpr int kEighth = kDivision / 2;
constexpr int kBar = 4 * kDivision;
// Zero-based channel 9 is the General MIDI percussion channel, so Smf gives its part no program
// change and its keys pick drums.
constexpr int kDrumChannel = 9;

// A note by its key; key 0 is a rest. Lengths in eighth notes.
struct NOTE {
  int nKey;
  int nEighths;
};

// A note placed in absolute ticks; Smf turns it into a note-on at nTick and a note-off at nTick +
// nLength.
struct TIMEDNOTE {
  int nTick;
  int nLength;
  int nKey;
  int nVelocity;
};

// One part of a song: a channel, its instrument and its notes.
struct PART {
  int nChannel;
  int nProgram;
  std::vector<TIMEDNOTE> vNotes;
};

// Lays the notes end to end from startTick, each sounding 6 ticks short of its length so repeated
// keys re-strike; a rest only advances the tick. Example: {67, 1} then {72, 1} from 0 give key 67
// at tick 0 for 42 ticks and key 72 at tick 48.
std::vector<TIMEDNOTE> Sequence(const std::vector<NOTE>& notes, int velocity, int startTick = 0) {
  std::vector<TIMEDNOTE> timed;
  int tick = startTick;
  for (const NOTE& note : notes) {
    const int length = note.nEighths * kEighth;
    if (note.nKey != 0) timed.push_back({tick, length - 6, note.nKey, velocity});
    tick += length;
  }
  return timed;
}

// A root note on every eighth, one chord root a bar.
std::vector<TIMEDNOTE> Bass(const std::vector<int>& roots) {
  // Each bar has eight 40-tick notes; the fourth and eighth jump an octave. Example: root 48 in
  // bar 0 gives keys 48, 48, 48, 60, 48, 48, 48, 60 at ticks 0 to 336.
  std::vector<TIMEDNOTE> notes;
  for (std::size_t bar = 0; bar < roots.size(); ++bar)
    for (int i = 0; i < 8; ++i)
      notes.push_back({static_cast<int>(bar) * kBar + i * kEighth, kEighth - 8, roots[bar] + (i % 4 == 3 ? 12 : 0), 90});
  return notes;
}

// Kick on beats 1 and 3, snare on 2 and 4, closed hi-hat on every eighth.
std::vector<TIMEDNOTE> Drums(int bars) {
  std::vector<TIMEDNOTE> notes;
  for (int bar = 0; bar < bars; ++bar) {
    for (int i = 0; i < 8; ++i) {
      const int tick = bar * kBar + i * kEighth;
      // Keys 42, 36 and 38 are the General MIDI closed hi-hat, bass drum and snare; even eighths
      // (on the beat) get the louder hi-hat, 70 against 50.
      notes.push_back({tick, 20, 42, i % 2 ? 50 : 70});
      if (i == 0 || i == 4) notes.push_back({tick, 20, 36, 110});
      if (i == 2 || i == 6) notes.push_back({tick, 20, 38, 100});
    }
  }
  return notes;
}

// The chord tones of a bar climbing and falling in eighths.
std::vector<TIMEDNOTE> Arpeggio(const std::vector<int>& roots, const std::vector<bool>& minor, int velocity) {
  std::vector<TIMEDNOTE> notes;
  for (std::size_t bar = 0; bar < roots.size(); ++bar) {
    // minor must hold at least as many entries as roots. Example: major root 72 climbs 72, 76, 79,
    // 84, 91 and falls 84, 79, 76.
    const int third = minor[bar] ? 3 : 4;
    const int shape[8] = {0, third, 7, 12, 7 + 12, 12, 7, third};
    for (int i = 0; i < 8; ++i)
      notes.push_back({static_cast<int>(bar) * kBar + i * kEighth, kEighth - 6, roots[bar] + shape[i], velocity});
  }
  return notes;
}

// Writes a MIDI variable-length quantity: 7 bits a byte, most significant first, 0x80 set on every
// byte but the last. Example: 200 = 1 * 128 + 72 gives 0x81 0x48.
void PutVlq(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t bytes[4];
  int count = 0;
  do {
    bytes[count++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0 && count < 4);
  for (int i = count - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(bytes[i] | (i > 0 ? 0x80 : 0)));
}

// A chunk is its four-character id, the data size as a big-endian 32-bit number, then the data.
void PutChunk(std::vector<std::uint8_t>& file, const char* id, const std::vector<std::uint8_t>& data) {
  file.insert(file.end(), id, id + 4);
  for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<std::uint8_t>(data.size() >> shift));
  file.insert(file.end(), data.begin(), data.end());
}

struct EVENT {
  int nTick;
  int nOrder;  // note-offs before note-ons at the same tick
  std::vector<std::uint8_t> vBytes;
};

// The stable sort keeps same-tick, same-order events in insertion order, so a program change stays
// before the volume controller; times are then written as deltas from the previous event, and the
// end-of-track meta event sits at endTick so every track lasts the whole song.
std::vector<std::uint8_t> TrackData(std::vector<EVENT> events, int endTick) {
  std::stable_sort(events.begin(), events.end(), [](const EVENT& a, const EVENT& b) {
    return a.nTick != b.nTick ? a.nTick < b.nTick : a.nOrder < b.nOrder;
  });
  std::vector<std::uint8_t> data;
  int tick = 0;
  for (const EVENT& event : events) {
    PutVlq(data, static_cast<std::uint32_t>(event.nTick - tick));
    data.insert(data.end(), event.vBytes.begin(), event.vBytes.end());
    tick = event.nTick;
  }
  PutVlq(data, static_cast<std::uint32_t>(endTick - tick));
  data.insert(data.end(), {0xFF, 0x2F, 0x00});
  return data;
}

// A format-1 file: a tempo track, then one track a part; every track ends at the song's end.
std::vector<std::uint8_t> Smf(int beatsPerMinute, int bars, const std::vector<PART>& parts) {
  // The tempo is microseconds a quarter note: 60000000 / 132 = 454545 for the title song.
  const int endTick = bars * kBar;
  const auto tempo = static_cast<std::uint32_t>(60000000 / beatsPerMinute);
  // Meta events 0x58 (time signature 4/4, denominator written as the power 2, 24 clocks a click, 8
  // thirty-seconds a quarter) and 0x51 (tempo in three big-endian bytes).
  std::vector<EVENT> tempoTrack = {
      {0, 0, {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08}},
      {0, 0, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(tempo >> 16), static_cast<std::uint8_t>(tempo >> 8),
              static_cast<std::uint8_t>(tempo)}},
  };
  std::vector<std::uint8_t> file;
  // Header data: format 1, the track count (the parts plus the tempo track, so at most 255) and
  // the division.
  PutChunk(file, "MThd",
           {0, 1, 0, static_cast<std::uint8_t>(parts.size() + 1), 0, static_cast<std::uint8_t>(kDivision)});
  PutChunk(file, "MTrk", TrackData(tempoTrack, endTick));
  for (const PART& part : parts) {
    const auto channel = static_cast<std::uint8_t>(part.nChannel);
    std::vector<EVENT> events;
    if (part.nChannel != kDrumChannel) events.push_back({0, 0, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(part.nProgram)}});
    // Controller 7 sets channel volume to 100.
    events.push_back({0, 0, {static_cast<std::uint8_t>(0xB0 | channel), 7, 100}});
    for (const TIMEDNOTE& note : part.vNotes) {
      const auto key = static_cast<std::uint8_t>(note.nKey);
      // Note-ons get order 1 and note-offs order 0, so a note ending at the tick another starts is
      // released first.
      events.push_back({note.nTick, 1, {static_cast<std::uint8_t>(0x90 | channel), key, static_cast<std::uint8_t>(note.nVelocity)}});
      events.push_back({note.nTick + note.nLength, 0, {static_cast<std::uint8_t>(0x80 | channel), key, 0}});
    }
    PutChunk(file, "MTrk", TrackData(std::move(events), endTick));
  }
  return file;
}

// Reports its own failure on standard error, from the stream state after the write.
bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::fprintf(stderr, "varnoke-sample: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

// A fanfare for the title screen.
std::vector<std::uint8_t> TitleSong() {
  const std::vector<NOTE> melody = {
      {67, 1}, {72, 1}, {76, 1}, {79, 1}, {84, 2}, {79, 2},  //
      {81, 2}, {77, 2}, {84, 4},                             //
      {83, 2}, {79, 2}, {86, 2}, {83, 2},                    //
      {84, 6}, {0, 2},                                       //
      {88, 2}, {86, 2}, {84, 2}, {81, 2},                    //
      {77, 2}, {81, 2}, {84, 4},                             //
      {86, 2}, {83, 2}, {79, 2}, {83, 2},                    //
      {84, 8},
  };
  // One root a bar; the eight roots match the 8 bars passed to Smf and to Drums.
  const std::vector<int> roots = {48, 41, 43, 48, 45, 41, 43, 48};
  return Smf(132, 8, {{0, 56, Sequence(melody, 110)}, {1, 33, Bass(roots)}, {kDrumChannel, 0, Drums(8)}});
}

// A lively loop for the first stage.
std::vector<std::uint8_t> StageSong() {
  // Sixteen bars in which the lead, 64 eighths long, starts at bar 8, so the first half is
  // accompaniment alone; the arpeggio plays the roots two octaves up.
  const std::vector<int> roots = {48, 45, 41, 43, 48, 45, 41, 43, 41, 43, 48, 45, 41, 43, 48, 48};
  const std::vector<bool> minor = {false, true, false, false, false, true, false, false,
                                   false, false, false, true,  false, false, false, false};
  std::vector<int> high;
  for (int root : roots) high.push_back(root + 24);
  const std::vector<NOTE> lead = {
      {76, 2}, {79, 2}, {84, 3}, {83, 1}, {81, 2}, {79, 2}, {76, 4},  //
      {77, 2}, {81, 2}, {79, 2}, {77, 2}, {76, 2}, {74, 2}, {79, 4},  //
      {76, 2}, {79, 2}, {84, 3}, {86, 1}, {88, 2}, {86, 2}, {84, 4},  //
      {81, 2}, {77, 2}, {79, 2}, {83, 2}, {84, 8},                    //
  };
  return Smf(150, 16,
             {{0, 80, Sequence(lead, 100, 8 * kBar)}, {1, 38, Bass(roots)}, {2, 81, Arpeggio(high, minor, 60)},
              {kDrumChannel, 0, Drums(16)}});
}

// A calm walk over the world map.
std::vector<std::uint8_t> WorldMapSong() {
  const std::vector<int> roots = {53, 48, 50, 46, 53, 48, 46, 48};
  const std::vector<bool> minor = {false, false, true, false, false, false, false, false};
  const std::vector<NOTE> flute = {
      {77, 4}, {76, 2}, {74, 2}, {72, 8},   //
      {74, 4}, {77, 4}, {81, 6}, {79, 2},   //
      {77, 4}, {74, 4}, {72, 8},
  };
  // The flute runs 48 eighths, six bars, from bar 2 to the song's end at bar 8.
  return Smf(96, 8, {{0, 73, Sequence(flute, 90, 2 * kBar)}, {1, 48, Arpeggio(roots, minor, 55)}, {2, 32, Bass({41, 36, 38, 34, 41, 36, 34, 36})}});
}

// Equal temperament with key 69 at 440 Hz: key 81 gives 880 Hz, key 57 gives 220 Hz.
double KeyFrequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// A square-wave lead over a triangle bass, rendered in code: eight bars that loop. Every
// lead note sounds (no rests).
std::vector<float> StageLoop(int rate) {
  // Integer division: 60000 / 140 = 428, halved to 214 ms an eighth; lead and bass both run 64
  // eighths.
  const int eighthMillis = 60000 / 140 / 2;
  const std::vector<NOTE> lead = {
      {69, 2}, {72, 2}, {76, 2}, {72, 2}, {77, 2}, {76, 2}, {72, 4},  //
      {67, 2}, {71, 2}, {74, 2}, {71, 2}, {72, 2}, {74, 2}, {76, 4},  //
      {69, 2}, {72, 2}, {76, 2}, {81, 2}, {79, 2}, {77, 2}, {76, 4},  //
      {74, 2}, {72, 2}, {71, 2}, {74, 2}, {69, 8},
  };
  const int bassRoots[8] = {45, 41, 48, 43, 45, 41, 43, 45};
  std::vector<TONESEGMENT> leadTones;
  for (const NOTE& note : lead) {
    const double freq = KeyFrequency(note.nKey);
    leadTones.push_back({TONE_SQUARE, freq, freq, note.nEighths * eighthMillis});
  }
  std::vector<TONESEGMENT> bassTones;
  for (int root : bassRoots)
    for (int i = 0; i < 8; ++i) bassTones.push_back({TONE_TRIANGLE, KeyFrequency(root), KeyFrequency(root), eighthMillis});
  std::vector<float> mix = SynthesizeTones(leadTones, rate);
  const std::vector<float> bass = SynthesizeTones(bassTones, rate);
  // The shorter buffer is padded with silence; the loop below weights only up to the bass's
  // length, and the two weights sum to 1.
  mix.resize(std::max(mix.size(), bass.size()), 0.0f);
  for (std::size_t i = 0; i < bass.size(); ++i) mix[i] = 0.45f * mix[i] + 0.55f * bass[i];
  return mix;
}

// The title song is written under its default name first; each music entry is then chosen by its
// name's ending, so any other .mid gets the stage song, .ogg the rendered loop as mono at 22050
// Hz, and an unknown ending fails the step, which stops at the first failure.
bool WriteMusic(const SAMPLECONTEXT& context) {
  constexpr int kOggRate = 22050;
  const std::vector<std::uint8_t> title = TitleSong();
  if (!WriteBytes(SampleDiskPath(context, sample::kTitleMusic), title)) return false;
  for (const char* path : sample::kMusic) {
    const std::string name = path;
    bool ok = true;
    if (name.ends_with("Title.mid")) {
      ok = WriteBytes(SampleDiskPath(context, path), title);
    } else if (name.ends_with("WorldMap.mid")) {
      ok = WriteBytes(SampleDiskPath(context, path), WorldMapSong());
    } else if (name.ends_with(".mid")) {
      ok = WriteBytes(SampleDiskPath(context, path), StageSong());
    } else if (name.ends_with(".ogg")) {
      ok = WriteOggVorbis(SampleDiskPath(context, path), StageLoop(kOggRate), 1, kOggRate, 0.3f);
      if (!ok) std::fprintf(stderr, "varnoke-sample: cannot write %s\n", path);
    } else {
      std::fprintf(stderr, "varnoke-sample: no music is made for %s\n", path);
      ok = false;
    }
    if (!ok) return false;
  }
  return true;
}

// Registers the step when the program's statics are initialized; the bool exists only so the call
// runs.
const bool sampleMusicRegistered = RegisterSampleStep({41, "music", WriteMusic});

}  // namespace
