#pragma once
// The synthesiser that MIDI streams play through. By default one FluidSynth instance serves
// the whole run (loading a sound font is slow): the sound font named by VARNOKE_SOUNDFONT,
// else Debian's General MIDI font TimGM6mb.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/WinTypes.h"

class cMidiSynth {
 public:
  virtual ~cMidiSynth() = default;
  // A channel message: status | data1 << 8 | data2 << 16.
  virtual void ShortMessage(DWORD message) = 0;
  // A system-exclusive message from F0 to F7.
  virtual void LongMessage(const std::uint8_t* data, std::size_t size) = 0;
  virtual void AllNotesOff() = 0;
  // Adds frames of interleaved stereo to out.
  virtual void Render(float* out, int frames, int rate) = 0;
};

// The synthesiser for a mix at that rate; null when none can be made (no sound font).
std::shared_ptr<cMidiSynth> MidiStreamSynth(int rate);
// Puts another synthesiser in place of FluidSynth (tests); null goes back to it.
void UseMidiSynth(std::shared_ptr<cMidiSynth> synth);
