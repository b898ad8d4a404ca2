// Ogg Vorbis music loaded by the player and rendered looping through the mixer.
#include "fuzz/FuzzHarness.h"
#include "foundation/GamePath.h"
#include "platform/AudioOutput.h"
#include "platform/OggPlayer.h"

const std::vector<std::string_view> vFuzzSeeds = {"bgm/*.ogg"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("Music.ogg", data, size);
  // The audio output is set to offline rendering at the program's rate before the mixer is taken.
  UseOfflineAudioOutput(kAudioOutputRate);
  const std::shared_ptr<cAudioMixer> mixer = AcquireAudioOutput();
  cOggPlayer player;
  if (player.Load(GamePathToDisk(path))) {
    // Room for 4096 frames of two floats each.
    std::vector<float> out(2 * 4096);
    player.SetLoopCount(kOggLoopForever);
    player.Play();
    // Eight renders of 4096 frames give 32768 frames; with endless looping, a shorter stream keeps
    // being decoded rather than stopping.
    for (int block = 0; block < 8; ++block) mixer->Render(out.data(), 4096);
  }
  FuzzCheckFatalError();
  return 0;
}
