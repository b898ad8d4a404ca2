#pragma once
// A synthesiser that writes down what it is asked to play, with the frame it came at.
#include <cstdint>
#include <vector>

#include "platform/MidiSynth.h"

class cRecordingSynth : public cMidiSynth {
 public:
  struct MESSAGE {
    std::int64_t nFrame;
    DWORD dwMessage;
    bool operator==(const MESSAGE&) const = default;
  };

  void ShortMessage(DWORD message) override { m_vShort.push_back({m_nClock, message}); }
  void LongMessage(const std::uint8_t* data, std::size_t size) override { m_vLong.emplace_back(data, data + size); }
  void AllNotesOff() override { ++m_nNotesOff; }
  void Render(float* out, int frames, int rate) override {
    m_nClock += frames;
    m_nRate = rate;
  }

  std::int64_t m_nClock = 0;  // frames rendered so far
  int m_nRate = 0;
  int m_nNotesOff = 0;
  std::vector<MESSAGE> m_vShort;
  std::vector<std::vector<std::uint8_t>> m_vLong;
};
