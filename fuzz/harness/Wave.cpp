// Sound-effect files loaded into sound buffers with duplicates, played looping and once through
// the mixer.
#include "fuzz/FuzzHarness.h"
#include "media/Sound.h"
#include "platform/AudioOutput.h"

const std::vector<std::string_view> vFuzzSeeds = {"wave/*.wav"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("Sound.wav", data, size);
  UseOfflineAudioOutput(kAudioOutputRate);
  const std::shared_ptr<cAudioMixer> mixer = AcquireAudioOutput();
  // Sounds need both the offline mixer and the sound layer opened at the output rate; if either is
  // missing, nothing can play, so the run fails.
  if (!mixer || !DS_Init(nullptr, kAudioOutputRate, 16, 2)) FuzzFail("the offline mixer does not open");
  SOUNDSET set;
  if (DS_LoadSound(set, path.c_str(), 2, -600)) {
    std::vector<float> out(2 * 1024);
    // Playing looping and then once covers both play modes; four renders of 1024 stereo frames
    // then mix them.
    DS_Play(set, DSBPLAY_LOOPING);
    DS_Play(set, 0);
    for (int block = 0; block < 4; ++block) mixer->Render(out.data(), 1024);
    DS_ReleaseSound(set);
  }
  // DS_Release runs whether or not the load succeeded, closing what DS_Init opened.
  DS_Release();
  FuzzCheckFatalError();
  return 0;
}
