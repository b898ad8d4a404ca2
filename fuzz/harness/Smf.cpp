// Standard MIDI files converted and played looping by the program's own stream player, on a
// synthesiser that ignores what it is sent.
#include "fuzz/FuzzHarness.h"
#include "media/MidiStream.h"
#include "platform/AudioOutput.h"
#include "platform/MidiSynth.h"

const std::vector<std::string_view> vFuzzSeeds = {"bgm/*.mid"};

namespace {

class cSilentSynth : public cMidiSynth {
 public:
  void ShortMessage(DWORD) override {}
  void LongMessage(const std::uint8_t*, std::size_t) override {}
  void AllNotesOff() override {}
  void Render(float*, int, int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("Music.mid", data, size);
  UseOfflineAudioOutput(kAudioOutputRate);
  UseMidiSynth(std::make_shared<cSilentSynth>());
  const std::shared_ptr<cAudioMixer> mixer = AcquireAudioOutput();
  {
    cMidiStream stream(path.c_str());
    if (stream.IsReady()) {
      std::vector<float> out(2 * 4096);
      stream.Start(1);
      for (int block = 0; block < 8; ++block) {
        mixer->Render(out.data(), 4096);
        stream.WaitIdle();
      }
      stream.Stop(0);
    }
  }
  UseMidiSynth(nullptr);
  FuzzCheckFatalError();
  return 0;
}
