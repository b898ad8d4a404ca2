/*
 * Plays a converted MIDI image through the stream device with two buffers that take turns.
 * FillBuffer turns the image's events from the read position on into 12-byte event records and
 * flags the last one for a position report. The device's reports go to the stream thread, which in
 * OnPosition queues the next buffer or, at the end-of-track event, rewinds and restarts when
 * looping. m_mutex guards the read position, state, current buffer and headers; m_queueMutex
 * guards only the report queue.
 */
#include "media/MidiStream.h"

#include <cstring>

#include "foundation/Report.h"

namespace {

void PutWord(char* at, DWORD value) { std::memcpy(at, &value, sizeof value); }

DWORD GetWord(const char* at) {
  DWORD value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

constexpr DWORD kEndOfTrackWord = 0x2FFF;  // the short message FF 2F 00

}  // namespace

cMidiStream::cMidiStream(const char* path) : cMidiFile(path) {
  if (!HasImage()) return;
  for (int i = 0; i < kBufferCount; ++i) {
    m_aBuffer[i].assign(kBufferSize, 0);
    m_aHeader[i].lpData = m_aBuffer[i].data();
    m_aHeader[i].dwBufferLength = kBufferSize;
    m_aHeader[i].dwUser = static_cast<std::uintptr_t>(i);
  }
  // The thread starts before the device opens, because the device's reports land on its queue; if
  // opening fails, the destructor still ends it.
  m_thread = std::thread(&cMidiStream::ThreadProc, this);
  UINT device = MIDI_MAPPER;
  const MMRESULT opened =
      midiStreamOpen(&m_hStream, &device, 1, [this](UINT message, MIDIHDR* header) { OnDeviceReport(message, header); });
  if (opened != MMSYSERR_NOERROR) {
    m_hStream = nullptr;
    Check(opened, "Open");
    return;
  }
  // Bytes 12-13 of the image are the header's big-endian time division, as in any standard MIDI
  // file.
  MIDIPROPTIMEDIV timeDiv{sizeof(MIDIPROPTIMEDIV), static_cast<DWORD>(m_vImage[12] << 8 | m_vImage[13])};
  Check(midiStreamProperty(m_hStream, reinterpret_cast<BYTE*>(&timeDiv), MIDIPROP_SET | MIDIPROP_TIMEDIV), "Property");
  std::lock_guard lock(m_mutex);
  m_dwReadPos = kMidiImageEvents;
  m_eState = MIDISTREAM_STOPPED;
  // The first buffer is queued while stopped, so Start only has to restart the device and queue
  // the second.
  QueueBufferLocked();
}

cMidiStream::~cMidiStream() {
  {
    std::lock_guard lock(m_queueMutex);
    m_bQuit = true;
  }
  m_queueCv.notify_all();
  // The stream thread ends before the device is reset, so no report is handled while the device
  // goes away.
  if (m_thread.joinable()) m_thread.join();
  if (!m_hStream) return;
  Check(midiOutReset(m_hStream), "Reset");
  for (MIDIHDR& header : m_aHeader) Check(midiOutUnprepareHeader(m_hStream, &header, sizeof header), "Unprepare");
  Check(midiStreamClose(m_hStream), "Close");
}

cString cMidiStream::ErrorText(MMRESULT code) {
  if (code == MMSYSERR_NOERROR) return cString();
  char text[512];
  midiOutGetErrorTextA(code, text, sizeof text);
  return cString(text);
}

void cMidiStream::Check(MMRESULT result, const char* what) const {
  if (result != MMSYSERR_NOERROR) ReportPrintfDebug("Midi %s %s %s", m_strPath.c_str(), what, ErrorText(result).c_str());
}

DWORD cMidiStream::EventsEnd() const {
  // Bytes 18-21 are the single track's big-endian length, and the end is clamped to the image so a
  // wrong length never reads past it: length 100 in a 110-byte image gives 110, not 122.
  const DWORD length =
      static_cast<DWORD>(m_vImage[18] << 24 | m_vImage[19] << 16 | m_vImage[20] << 8 | m_vImage[21]);
  const DWORD end = kMidiImageEvents + length;
  return end < m_vImage.size() ? end : static_cast<DWORD>(m_vImage.size());
}

eMidiStreamState cMidiStream::State() const {
  std::lock_guard lock(m_mutex);
  return m_eState;
}

DWORD cMidiStream::ReadPosition() const {
  std::lock_guard lock(m_mutex);
  return m_dwReadPos;
}

DWORD cMidiStream::FillBuffer(MIDIHDR& header) const {
  std::memset(header.lpData, 0, header.dwBufferLength);
  const std::span<const BYTE> image(m_vImage);
  const DWORD end = EventsEnd();
  DWORD pos = m_dwReadPos;
  // committed moves only when an event is stored or dropped, so meta events skipped after it are
  // read again by the next fill and their deltas reach the next queued event there.
  DWORD committed = pos;  // after the last event taken into the buffer or dropped
  DWORD used = 0;
  DWORD pendingDelta = 0;  // of meta events and dropped events, for the next queued event
  long lastEvent = -1;
  while (pos < end) {
    DWORD delta = 0;
    const int deltaBytes = ReadVlq(image.subspan(pos, end - pos), delta);
    const DWORD at = pos + static_cast<DWORD>(deltaBytes);
    if (deltaBytes == 0 || at >= end) break;
    const BYTE status = image[at];
    DWORD next = 0;
    // A record is 12 bytes, with the delta at 0, a zero word at 4 and the event word at 8; a long
    // event adds its bytes, padded to a multiple of 4.
    DWORD need = 12;
    DWORD word = 0;
    DWORD payloadAt = 0;
    DWORD payloadLength = 0;
    bool endOfTrack = false;
    if (status == 0xF0 || status == 0xF7) {
      DWORD length = 0;
      const int lengthBytes = at + 1 < end ? ReadVlq(image.subspan(at + 1, end - at - 1), length) : 0;
      payloadAt = at + 1 + static_cast<DWORD>(lengthBytes);
      if (lengthBytes == 0 || length > end - payloadAt) break;
      payloadLength = length + 1;  // the status byte goes first
      // E.g. an F0 event with length 5 gives payloadLength 6 and need 12 + 8 = 20.
      need += (payloadLength + 3) & ~3u;
      word = MEVT_F_LONG | payloadLength;
      next = payloadAt + length;
    } else if (status == 0xFF) {
      if (at + 2 >= end) break;
      const BYTE type = image[at + 1];
      // Tempo and end of track as the converter writes them; other forms are plain meta events.
      if (type == 0x51 && image[at + 2] == 3 && at + 5 < end) {
        // The 24-bit tempo goes in the low bytes, with MEVT_TEMPO in the top byte.
        word = static_cast<DWORD>(MEVT_TEMPO) << 24 | image[at + 3] << 16 | image[at + 4] << 8 | image[at + 5];
        next = at + 6;
      } else if (type == 0x2F && image[at + 2] == 0) {
        // The callback flag makes the device report this event, which OnPosition recognises as the
        // song's end.
        word = MEVT_F_CALLBACK | kEndOfTrackWord;
        next = at + 3;
        endOfTrack = true;
      } else {
        DWORD length = 0;
        const int lengthBytes = ReadVlq(image.subspan(at + 2, end - at - 2), length);
        if (lengthBytes == 0 || length > end - at - 2 - static_cast<DWORD>(lengthBytes)) break;
        pendingDelta += delta;  // nothing is queued for it, but its time counts
        pos = at + 2 + static_cast<DWORD>(lengthBytes) + length;
        continue;
      }
    } else if (status >= 0xC0 && status <= 0xDF) {
      if (at + 1 >= end) break;
      word = status | image[at + 1] << 8;
      next = at + 2;
    } else {
      if (at + 2 >= end) break;
      word = status | image[at + 1] << 8 | image[at + 2] << 16;
      next = at + 3;
    }
    if (used + need > header.dwBufferLength) {
      if (used > 0) break;  // the next buffer takes it
      pendingDelta += delta;  // bigger than an empty buffer: it can never be queued
      pos = committed = next;
      continue;
    }
    char* event = header.lpData + used;
    // E.g. a skipped meta event with delta 10 before a note with delta 5 gives the note 15.
    PutWord(event, pendingDelta + delta);
    PutWord(event + 8, word);
    if (payloadLength > 0) {
      event[12] = static_cast<char>(status);
      std::memcpy(event + 13, image.data() + payloadAt, payloadLength - 1);
    }
    lastEvent = static_cast<long>(used);
    used += need;
    pendingDelta = 0;
    pos = committed = next;
    if (endOfTrack) break;
  }
  // The device reports reaching the buffer's last event, and the next buffer is queued then.
  if (lastEvent >= 0) {
    char* last = header.lpData + lastEvent + 8;
    PutWord(last, GetWord(last) | MEVT_F_CALLBACK);
  }
  header.dwBytesRecorded = used;
  header.dwFlags.store(0);
  header.lpNext = nullptr;
  header.dwOffset = 0;
  header.reserved = 0;
  // Only the bytes of events stored or dropped count, so a fill that stops on a truncated event
  // leaves the read position at that event.
  return committed - m_dwReadPos;
}

void cMidiStream::QueueBufferLocked() {
  // Nothing is queued past the events' end or into a buffer the device still holds; m_nCurrent
  // then stays put, so the same buffer is tried again on the next report.
  if (m_dwReadPos >= EventsEnd()) return;
  MIDIHDR& header = m_aHeader[static_cast<std::size_t>(m_nCurrent)];
  if (header.dwFlags.load() & MHDR_INQUEUE) return;
  m_dwReadPos += FillBuffer(header);
  Check(midiOutPrepareHeader(m_hStream, &header, sizeof header), "Prepare");
  Check(midiStreamOut(m_hStream, &header, sizeof header), "Out");
  m_nCurrent = (m_nCurrent + 1) % kBufferCount;
}

void cMidiStream::Start(int bLoop) {
  std::lock_guard lock(m_mutex);
  StartLocked(bLoop);
}

void cMidiStream::StartLocked(int bLoop) {
  if (!IsReady()) return;
  m_bLoop = bLoop;
  if (m_eState == MIDISTREAM_PLAYING) return;
  // A paused stream resumes with its buffers still queued; from stopped, the first buffer is
  // already queued and the second is added.
  const bool resumed = m_eState == MIDISTREAM_PAUSED;
  Check(midiStreamRestart(m_hStream), "Restart");
  m_eState = MIDISTREAM_PLAYING;
  if (!resumed) QueueBufferLocked();
}

void cMidiStream::Stop(int bPause) {
  std::lock_guard lock(m_mutex);
  StopLocked(bPause);
}

void cMidiStream::StopLocked(int bPause) {
  if (!IsReady()) return;
  if (!bPause) {
    Check(midiStreamStop(m_hStream), "Stop");
    m_eState = MIDISTREAM_STOPPED;
    // Stopping rewinds to the first event and readies the first buffer again, as after
    // construction.
    m_dwReadPos = kMidiImageEvents;
    QueueBufferLocked();
  } else if (m_eState == MIDISTREAM_PLAYING) {
    Check(midiStreamPause(m_hStream), "Pause");
    m_eState = MIDISTREAM_PAUSED;
  }
}

void cMidiStream::OnDeviceReport(UINT message, MIDIHDR* header) {
  // Only position reports matter, and they are queued for the stream thread rather than handled in
  // the device's callback.
  if (message != MOM_POSITIONCB) return;
  {
    std::lock_guard lock(m_queueMutex);
    m_queue.push_back(header);
  }
  m_queueCv.notify_all();
}

void cMidiStream::WaitIdle() {
  std::unique_lock lock(m_queueMutex);
  // m_bBusy covers a report that has left the queue but is still being handled.
  m_queueCv.wait(lock, [this] { return (m_queue.empty() && !m_bBusy) || m_bQuit; });
}

void cMidiStream::ThreadProc() {
  std::unique_lock lock(m_queueMutex);
  for (;;) {
    m_queueCv.wait(lock, [this] { return m_bQuit || !m_queue.empty(); });
    if (m_bQuit) return;
    MIDIHDR* header = m_queue.front();
    m_queue.pop_front();
    m_bBusy = true;
    // The queue lock is released during OnPosition so the device's reports can still be queued
    // while one is handled.
    lock.unlock();
    OnPosition(header);
    lock.lock();
    m_bBusy = false;
    m_queueCv.notify_all();
  }
}

void cMidiStream::OnPosition(MIDIHDR* header) {
  std::lock_guard lock(m_mutex);
  // The device hands a buffer back before it reports its last event; a buffer that is queued
  // again was refilled since, and the report is out of date.
  if (header->dwFlags.load() & MHDR_INQUEUE) return;
  const DWORD word = GetWord(header->lpData + header->dwOffset + 8);
  // The callback flag sits in the high bits, so only the low 24 bits are compared.
  if ((word & 0xFFFFFF) == kEndOfTrackWord) {
    if (m_eState == MIDISTREAM_STOPPED) return;  // stopped meanwhile: stays stopped
    const bool playing = m_eState == MIDISTREAM_PLAYING;
    StopLocked(0);
    // A song that ends while paused is rewound but not restarted; only a playing, looping one
    // starts again, which queues its second buffer.
    if (m_bLoop && playing) StartLocked(1);
  } else if (m_dwReadPos < EventsEnd()) {
    QueueBufferLocked();
  }
}
