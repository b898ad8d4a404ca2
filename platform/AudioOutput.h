#pragma once
// The program's one sound output: a mixer that the SDL audio device plays. The first
// acquisition opens the device and the last holder's release closes it, so sound effects and
// music share one device however they come and go. A device that fails to open is not tried
// again: the program plays on without sound, and says so once on standard error.
#include <memory>

#include "platform/AudioMixer.h"

// The shared mixer; null when there is no sound output.
std::shared_ptr<cAudioMixer> AcquireAudioOutput();

// From now on acquisitions give a mixer at this rate that no device plays: its holder renders
// it (offline rendering, tests); rate 0 goes back to the device. A mixer already held stays as
// it is. Either way a device that failed to open is tried again at the next acquisition.
void UseOfflineAudioOutput(int rate);

// The rate of the device's mix.
constexpr int kAudioOutputRate = 44100;
