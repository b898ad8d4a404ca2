#pragma once
// Sound effects: WAVE files loaded once into sound buffers and played by number. Sets 0-17
// are the 18 system sounds, set n + 17 entry n of the Sound database. Playing goes through the
// UI thread (PlaySE); menus play their cursor sounds on their own thread.
#include <cstdint>

#include "foundation/String.h"
#include "foundation/Vector.h"
#include "platform/AudioMixer.h"
#include "platform/WinTypes.h"

// One file to load.
struct SOUNDFILE {
  cString strPath;
  std::int32_t nCopies = 1;  // buffers to make for the sound
  std::int32_t nVolume = 0;  // hundredths of a decibel; 0: the list's volume
};

// One loaded sound: buffer 0 made from the file, the others duplicates sharing its samples.
struct SOUNDSET {
  cString strName;
  cVector<SOUNDBUFFER> vBuffer;  // empty while not loaded
  std::int32_t nCount = 0;
  std::int32_t nNext = 0;  // the buffer that plays next (round robin)
};

extern cVector<SOUNDSET> vSoundSet;
extern cVector<SOUNDFILE> vSoundFile;

// Volume of the "SE" option levels 0-10, in hundredths of a decibel.
extern const std::int32_t tblSeVolume[11];

constexpr int kSystemSoundCount = 18;
constexpr UINT WM_PLAYSE = WM_USER + 5;

// Opens the sound output; false when there is no sound device. Every other operation does
// nothing without one.
bool DS_Init(HWND window, int nFreq, int nBits, int nChannels);
// Loads every set that is not loaded from the file of the same index, with nVolume unless it
// is 0 (then the file's own volume). Returns 1.
int DS_LoadSoundList(cVector<SOUNDSET>& sets, cVector<SOUNDFILE>& files, int nVolume);
bool DS_LoadSound(SOUNDSET& set, const char* path, int nCopies, int nVolume);
bool DS_CreateBuffer(SOUNDBUFFER& buffer, const char* path);
bool DS_Duplicate(SOUNDBUFFER& buffer, SOUNDBUFFER source);
// Plays the set's next buffer from its start.
void DS_Play(SOUNDSET& set, DWORD dwFlags);
// Sets (or, with bRelative 1, changes) one buffer's volume, clamped to -10000 ... 0; returns
// the volume set, 0 without sound or buffer.
int DS_SetVolume(SOUNDSET& set, int index, int nVolume, int bRelative);
int DS_GetVolume(SOUNDSET& set, int index);
void DS_ReleaseSound(SOUNDSET& set);
void DS_Release();

// Asks the main window to play set n and waits until it has started.
void PlaySE(int n);
// Sound database entry n (its low 16 bits, signed); 0 plays nothing.
void PlaySEdb(int n);
// Plays set n on the calling thread: flags 1 when the word holds left or right, flags 2 when it
// holds up or down (both may play).
void PlayCursorSound(const std::uint16_t* pwDir, int flags, int n);
// The main window's answer to WM_PLAYSE: plays set wParam (index-tested).
LRESULT OnPlaySoundMessage(WPARAM wParam);
