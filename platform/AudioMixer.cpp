/*
 * Mixes sound buffers and streams into interleaved stereo float output, with one mutex guarding
 * all state. CreateBuffer and DuplicateBuffer register voices through Add, which hands out ids
 * from a counter starting at 1. The control calls look a voice up by id under the lock and change
 * its flags, position or volume. Render zeroes the output, lets MixVoice add each playing voice
 * with rate conversion and linear interpolation, lets each stream add its frames, then clamps.
 * Duplicates share one SAMPLES through a shared_ptr, so releasing one voice leaves the samples to
 * the others.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool IsPlayableWaveFormat(const WAVEFORMATEX& format) {
  return format.wFormatTag == WAVE_FORMAT_PCM && (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
         (format.nChannels == 1 || format.nChannels == 2) && format.nSamplesPerSec > 0;
}

float VolumeToGain(LONG volume) {
  if (volume <= DSBVOLUME_MIN) return 0.0f;
  if (volume >= DSBVOLUME_MAX) return 1.0f;
  // A volume in hundredths of a decibel divided by 2000 is decibels over 20; for example, -600
  // gives 10^-0.3, about 0.5.
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

float cAudioMixer::SAMPLES::Sample(std::uint32_t frame, int channel) const {
  // A mono buffer ignores channel, so both output channels read the same sample; for 16-bit
  // stereo, frame 3 channel 1 is at 3 * 4 + 2 = 14.
  const std::size_t offset = static_cast<std::size_t>(frame) * nFrameBytes + (format.nChannels == 2 ? channel : 0) * (format.wBitsPerSample / 8);
  // 8-bit PCM is unsigned around 128, and 16-bit PCM is signed little-endian.
  if (format.wBitsPerSample == 8) return (static_cast<int>(bytes[offset]) - 128) / 128.0f;
  const auto value = static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
  return value / 32768.0f;
}

cAudioMixer::cAudioMixer(int rate) : m_nRate(rate > 0 ? rate : 44100) {}

SOUNDBUFFER cAudioMixer::CreateBuffer(const WAVEFORMATEX& format, std::vector<std::uint8_t> data) {
  if (!IsPlayableWaveFormat(format)) return 0;
  // The format was checked above, so frameBytes is at least 1 and the division below is defined.
  const std::uint32_t frameBytes = format.nChannels * (format.wBitsPerSample / 8u);
  auto samples = std::make_shared<SAMPLES>();
  samples->format = format;
  samples->nFrameBytes = frameBytes;
  samples->nFrames = static_cast<std::uint32_t>(std::min<std::size_t>(data.size() / frameBytes, UINT32_MAX));
  if (samples->nFrames == 0) return 0;
  // A partial last frame is cut off here; 10 bytes of 16-bit stereo keep 2 frames, which is 8
  // bytes.
  data.resize(static_cast<std::size_t>(samples->nFrames) * frameBytes);
  samples->bytes = std::move(data);
  VOICE voice;
  voice.pSamples = std::move(samples);
  return Add(std::move(voice));
}

SOUNDBUFFER cAudioMixer::DuplicateBuffer(SOUNDBUFFER source) {
  VOICE voice;
  {
    // The lock is held only to copy the pointer and is released before Add, which locks again;
    // std::mutex is not recursive.
    std::lock_guard lock(m_mutex);
    const VOICE* original = Find(source);
    if (!original) return 0;
    voice.pSamples = original->pSamples;
  }
  return Add(std::move(voice));
}

SOUNDBUFFER cAudioMixer::Add(VOICE voice) {
  std::lock_guard lock(m_mutex);
  const SOUNDBUFFER id = m_nextBuffer++;
  m_voices.emplace(id, std::move(voice));
  return id;
}

void cAudioMixer::ReleaseBuffer(SOUNDBUFFER buffer) {
  std::lock_guard lock(m_mutex);
  m_voices.erase(buffer);
}

// Find takes no lock, so every caller must already hold m_mutex.
cAudioMixer::VOICE* cAudioMixer::Find(SOUNDBUFFER buffer) {
  auto found = m_voices.find(buffer);
  return found == m_voices.end() ? nullptr : &found->second;
}

const cAudioMixer::VOICE* cAudioMixer::Find(SOUNDBUFFER buffer) const {
  auto found = m_voices.find(buffer);
  return found == m_voices.end() ? nullptr : &found->second;
}

bool cAudioMixer::Play(SOUNDBUFFER buffer, DWORD flags) {
  std::lock_guard lock(m_mutex);
  VOICE* voice = Find(buffer);
  if (!voice) return false;
  voice->bPlaying = true;
  voice->bLooping = (flags & DSBPLAY_LOOPING) != 0;
  return true;
}

bool cAudioMixer::Stop(SOUNDBUFFER buffer) {
  std::lock_guard lock(m_mutex);
  VOICE* voice = Find(buffer);
  if (!voice) return false;
  voice->bPlaying = false;
  return true;
}

bool cAudioMixer::SetCurrentPosition(SOUNDBUFFER buffer, DWORD byteOffset) {
  std::lock_guard lock(m_mutex);
  VOICE* voice = Find(buffer);
  if (!voice) return false;
  // Byte offsets map to whole frames, and an offset past the end rewinds to 0; for 16-bit stereo,
  // offset 10 is frame 2.
  const DWORD frame = byteOffset / voice->pSamples->nFrameBytes;
  voice->dPosition = frame < voice->pSamples->nFrames ? frame : 0;
  return true;
}

bool cAudioMixer::SetVolume(SOUNDBUFFER buffer, LONG volume) {
  std::lock_guard lock(m_mutex);
  VOICE* voice = Find(buffer);
  if (!voice) return false;
  voice->nVolume = std::clamp(volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
  return true;
}

LONG cAudioMixer::GetVolume(SOUNDBUFFER buffer) const {
  std::lock_guard lock(m_mutex);
  const VOICE* voice = Find(buffer);
  return voice ? voice->nVolume : 0;
}

bool cAudioMixer::IsPlaying(SOUNDBUFFER buffer) const {
  std::lock_guard lock(m_mutex);
  const VOICE* voice = Find(buffer);
  return voice && voice->bPlaying;
}

void cAudioMixer::AddStream(cAudioStream* stream) {
  std::lock_guard lock(m_mutex);
  if (std::find(m_streams.begin(), m_streams.end(), stream) == m_streams.end()) m_streams.push_back(stream);
}

void cAudioMixer::RemoveStream(cAudioStream* stream) {
  std::lock_guard lock(m_mutex);
  m_streams.erase(std::remove(m_streams.begin(), m_streams.end(), stream), m_streams.end());
}

void cAudioMixer::MixVoice(VOICE& voice, float* out, int frames) const {
  const SAMPLES& samples = *voice.pSamples;
  const float gain = VolumeToGain(voice.nVolume);
  // Source rate over mixer rate; a 22050 buffer at 44100 steps 0.5, so each source frame serves
  // two output frames.
  const double step = static_cast<double>(samples.format.nSamplesPerSec) / m_nRate;
  for (int i = 0; i < frames && voice.bPlaying; ++i) {
    const auto frame = static_cast<std::uint32_t>(voice.dPosition);
    const float fraction = static_cast<float>(voice.dPosition - frame);
    std::uint32_t next = frame + 1;
    // At the last frame, next wraps to 0 when looping and repeats the last frame otherwise.
    if (next >= samples.nFrames) next = voice.bLooping ? 0 : frame;
    for (int channel = 0; channel < 2; ++channel) {
      const float a = samples.Sample(frame, channel);
      const float b = fraction > 0 ? samples.Sample(next, channel) : a;
      out[2 * i + channel] += gain * (a + (b - a) * fraction);
    }
    voice.dPosition += step;
    // A looping voice keeps its overshoot through fmod. A voice that ends stops and rewinds, which
    // ends the loop above early and leaves the rest of out untouched.
    if (voice.dPosition >= samples.nFrames) {
      if (voice.bLooping) {
        voice.dPosition = std::fmod(voice.dPosition, static_cast<double>(samples.nFrames));
      } else {
        voice.bPlaying = false;
        voice.dPosition = 0;
      }
    }
  }
}

void cAudioMixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  // The caller's buffer is zeroed outside the lock because voices and streams only add into it.
  std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
  std::lock_guard lock(m_mutex);
  for (auto& [id, voice] : m_voices)
    if (voice.bPlaying) MixVoice(voice, out, frames);
  for (cAudioStream* stream : m_streams) stream->Render(out, frames, m_nRate);
  // Clamping comes last, so the summed stream output is limited too.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
