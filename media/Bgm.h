#pragma once
// Background music: seven slots, one per kind of screen, each playing an Ogg Vorbis file or a
// standard MIDI file chosen by its extension; only one plays at a time. All music control runs
// on the UI thread.
#include <cstdint>
#include <memory>

#include "foundation/String.h"
#include "foundation/Vector.h"
#include "media/MidiStream.h"
#include "platform/OggPlayer.h"

constexpr int kBgmSlotCount = 7;

// One slot's MIDI file.
struct MIDIENTRY {
  cString strPath;
  std::int32_t nUnused = 0;
  std::int32_t nVolume = 100;  // percent
};

// One slot's Ogg file.
struct OGGENTRY {
  cString strPath;
  std::int32_t nVolume = 0;  // percent
};

// The default files of the slots (title, world map, challenge, free, replay, options,
// stage); registrations overwrite them.
extern MIDIENTRY tblMidiDefault[kBgmSlotCount];
extern OGGENTRY tblOggDefault[kBgmSlotCount];

enum eBgmKind { BGM_UNDECIDED = 0, BGM_OGG = 1, BGM_MIDI = 2 };
enum eBgmChannelState { BGM_SILENT = 0, BGM_PLAYING_OGG = 1, BGM_PLAYING_MIDI = 2 };

// The Ogg part: one player per channel.
class cVox {
 public:
  // The Ogg library is part of the program, so it is always there.
  bool Load();
  void CreatePlayers(int n);
  int Play(int nChannel, const OGGENTRY* entry, int bLoop, int nVolume);
  void Stop();
  void Release();

  cOggPlayer* Player(int nChannel) { return m_vPlayer[nChannel].get(); }

 private:
  cVector<std::unique_ptr<cOggPlayer>> m_vPlayer;
  std::int32_t m_nCurrent = -1;
};

class cBgm {
 public:
  // 1 when music is available.
  int Init(int nChannels, OGGENTRY* oggTable, MIDIENTRY* midiTable, int nSlots, int bDirectMusic);
  int SetChannels(int n);
  // 1 when the extension was recognised ("mid"/"MID" or "ogg"/"OGG").
  int Register(int nSlot, const char* path, int nVolume);
  // 1 when playing (or nothing to do: not initialised, or the current slot without bForce).
  int Play(int nChannel, int nSlot, int bLoop, int bPause, int bForce);
  void Stop();
  // Ends all music and frees the players; shutdown calls it before the program ends.
  int Release();

  // The own MIDI players.
  int PlayStream(int nChannel, MIDIENTRY& entry, int bLoop);
  void StopStreams(int bPause);

  bool IsInitialised() const { return m_bInitialised != 0; }
  int CurrentSlot() const { return m_nCurrentSlot; }
  int SlotKind(int nSlot) { return m_vSlotKind[nSlot]; }
  int ChannelState(int nChannel) { return m_vChannelState[nChannel]; }
  cMidiStream* Stream(int nChannel) { return m_vStream[nChannel].get(); }
  cVox& Vox() { return m_vox; }

 private:
  std::int32_t m_bInitialised = 0;
  cVox m_vox;
  OGGENTRY* m_pOggTable = nullptr;
  cVector<std::unique_ptr<cMidiStream>> m_vStream;
  MIDIENTRY* m_pMidiTable = nullptr;
  std::int32_t m_nCurrentSlot = -1;
  cVector<std::int32_t> m_vSlotKind;
  cVector<std::int32_t> m_vChannelState;
};

extern cBgm bgmManager;
