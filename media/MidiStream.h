#pragma once
// The program's own MIDI player: a converted file fed to the MIDI stream device through two
// alternating buffers. A stream thread of its own refills a buffer when the device reports
// reaching its last event, and at the end of the song stops, rewinds and (when looping) starts
// again. The player is created, started, stopped and destroyed on one thread (the UI thread);
// the state it shares with its stream thread is locked.
#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "media/MidiFile.h"
#include "platform/MidiStreamDevice.h"

enum eMidiStreamState { MIDISTREAM_STOPPED = 0, MIDISTREAM_PLAYING = 1, MIDISTREAM_PAUSED = 2 };

class cMidiStream : public cMidiFile {
 public:
  static constexpr int kBufferCount = 2;
  static constexpr DWORD kBufferSize = 24000;

  // Converts the file, opens the stream and readies the first buffer.
  explicit cMidiStream(const char* path);
  ~cMidiStream() override;
  cMidiStream(const cMidiStream&) = delete;
  cMidiStream& operator=(const cMidiStream&) = delete;

  // The file was converted and the stream opened: the player can play.
  bool IsReady() const { return HasImage() && m_hStream != nullptr; }

  void Start(int bLoop);
  // bPause 0: stop and rewind (the first buffer is ready again); 1: pause while playing.
  void Stop(int bPause);

  // For callers that drive the device's clock themselves (offline rendering): returns once the
  // stream thread has handled every report the device has made.
  void WaitIdle();

  eMidiStreamState State() const;
  DWORD ReadPosition() const;
  // A stream buffer, for looking at what was queued.
  const MIDIHDR& Header(int index) const { return m_aHeader[static_cast<std::size_t>(index)]; }

  static cString ErrorText(MMRESULT code);

 private:
  // Fills a buffer with the events from the read position on (the buffer is zeroed first);
  // returns the image bytes used. An event bigger than an empty buffer is dropped and its
  // delta goes to the next event, so the song never stalls.
  DWORD FillBuffer(MIDIHDR& header) const;
  void QueueBufferLocked();
  void StartLocked(int bLoop);
  void StopLocked(int bPause);
  DWORD EventsEnd() const;
  void Check(MMRESULT result, const char* what) const;
  void OnDeviceReport(UINT message, MIDIHDR* header);
  void ThreadProc();
  void OnPosition(MIDIHDR* header);

  // Shared with the stream thread.
  mutable std::mutex m_mutex;
  int m_nCurrent = 0;
  HMIDISTRM m_hStream = nullptr;
  std::array<MIDIHDR, kBufferCount> m_aHeader;
  std::array<std::vector<char>, kBufferCount> m_aBuffer;
  DWORD m_dwReadPos = kMidiImageEvents;
  eMidiStreamState m_eState = MIDISTREAM_STOPPED;
  int m_bLoop = 0;

  // The stream thread's queue of device reports.
  std::mutex m_queueMutex;
  std::condition_variable m_queueCv;
  std::deque<MIDIHDR*> m_queue;
  bool m_bBusy = false;
  bool m_bQuit = false;
  std::thread m_thread;
};
