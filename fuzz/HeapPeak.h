#pragma once
// The peak of the live heap while a piece of work runs, for checks of a memory budget. It is
// counted through AddressSanitizer's allocator hooks; a build without them cannot count.
#include <cstddef>

class cHeapPeak {
 public:
  // Starts from the live heap as it is now; one measure at a time.
  cHeapPeak();
  // False in a build without the hooks: Bytes is then always 0.
  static bool Counting();
  // The most the live heap has grown above its start so far.
  std::size_t Bytes() const;

 private:
  std::size_t m_nStart;
};
