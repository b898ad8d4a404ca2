#pragma once
// The program's sound mixer. Sound buffers behave as DirectSound's static buffers (volume in
// hundredths of a decibel, duplicates that share their samples, a play position that Play
// continues from); streams (music) render themselves into the same output. Every operation
// may be called from any thread; the output is stereo float frames at the mixer's rate.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/WinTypes.h"

using LONG = std::int32_t;

constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr DWORD DSBPLAY_LOOPING = 0x1;
constexpr WORD WAVE_FORMAT_PCM = 1;

#pragma pack(push, 1)
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

// True for the formats a sound buffer takes: PCM, 8 or 16 bits, 1 or 2 channels, a rate.
bool IsPlayableWaveFormat(const WAVEFORMATEX& format);

// The amplitude factor of a volume in hundredths of a decibel; -10000 and below is silence.
float VolumeToGain(LONG volume);

// A continuous source such as music. Render adds frames of interleaved stereo into out; it
// runs on the mixing thread with the mixer's lock held, so it must not call the mixer.
class cAudioStream {
 public:
  virtual ~cAudioStream() = default;
  virtual void Render(float* out, int frames, int rate) = 0;
};

// A sound buffer of a mixer; 0 is none.
using SOUNDBUFFER = std::uint32_t;

class cAudioMixer {
 public:
  explicit cAudioMixer(int rate);
  cAudioMixer(const cAudioMixer&) = delete;
  cAudioMixer& operator=(const cAudioMixer&) = delete;

  int Rate() const { return m_nRate; }

  // A stopped buffer at full volume over the PCM bytes (a partial last frame is dropped); 0
  // when the format is not playable or there is no whole frame.
  SOUNDBUFFER CreateBuffer(const WAVEFORMATEX& format, std::vector<std::uint8_t> data);
  // A new buffer sharing the samples of source, stopped at position 0 with its own volume.
  SOUNDBUFFER DuplicateBuffer(SOUNDBUFFER source);
  void ReleaseBuffer(SOUNDBUFFER buffer);
  // Plays from the current position; a playing buffer goes on. False for an unknown buffer.
  bool Play(SOUNDBUFFER buffer, DWORD flags);
  bool Stop(SOUNDBUFFER buffer);
  bool SetCurrentPosition(SOUNDBUFFER buffer, DWORD byteOffset);
  // The volume is clamped to -10000 ... 0.
  bool SetVolume(SOUNDBUFFER buffer, LONG volume);
  LONG GetVolume(SOUNDBUFFER buffer) const;
  bool IsPlaying(SOUNDBUFFER buffer) const;

  // Streams are not owned; RemoveStream returns once the stream is out of every render.
  void AddStream(cAudioStream* stream);
  void RemoveStream(cAudioStream* stream);

  // Writes the next frames of the mix (stereo, clamped to -1 ... 1) into out.
  void Render(float* out, int frames);

 private:
  struct SAMPLES {
    WAVEFORMATEX format;
    std::vector<std::uint8_t> bytes;
    std::uint32_t nFrameBytes;  // from channels and bits; the file's block alignment is not trusted
    std::uint32_t nFrames;
    float Sample(std::uint32_t frame, int channel) const;
  };
  struct VOICE {
    std::shared_ptr<const SAMPLES> pSamples;
    double dPosition = 0;  // in frames of the buffer
    bool bPlaying = false;
    bool bLooping = false;
    LONG nVolume = 0;
  };

  VOICE* Find(SOUNDBUFFER buffer);
  const VOICE* Find(SOUNDBUFFER buffer) const;
  SOUNDBUFFER Add(VOICE voice);
  void MixVoice(VOICE& voice, float* out, int frames) const;

  const int m_nRate;
  mutable std::mutex m_mutex;
  std::map<SOUNDBUFFER, VOICE> m_voices;
  SOUNDBUFFER m_nextBuffer = 1;
  std::vector<cAudioStream*> m_streams;
};
