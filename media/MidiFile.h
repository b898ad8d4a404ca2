#pragma once
// Standard MIDI files (format 0 or 1) turned into one time-ordered stream: every track's
// events get absolute times, the tracks are merged by time (ties in track order), and the
// result is written as the image of a format-0 file with a single track in which every event
// carries its status byte. The image's events start at offset 22.
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/String.h"
#include "platform/WinTypes.h"

// One event of a track while the tracks are merged: its absolute time, status byte and data
// bytes (for F0 and F7 the length quantity and the data, for FF the type, length and data).
struct MIDIEVENTNODE {
  DWORD dwTime;
  BYTE byStatus;
  std::vector<BYTE> vData;
};

using MIDITRACK = std::vector<MIDIEVENTNODE>;

constexpr DWORD kMidiImageEvents = 22;
constexpr DWORD kMaxVlq = 0x0FFFFFFF;

class cMidiFile {
 public:
  // Reads and converts the file (a game path); refusals go to the report.
  explicit cMidiFile(const char* path);
  virtual ~cMidiFile() = default;

  bool HasImage() const { return !m_vImage.empty(); }
  const std::vector<BYTE>& Image() const { return m_vImage; }
  const cString& Path() const { return m_strPath; }

  // The image of a file's bytes, or empty when the file is refused (reported with the path).
  static std::vector<BYTE> Check(std::span<const BYTE> file, const char* path);
  // A variable-length quantity from the bytes: the number of bytes it took (1 to 4); 0 when
  // four bytes all had bit 7 set or the bytes end first.
  static int ReadVlq(std::span<const BYTE> bytes, DWORD& value);
  // Writes a quantity into out (room for 4): the bytes written, 0 for a value above 0x0FFFFFFF.
  static int WriteVlq(BYTE* out, DWORD value);

 protected:
  std::vector<BYTE> m_vImage;
  cString m_strPath;

 private:
  void Load(const char* path);
  static std::vector<BYTE> Convert(std::span<const BYTE> file, const char* path);
  // One list per track, the end-of-track event appended to the last; false for a damaged file.
  static bool ParseTracks(std::span<const BYTE> file, std::vector<MIDITRACK>& tracks, int& eventCount);
  static std::vector<const MIDIEVENTNODE*> MergeTracks(const std::vector<MIDITRACK>& tracks, int eventCount);
  static std::vector<BYTE> BuildSingleTrack(std::span<const BYTE> file, const std::vector<const MIDIEVENTNODE*>& events);
};
