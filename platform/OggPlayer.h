#pragma once
// An Ogg Vorbis music player with the operations the music manager expects of its outside
// library: load, play, stop, close, loop count and volume. It decodes while the sound output
// mixes, so every operation may come from any thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/AudioMixer.h"

constexpr std::int32_t kOggLoopForever = 0x7FFFFFFF;

class cOggPlayer : public cAudioStream {
 public:
  // Joins the sound output; without one it plays to nowhere.
  cOggPlayer();
  ~cOggPlayer() override;
  cOggPlayer(const cOggPlayer&) = delete;
  cOggPlayer& operator=(const cOggPlayer&) = delete;

  // Closes the file before and opens this one, stopped at its start; false when it is not an
  // Ogg Vorbis file.
  bool Load(const std::filesystem::path& path);
  void Play();
  void Stop();
  // Stops and closes the file; the volume goes back to full.
  void Close();
  // How often the music starts again at its end: kOggLoopForever endlessly, 0 never.
  void SetLoopCount(std::int32_t count);
  // Amplitude factor 0 ... 1.
  void SetVolume(float volume);
  bool IsPlaying() const;

  void Render(float* out, int frames, int rate) override;

 private:
  struct DECODER;
  void CloseLocked();
  // Decodes more frames into m_vFrames; false at the end (after any loop).
  bool Decode();

  std::shared_ptr<cAudioMixer> m_mixer;
  mutable std::mutex m_mutex;
  std::unique_ptr<DECODER> m_pDecoder;
  bool m_bPlaying = false;
  std::int32_t m_nLoop = 0;
  float m_fVolume = 1.0f;
  std::vector<float> m_vFrames;  // decoded stereo frames not yet played
  double m_dPosition = 0;        // in m_vFrames, in frames of the file's rate
};

// A new player, as the outside library's entry point makes one.
std::unique_ptr<cOggPlayer> CreateVox();
