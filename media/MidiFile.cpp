/*
 * Loads a standard MIDI file of format 0 or 1 and rewrites it in memory as a single-track format 0
 * image. Check validates the header, and ParseTracks splits each MTrk chunk into events with
 * absolute times. MergeTracks orders pointers to every event by time, and BuildSingleTrack writes
 * them out with fresh delta times and one end-of-track. Once the file has been read, any rejection
 * is reported and leaves m_vImage empty.
 */
#include "media/MidiFile.h"

#include <cstring>
#include <queue>

#include "foundation/FileIO.h"
#include "foundation/Report.h"

namespace {

// Big-endian read of size bytes, e.g. 00 00 00 06 reads as 6. Callers check the range before
// calling.
DWORD ReadBig(std::span<const BYTE> bytes, std::size_t offset, int size) {
  DWORD value = 0;
  for (int i = 0; i < size; ++i) value = value << 8 | bytes[offset + i];
  return value;
}

// Writes the value most significant byte first, e.g. 0x0102 as 00 00 01 02.
void PutBig32(std::vector<BYTE>& out, std::size_t offset, DWORD value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<BYTE>(value >> (24 - 8 * i));
}

bool HasId(std::span<const BYTE> bytes, std::size_t offset, const char* id) {
  return offset + 4 <= bytes.size() && std::memcmp(bytes.data() + offset, id, 4) == 0;
}

// Reads one track's events from [pos, end): false when it is damaged (a quantity or event that
// runs past the end, an unknown status, a data byte without a running status, times beyond
// what a quantity can hold, or no end-of-track event).
bool ParseTrack(std::span<const BYTE> file, std::size_t pos, std::size_t end, MIDITRACK& track, DWORD& endTime) {
  // Capping the view at end means ReadVlq cannot read past this chunk into the next one.
  const std::span<const BYTE> bytes = file.first(end);
  DWORD time = 0;
  BYTE running = 0;
  while (pos < end) {
    DWORD delta = 0;
    const int deltaBytes = cMidiFile::ReadVlq(bytes.subspan(pos), delta);
    if (deltaBytes == 0) return false;
    pos += static_cast<std::size_t>(deltaBytes);
    // Written as a subtraction so the sum cannot wrap; time stays at most kMaxVlq, so every later
    // delta between sorted times fits WriteVlq.
    if (delta > kMaxVlq - time) return false;
    time += delta;
    if (pos >= end) return false;
    BYTE status = bytes[pos];
    if (status & 0x80) {
      ++pos;
    } else {
      // A data byte before any channel status in this track is damage. Otherwise it reuses that
      // status and remains the first data byte.
      if (running == 0) return false;
      status = running;
    }
    MIDIEVENTNODE node{time, status, {}};
    if (status < 0xF0) {
      running = status;  // only channel messages set the running status
      // Messages 0xC0-0xDF carry one data byte and other channel messages carry two, each below
      // 0x80.
      const std::size_t count = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
      if (pos + count > end) return false;
      for (std::size_t i = 0; i < count; ++i) {
        if (bytes[pos + i] & 0x80) return false;
        node.vData.push_back(bytes[pos + i]);
      }
      pos += count;
    } else if (status == 0xF0 || status == 0xF7 || status == 0xFF) {
      // vData keeps everything after the status byte: for a meta event its type, length and data,
      // for sysex its length and data. Writing the status followed by vData reproduces the event.
      std::size_t start = pos;
      if (status == 0xFF) {
        // End-of-track is not stored. Its time is kept so that a single shared end-of-track can be
        // appended after merging.
        if (pos + 2 <= end && bytes[pos] == 0x2F && bytes[pos + 1] == 0x00) {
          endTime = time;
          return true;
        }
        ++pos;  // the meta type
      }
      DWORD length = 0;
      const int lengthBytes = pos < end ? cMidiFile::ReadVlq(bytes.subspan(pos), length) : 0;
      if (lengthBytes == 0) return false;
      pos += static_cast<std::size_t>(lengthBytes);
      // Compared against the bytes left rather than pos + length, so a huge length cannot wrap.
      if (length > end - pos) return false;
      pos += length;
      node.vData.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.begin() + static_cast<std::ptrdiff_t>(pos));
    } else {
      return false;
    }
    track.push_back(std::move(node));
  }
  // Reaching end without an end-of-track event counts as damage.
  return false;
}

}  // namespace

cMidiFile::cMidiFile(const char* path) : m_strPath(path) { Load(path); }

void cMidiFile::Load(const char* path) {
  std::vector<BYTE> bytes;
  // A file that cannot be read is reported and leaves m_vImage as it was.
  if (!ReadWholeGameFile(path, bytes)) {
    ReportPrintfDebug("Midi %s Create ファイルが開けません", path);
    return;
  }
  m_vImage = Check(bytes, path);
}

// Reads at most four bytes of seven bits each and stops at the first byte without the high bit.
// Example: 81 48 gives 200 and returns 2. An empty span, or no end within four bytes, returns 0.
int cMidiFile::ReadVlq(std::span<const BYTE> bytes, DWORD& value) {
  value = 0;
  for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) {
    value = value << 7 | (bytes[i] & 0x7F);
    if (!(bytes[i] & 0x80)) return static_cast<int>(i + 1);
  }
  return 0;
}

// Uses the fewest 7-bit groups, high group first, with the continuation bit on all but the last:
// 200 becomes 0x81 0x48. out needs room for four bytes; values above kMaxVlq write nothing and
// return 0.
int cMidiFile::WriteVlq(BYTE* out, DWORD value) {
  if (value > kMaxVlq) return 0;
  int count = 1;
  while (count < 4 && (value >> (7 * count)) != 0) ++count;
  for (int i = 0; i < count; ++i) {
    const int shift = 7 * (count - 1 - i);
    out[i] = static_cast<BYTE>(((value >> shift) & 0x7F) | (i + 1 < count ? 0x80 : 0));
  }
  return count;
}

std::vector<BYTE> cMidiFile::Check(std::span<const BYTE> file, const char* path) {
  if (!HasId(file, 0, "MThd")) {
    ReportPrintfDebug("Midi %s Init 標準MIDIでない(4)", path);
    return {};
  }
  // The header must declare length 6, and all 14 header bytes must be present before format, track
  // count and division are read at 8, 10 and 12.
  if (file.size() < 14 || ReadBig(file, 4, 4) != 6) {
    ReportPrintfDebug("Midi %s Init 標準MIDIでない(6)", path);
    return {};
  }
  // Only formats 0 and 1 go on to conversion.
  const DWORD format = ReadBig(file, 8, 2);
  if (format == 2) {
    ReportPrintfDebug("Midi %s Init 対応フォーマットが2でない", path);
    return {};
  }
  if (format > 2) {
    ReportPrintfDebug("Midi %s Init 対応フォーマットが0または1でない", path);
    return {};
  }
  return Convert(file, path);
}

std::vector<BYTE> cMidiFile::Convert(std::span<const BYTE> file, const char* path) {
  std::vector<MIDITRACK> tracks;
  int eventCount = 0;
  if (!ParseTracks(file, tracks, eventCount)) {
    ReportPrintfDebug("Midi %s Init トラックが壊れている", path);
    return {};
  }
  return BuildSingleTrack(file, MergeTracks(tracks, eventCount));
}

bool cMidiFile::ParseTracks(std::span<const BYTE> file, std::vector<MIDITRACK>& tracks, int& eventCount) {
  // The header's track count sets how many MTrk chunks must be found, and 0 counts as damage. Too
  // few MTrk chunks eventually fail the size check below.
  const DWORD trackCount = ReadBig(file, 10, 2);
  if (trackCount == 0) return false;
  DWORD greatestEnd = 0;
  std::size_t pos = 14;
  // Chunks are walked by their lengths; chunks that are not tracks are skipped.
  while (tracks.size() < trackCount) {
    // Both checks compare against the bytes left, so an oversized length cannot wrap pos.
    if (pos + 8 > file.size()) return false;
    const std::size_t length = ReadBig(file, pos + 4, 4);
    const std::size_t start = pos + 8;
    if (length > file.size() - start) return false;
    if (HasId(file, pos, "MTrk")) {
      MIDITRACK track;
      DWORD endTime = 0;
      if (!ParseTrack(file, start, start + length, track, endTime)) return false;
      if (endTime > greatestEnd) greatestEnd = endTime;
      eventCount += static_cast<int>(track.size());
      tracks.push_back(std::move(track));
    }
    pos = start + length;
  }
  // The loop ends only once trackCount (at least 1) tracks exist, so back() is valid. Any event at
  // greatestEnd lies on a lower track or earlier in this one, so the merge puts this end-of-track
  // last.
  tracks.back().push_back(MIDIEVENTNODE{greatestEnd, 0xFF, {0x2F, 0x00}});
  ++eventCount;
  return true;
}

std::vector<const MIDIEVENTNODE*> cMidiFile::MergeTracks(const std::vector<MIDITRACK>& tracks, int eventCount) {
  // A heap of each track's next event, earliest first and, at the same time, the lower track
  // first: events x log tracks, however many tracks the file has.
  struct NEXT {
    DWORD dwTime;
    std::size_t nTrack;
    std::size_t nEvent;
  };
  // The heap's top is the earliest time and, on a tie, the lowest track. Only a track's next event
  // is ever in the heap, so each track keeps its file order.
  const auto later = [](const NEXT& a, const NEXT& b) {
    return a.dwTime != b.dwTime ? a.dwTime > b.dwTime : a.nTrack > b.nTrack;
  };
  std::priority_queue<NEXT, std::vector<NEXT>, decltype(later)> heads(later);
  for (std::size_t t = 0; t < tracks.size(); ++t)
    if (!tracks[t].empty()) heads.push(NEXT{tracks[t][0].dwTime, t, 0});
  std::vector<const MIDIEVENTNODE*> ordered;
  ordered.reserve(static_cast<std::size_t>(eventCount));
  while (!heads.empty()) {
    const NEXT next = heads.top();
    heads.pop();
    const MIDITRACK& track = tracks[next.nTrack];
    // ordered points into tracks, so tracks must outlive it; Convert keeps tracks alive until
    // BuildSingleTrack returns.
    ordered.push_back(&track[next.nEvent]);
    if (next.nEvent + 1 < track.size()) heads.push(NEXT{track[next.nEvent + 1].dwTime, next.nTrack, next.nEvent + 1});
  }
  return ordered;
}

std::vector<BYTE> cMidiFile::BuildSingleTrack(std::span<const BYTE> file, const std::vector<const MIDIEVENTNODE*>& events) {
  // A 22-byte head: MThd with length 6, format 0, one track, the source's division bytes 12-13,
  // then MTrk with a zero length that is filled in at the end.
  std::vector<BYTE> image = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, file[12], file[13], 'M', 'T', 'r', 'k', 0, 0, 0, 0};
  DWORD previous = 0;
  for (const MIDIEVENTNODE* event : events) {
    BYTE quantity[4];
    // Each event is written with its own status byte, so the output uses no running status. The
    // events are sorted by time, so the difference is never negative.
    const int count = WriteVlq(quantity, event->dwTime - previous);
    image.insert(image.end(), quantity, quantity + count);
    image.push_back(event->byStatus);
    image.insert(image.end(), event->vData.begin(), event->vData.end());
    previous = event->dwTime;
  }
  // The MTrk length at offset 18 is set only after all events are written.
  PutBig32(image, 18, static_cast<DWORD>(image.size() - kMidiImageEvents));
  return image;
}
