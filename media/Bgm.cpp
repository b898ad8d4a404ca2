/*
 * Plays background music through per-slot kinds and per-channel states, sending each slot to an
 * Ogg player or a MIDI stream. Init stores the two caller-owned path tables and sizes the channels
 * through SetChannels. Register then points a slot at a file and records its kind by extension.
 * Play tries Ogg unless the slot is MIDI, then MIDI unless it is Ogg, and stops the other side, so
 * one source sounds at a time.
 */
#include "media/Bgm.h"

#include "foundation/GamePath.h"
#include "foundation/GlobalOrder.h"
#include "foundation/IndexError.h"
#include "foundation/PathName.h"

MIDIENTRY tblMidiDefault[kBgmSlotCount] = {
    {"bgm\\Title.mid", 0, 100},  {"bgm\\WorldMap.mid", 0, 100}, {"bgm\\Challenge.mid", 0, 100},
    {"bgm\\Free.mid", 0, 100},   {"bgm\\Replay.mid", 0, 100},   {"bgm\\Option.mid", 0, 100},
    {"bgm\\Stage.mid", 0, 100},
};

OGGENTRY tblOggDefault[kBgmSlotCount] = {
    {"bgm\\Title.ogg", 0}, {"bgm\\WorldMap.ogg", 0}, {"bgm\\Challenge.ogg", 0}, {"bgm\\Free.ogg", 0},
    {"bgm\\Replay.ogg", 0}, {"bgm\\Option.ogg", 0},  {"bgm\\Stage.ogg", 0},
};

cBgm bgmManager GLOBAL_ORDER(GLOBAL_BGM_MANAGER);

bool cVox::Load() { return true; }

// Replaces all players with n new ones, which drops any player still playing; afterwards no
// channel is current.
void cVox::CreatePlayers(int n) {
  m_vPlayer.clear();
  for (int i = 0; i < n; ++i) m_vPlayer.push_back(CreateVox());
  m_nCurrent = -1;
}

// A volume below 100 percent scales the player, e.g. 60 gives 0.6; 100 and above keep its own
// level. An empty entry returns 0 before anything is stopped.
int cVox::Play(int nChannel, const OGGENTRY* entry, int bLoop, int nVolume) {
  if (!entry || entry->strPath.empty()) return 0;
  Stop();
  cOggPlayer& player = *m_vPlayer[nChannel];
  player.Close();
  if (!player.Load(GamePathToDisk(entry->strPath))) {
    m_nCurrent = -1;
    return 0;
  }
  if (nVolume < 100) player.SetVolume(static_cast<float>(nVolume * 0.01));
  player.SetLoopCount(bLoop ? kOggLoopForever : 0);
  player.Play();
  m_nCurrent = nChannel;
  return 1;
}

void cVox::Stop() {
  if (m_nCurrent < 0) return;
  m_vPlayer[m_nCurrent]->Stop();
  m_nCurrent = -1;
}

void cVox::Release() {
  m_vPlayer.clear();
  m_nCurrent = -1;
}

int cBgm::Init(int nChannels, OGGENTRY* oggTable, MIDIENTRY* midiTable, int nSlots, int bDirectMusic) {
  m_bInitialised = 1;
  // The outside MIDI library never exists here: the own stream players play every MIDI file.
  m_vStream.clear();
  m_vox.Load();
  SetChannels(nChannels);
  m_pOggTable = oggTable;
  m_pMidiTable = midiTable;
  m_vSlotKind.assign(static_cast<std::size_t>(nSlots > 0 ? nSlots : 0), BGM_UNDECIDED);
  return 1;
}

int cBgm::SetChannels(int n) {
  if (!m_bInitialised) return 0;
  const std::size_t count = static_cast<std::size_t>(n > 0 ? n : 0);
  m_vStream.resize(count);
  m_vox.CreatePlayers(static_cast<int>(count));
  m_vChannelState.assign(count, BGM_SILENT);
  return 1;
}

int cBgm::Register(int nSlot, const char* path, int nVolume) {
  if (!m_bInitialised) return 1;
  if (nSlot < 0 || nSlot >= m_vSlotKind.Count()) {
    ReportBadIndex('V', nSlot, m_vSlotKind.size(), sizeof(std::int32_t));
    return 0;
  }
  cString strPath = path;
  cString extension;
  // A path with no extension is cleared with volume 0, so the slot ends up undecided and Play
  // finds nothing to play.
  if (!GetExtension(extension, strPath.c_str())) {
    strPath.clear();
    nVolume = 0;
  }
  if (extension == "mid" || extension == "MID") {
    // The extension is rewritten in lower case, e.g. "a.MID" becomes "a.mid", because PlayStream
    // accepts only "mid".
    m_pMidiTable[nSlot].strPath = strPath.substr(0, strPath.size() - extension.size()) + "mid";
    m_pMidiTable[nSlot].nVolume = nVolume;
    m_vSlotKind[nSlot] = BGM_MIDI;
    return 1;
  }
  if (extension == "ogg" || extension == "OGG") {
    m_pOggTable[nSlot].strPath = strPath;
    m_pOggTable[nSlot].nVolume = nVolume;
    m_vSlotKind[nSlot] = BGM_OGG;
    return 1;
  }
  // An unrecognised extension goes into both tables and leaves the slot undecided, so Play tries
  // Ogg and then MIDI.
  m_pMidiTable[nSlot].strPath = strPath;
  m_pMidiTable[nSlot].nVolume = nVolume;
  m_pOggTable[nSlot].strPath = strPath;
  m_pOggTable[nSlot].nVolume = nVolume;
  m_vSlotKind[nSlot] = BGM_UNDECIDED;
  return 0;
}

int cBgm::Play(int nChannel, int nSlot, int bLoop, int bPause, int bForce) {
  // Asking for the current slot does nothing unless bForce is set. The slot is recorded first, so
  // a failure below can reset it.
  if (!m_bInitialised || (nSlot == m_nCurrentSlot && !bForce)) return 1;
  m_nCurrentSlot = nSlot;
  const std::int32_t kind = m_vSlotKind[nSlot];  // a bad slot is reported and slot 0 is used
  const int slot = nSlot >= 0 && nSlot < m_vSlotKind.Count() ? nSlot : 0;
  OGGENTRY& ogg = m_pOggTable[slot];
  MIDIENTRY& midi = m_pMidiTable[slot];
  // An Ogg success on an undecided slot passes bPause to the streams; a slot known to be Ogg stops
  // them outright.
  if (kind != BGM_MIDI && m_vox.Play(nChannel, &ogg, bLoop, ogg.nVolume)) {
    m_vChannelState[nChannel] = BGM_PLAYING_OGG;
    StopStreams(kind == BGM_UNDECIDED ? bPause : 0);
    return 1;
  }
  if (kind != BGM_OGG && PlayStream(nChannel, midi, bLoop)) {
    m_vChannelState[nChannel] = BGM_PLAYING_MIDI;
    m_vox.Stop();
    return 1;
  }
  // When neither source played, the slot is forgotten, so a later Play of it is not skipped, and
  // all music stops.
  m_vChannelState[nChannel] = BGM_SILENT;
  m_nCurrentSlot = -1;
  m_vox.Stop();
  StopStreams(0);
  return 0;
}

int cBgm::PlayStream(int nChannel, MIDIENTRY& entry, int bLoop) {
  // Every stream is stopped and destroyed before the new one is made, so at most one channel holds
  // a stream.
  StopStreams(1);
  for (auto& stream : m_vStream) stream.reset();
  cString extension;
  if (!GetExtension(extension, entry.strPath.c_str()) || extension != "mid") return 0;
  std::unique_ptr<cMidiStream>& stream = m_vStream[nChannel];
  stream = std::make_unique<cMidiStream>(entry.strPath.c_str());
  // A file that was refused, or a stream that could not be opened, fails the request.
  if (!stream->IsReady()) return 0;
  stream->Start(bLoop);
  return 1;
}

void cBgm::StopStreams(int bPause) {
  for (auto& stream : m_vStream)
    if (stream) stream->Stop(bPause);
}

void cBgm::Stop() {
  if (!m_bInitialised) return;
  StopStreams(0);
  m_vox.Stop();
}

int cBgm::Release() {
  if (!m_bInitialised) return 0;
  m_vox.Release();
  m_vStream.clear();
  m_vChannelState.clear();
  m_bInitialised = 0;
  return 1;
}
