/*
 * Loads WAVE files into mixer buffers, one set per sound with duplicates for overlapping playback,
 * and plays each set's buffers round robin. DS_Init sets the device pointer, and each operation
 * copies it out under SoundMutex and then works on its copy. DS_LoadSoundList records the set list
 * so that DS_Release can free every buffer before it drops the device.
 */
#include "media/Sound.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "foundation/DebugLog.h"
#include "foundation/FatalError.h"
#include "foundation/GlobalOrder.h"
#include "foundation/Report.h"
#include "media/Input.h"
#include "media/WaveFile.h"
#include "platform/AudioOutput.h"
#include "platform/MessageQueue.h"

cVector<SOUNDSET> vSoundSet GLOBAL_ORDER(GLOBAL_SOUND_SET);
cVector<SOUNDFILE> vSoundFile GLOBAL_ORDER(GLOBAL_SOUND_FILE);

// Index 0 is the clamp minimum of DS_SetVolume, and index 10 is no attenuation.
const std::int32_t tblSeVolume[11] = {-10000, -3000, -2000, -1300, -1000, -800, -600, -400, -200, -100, 0};

namespace {

// Sound is played from the UI thread and, for cursor sounds, from the frame thread: the
// device pointer and every set's round-robin index are guarded.
std::mutex& SoundMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<cAudioMixer> lpDS;
cVector<SOUNDSET>* pSoundSets = nullptr;

std::shared_ptr<cAudioMixer> Device() {
  std::lock_guard lock(SoundMutex());
  return lpDS;
}

void ReleaseBuffers(cAudioMixer& device, SOUNDSET& set) {
  // Buffers are released in reverse, so the duplicates go before buffer 0 whose samples they
  // share; empty slots are skipped.
  for (int i = set.vBuffer.Count() - 1; i >= 0; --i)
    if (set.vBuffer[i] != 0) device.ReleaseBuffer(set.vBuffer[i]);
  // The set is reset to empty, which DS_LoadSoundList treats as not loaded.
  set = SOUNDSET{};
}

}  // namespace

bool DS_Init(HWND window, int nFreq, int nBits, int nChannels) {
  std::shared_ptr<cAudioMixer> device = AcquireAudioOutput();
  if (!device) return false;
  std::lock_guard lock(SoundMutex());
  lpDS = std::move(device);
  pSoundSets = nullptr;
  return true;
}

int DS_LoadSoundList(cVector<SOUNDSET>& sets, cVector<SOUNDFILE>& files, int nVolume) {
  {
    std::lock_guard lock(SoundMutex());
    pSoundSets = &sets;
  }
  const int count = std::min(sets.Count(), files.Count());
  for (int i = 0; i < count; ++i) {
    // Loaded sets are skipped, so calling the list again loads only what is missing.
    if (!sets[i].vBuffer.empty()) continue;
    const SOUNDFILE& file = files[i];
    DS_LoadSound(sets[i], file.strPath.c_str(), file.nCopies, nVolume != 0 ? nVolume : file.nVolume);
  }
  return 1;
}

bool DS_CreateBuffer(SOUNDBUFFER& buffer, const char* path) {
  std::shared_ptr<cAudioMixer> device = Device();
  // Without a device, loading counts as success and the buffer is left as it was.
  if (!device) return true;
  WAVEDATA wave;
  if (!DS_LoadWaveFile(path, wave)) {
    ReportPrintfDebug("%s の読み込みに失敗しました！", path);
    return false;
  }
  buffer = device->CreateBuffer(wave.format, std::move(wave.vData));
  if (buffer == 0) {
    DebugPrintf("%s生成失敗！", path);
    return false;
  }
  return true;
}

bool DS_Duplicate(SOUNDBUFFER& buffer, SOUNDBUFFER source) {
  std::shared_ptr<cAudioMixer> device = Device();
  if (!device) return false;
  buffer = device->DuplicateBuffer(source);
  return buffer != 0;
}

bool DS_LoadSound(SOUNDSET& set, const char* path, int nCopies, int nVolume) {
  std::shared_ptr<cAudioMixer> device = Device();
  if (!device) return true;
  set = SOUNDSET{};
  // A set has at least the buffer made from the file.
  const int copies = std::max(nCopies, 1);
  cVector<SOUNDBUFFER> buffers(static_cast<std::size_t>(copies), 0);
  if (!DS_CreateBuffer(buffers[0], path)) return false;
  for (int i = 1; i < copies; ++i) {
    if (!DS_Duplicate(buffers[i], buffers[0])) {
      DebugPrintf("%sのメモリ共用バッファの生成失敗！", path);
      set.vBuffer = std::move(buffers);
      // The partial set is released, and its slots that were never made are still 0.
      ReleaseBuffers(*device, set);
      return false;
    }
  }
  set.vBuffer = std::move(buffers);
  set.nCount = copies;
  set.strName = path;
  if (nVolume != 0)
    for (int i = 0; i < copies; ++i) DS_SetVolume(set, i, nVolume, 0);
  return true;
}

void DS_Play(SOUNDSET& set, DWORD dwFlags) {
  std::lock_guard lock(SoundMutex());
  // The whole call is locked because nNext is also advanced from the frame thread by cursor
  // sounds.
  if (!lpDS || set.nNext < 0 || set.nNext >= set.vBuffer.Count()) return;
  const SOUNDBUFFER buffer = set.vBuffer[set.nNext];
  if (buffer == 0) return;
  // Stopping and rewinding first restarts a buffer that is still playing.
  lpDS->Stop(buffer);
  lpDS->SetCurrentPosition(buffer, 0);
  lpDS->Play(buffer, dwFlags);
  if (++set.nNext >= set.nCount) set.nNext = 0;
}

int DS_SetVolume(SOUNDSET& set, int index, int nVolume, int bRelative) {
  std::shared_ptr<cAudioMixer> device = Device();
  if (!device || index < 0 || index >= set.vBuffer.Count() || set.vBuffer[index] == 0) return 0;
  const SOUNDBUFFER buffer = set.vBuffer[index];
  // The value is widened so a relative change cannot overflow before clamping; e.g. a current
  // -9800 plus -500 gives -10300, clamped to -10000.
  std::int64_t volume = nVolume;
  // Only the low byte of bRelative is tested.
  if ((bRelative & 0xFF) == 1) volume += device->GetVolume(buffer);
  const auto clamped = static_cast<int>(std::clamp<std::int64_t>(volume, DSBVOLUME_MIN, DSBVOLUME_MAX));
  device->SetVolume(buffer, clamped);
  return clamped;
}

int DS_GetVolume(SOUNDSET& set, int index) {
  std::shared_ptr<cAudioMixer> device = Device();
  if (!device || index < 0 || index >= set.vBuffer.Count() || set.vBuffer[index] == 0) return 0;
  return device->GetVolume(set.vBuffer[index]);
}

void DS_ReleaseSound(SOUNDSET& set) {
  std::shared_ptr<cAudioMixer> device = Device();
  if (device) ReleaseBuffers(*device, set);
}

void DS_Release() {
  std::shared_ptr<cAudioMixer> device = Device();
  if (!device) return;
  // Buffers are released through the copied pointer before the lock is taken to drop the device.
  if (pSoundSets)
    for (SOUNDSET& set : *pSoundSets) ReleaseBuffers(*device, set);
  std::lock_guard lock(SoundMutex());
  lpDS.reset();
  pSoundSets = nullptr;
}

// SendMessage returns only after the main window has handled the message.
void PlaySE(int n) { SendMessage(hWndMain.load(), WM_PLAYSE, static_cast<WPARAM>(n), 0); }

void PlaySEdb(int n) {
  // E.g. n 0x00010003 gives entry 3, which plays set 20.
  const auto entry = static_cast<std::int16_t>(n & 0xFFFF);
  if (entry != 0) PlaySE(entry + 17);
}

void PlayCursorSound(const std::uint16_t* pwDir, int flags, int n) {
  if ((flags & 1) && (*pwDir & (INPUT_LEFT | INPUT_RIGHT))) DS_Play(vSoundSet[n], 0);
  // With flags 3, a word holding both a horizontal and a vertical direction plays the set twice,
  // advancing its round robin each time.
  if ((flags & 2) && (*pwDir & (INPUT_UP | INPUT_DOWN))) DS_Play(vSoundSet[n], 0);
}

LRESULT OnPlaySoundMessage(WPARAM wParam) {
  DS_Play(vSoundSet[static_cast<int>(wParam)], 0);
  return 0;
}
