#include "platform/AudioOutput.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace {

struct OutputState {
  std::mutex mutex;
  std::weak_ptr<cAudioMixer> current;
  int nOfflineRate = 0;
  bool bNoDevice = false;  // the device failed to open and is not tried again
};

OutputState& AudioState() {
  static OutputState state;
  return state;
}

// The device with the mixer it plays; the device is closed before the mixer goes.
struct DEVICEMIX {
  explicit DEVICEMIX(int rate) : mixer(rate) {}
  ~DEVICEMIX() {
    if (device != 0) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  cAudioMixer mixer;
  SDL_AudioDeviceID device = 0;
};

void SDLCALL FillAudio(void* userdata, Uint8* stream, int len) {
  auto* mixer = static_cast<cAudioMixer*>(userdata);
  mixer->Render(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

// ALSA writes a handful of lines of its own for an open that fails (and now and then while it
// plays); the program says what it needs to itself.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The device playing a new mixer; null with SDL's reason when it cannot be opened.
std::shared_ptr<cAudioMixer> OpenDevice(std::string& error) {
  snd_lib_error_set_handler(QuietAlsa);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto holder = std::make_shared<DEVICEMIX>(kAudioOutputRate);
  SDL_AudioSpec want{};
  want.freq = kAudioOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = FillAudio;
  want.userdata = &holder->mixer;
  SDL_AudioSpec have{};
  holder->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (holder->device == 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_PauseAudioDevice(holder->device, 0);
  return std::shared_ptr<cAudioMixer>(holder, &holder->mixer);
}

}  // namespace

std::shared_ptr<cAudioMixer> AcquireAudioOutput() {
  OutputState& state = AudioState();
  std::lock_guard lock(state.mutex);
  if (auto mixer = state.current.lock()) return mixer;
  std::shared_ptr<cAudioMixer> mixer;
  if (state.nOfflineRate > 0) {
    mixer = std::make_shared<cAudioMixer>(state.nOfflineRate);
  } else if (!state.bNoDevice) {
    std::string error;
    mixer = OpenDevice(error);
    if (!mixer) {
      state.bNoDevice = true;
      std::fprintf(stderr, "varnoke: no sound output (%s): the game plays without sound\n", error.c_str());
      std::fflush(stderr);
    }
  }
  state.current = mixer;
  return mixer;
}

void UseOfflineAudioOutput(int rate) {
  OutputState& state = AudioState();
  std::lock_guard lock(state.mutex);
  state.nOfflineRate = rate;
  state.bNoDevice = false;
}
