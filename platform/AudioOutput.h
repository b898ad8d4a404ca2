#pragma once
// The program's one sound output: a mixer that the SDL audio device plays. The first
// acquisition opens the device and the last holder's release closes it, so sound effects and
// music share one device however they come and go.
#include <memory>

#include "platform/AudioMixer.h"

// The shared mixer; null when no audio device can be opened (the program is then silent).
std::shared_ptr<cAudioMixer> AcquireAudioOutput();

// From now on acquisitions give a mixer at this rate that no device plays: its holder renders
// it (offline rendering, tests); rate 0 goes back to the device. A mixer already held stays as
// it is.
void UseOfflineAudioOutput(int rate);

// The rate of the device's mix.
constexpr int kAudioOutputRate = 44100;
