/*
 * Provides the MIDI synthesizer that music streams play through. A synthesizer installed with
 * UseMidiSynth is returned first. Otherwise a FluidSynth wrapper is made on first request with the
 * first sound font that loads, kept in a mutex-guarded slot and remade when another rate is asked
 * for. A failed creation is not tried again. The wrapper turns short and system-exclusive messages
 * into FluidSynth calls and adds its stereo output to the caller's buffer.
 */
#include <fluidsynth.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/MidiSynth.h"

namespace {

// Tried in this order, after the font named by VARNOKE_SOUNDFONT.
const char* const kDefaultSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"};

class cFluidSynth : public cMidiSynth {
 public:
  cFluidSynth(fluid_settings_t* settings, fluid_synth_t* synth, int rate)
      : m_settings(settings), m_synth(synth), m_nRate(rate) {}
  ~cFluidSynth() override {
    delete_fluid_synth(m_synth);
    delete_fluid_settings(m_settings);
  }

  int Rate() const { return m_nRate; }

  // Status is the low byte and the data bytes follow in 7-bit fields: 0x7F3C90 is a note-on on
  // channel 0, key 0x3C, velocity 0x7F. Pitch bend joins them into 14 bits, so data1 0 with data2
  // 0x40 gives the centre value 8192.
  void ShortMessage(DWORD message) override {
    const int status = message & 0xFF;
    const int channel = status & 0x0F;
    const int data1 = (message >> 8) & 0x7F;
    const int data2 = (message >> 16) & 0x7F;
    switch (status & 0xF0) {
      case 0x80: fluid_synth_noteoff(m_synth, channel, data1); break;
      case 0x90: fluid_synth_noteon(m_synth, channel, data1, data2); break;
      case 0xA0: fluid_synth_key_pressure(m_synth, channel, data1, data2); break;
      case 0xB0: fluid_synth_cc(m_synth, channel, data1, data2); break;
      case 0xC0: fluid_synth_program_change(m_synth, channel, data1); break;
      case 0xD0: fluid_synth_channel_pressure(m_synth, channel, data1); break;
      case 0xE0: fluid_synth_pitch_bend(m_synth, channel, data1 | (data2 << 7)); break;
      // System messages (0xF0 to 0xFF) have no short form here and are dropped.
      default: break;
    }
  }

  void LongMessage(const std::uint8_t* data, std::size_t size) override {
    // FluidSynth takes the message without its F0 and F7.
    if (size < 2 || data[0] != 0xF0) return;
    // For F0 7E 7F 09 01 F7, size 6 gives length 4, starting at 7E.
    std::size_t length = size - 1;
    if (data[size - 1] == 0xF7) --length;
    fluid_synth_sysex(m_synth, reinterpret_cast<const char*>(data + 1), static_cast<int>(length), nullptr, nullptr,
                      nullptr, 0);
  }

  void AllNotesOff() override { fluid_synth_all_notes_off(m_synth, -1); }

  void Render(float* out, int frames, int rate) override {
    m_vBuffer.assign(2 * static_cast<std::size_t>(frames), 0.0f);
    // Left samples go to even slots and right samples to odd ones. They are then added, so out
    // must hold 2 × frames floats, and whatever it already holds stays mixed in.
    fluid_synth_write_float(m_synth, frames, m_vBuffer.data(), 0, 2, m_vBuffer.data(), 1, 2);
    for (std::size_t i = 0; i < m_vBuffer.size(); ++i) out[i] += m_vBuffer[i];
  }

 private:
  fluid_settings_t* m_settings;
  fluid_synth_t* m_synth;
  int m_nRate;
  std::vector<float> m_vBuffer;
};

// The wrapper is made before any font is tried, so that when no font loads, its destruction frees
// both the synth and the settings.
std::shared_ptr<cFluidSynth> CreateFluidSynth(int rate) {
  // FluidSynth's notes and warnings would only clutter the terminal.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return nullptr;
  fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setnum(settings, "synth.gain", 0.8);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (!synth) {
    delete_fluid_settings(settings);
    return nullptr;
  }
  auto wrapper = std::make_shared<cFluidSynth>(settings, synth, rate);
  std::vector<std::filesystem::path> fonts;
  if (const char* configured = std::getenv("VARNOKE_SOUNDFONT"); configured && *configured) fonts.emplace_back(configured);
  for (const char* font : kDefaultSoundFonts) fonts.emplace_back(font);
  for (const auto& font : fonts) {
    std::error_code ec;
    // The error_code form keeps a missing or unreadable path from throwing. The final 1 has the
    // presets reassigned to the new font.
    if (std::filesystem::is_regular_file(font, ec) && fluid_synth_sfload(synth, font.c_str(), 1) != FLUID_FAILED)
      return wrapper;
  }
  return nullptr;
}

// installed takes precedence over fluid. bFluidFailed stops repeated creation after a failure.
struct SynthSlot {
  std::mutex mutex;
  std::shared_ptr<cMidiSynth> installed;
  std::shared_ptr<cFluidSynth> fluid;
  bool bFluidFailed = false;
};

SynthSlot& SynthesizerSlot() {
  static SynthSlot slot;
  return slot;
}

}  // namespace

std::shared_ptr<cMidiSynth> MidiStreamSynth(int rate) {
  SynthSlot& slot = SynthesizerSlot();
  std::lock_guard lock(slot.mutex);
  if (slot.installed) return slot.installed;
  // The output's rate is the same for the whole run; only offline rendering asks for another.
  if (slot.fluid && slot.fluid->Rate() != rate) slot.fluid.reset();
  if (!slot.fluid && !slot.bFluidFailed) {
    slot.fluid = CreateFluidSynth(rate);
    // From here on, every later call returns null, at any rate, unless a synthesizer is installed.
    slot.bFluidFailed = !slot.fluid;
  }
  return slot.fluid;
}

// Installing null makes later requests fall back to FluidSynth.
void UseMidiSynth(std::shared_ptr<cMidiSynth> synth) {
  SynthSlot& slot = SynthesizerSlot();
  std::lock_guard lock(slot.mutex);
  slot.installed = std::move(synth);
}
