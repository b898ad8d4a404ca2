/*
 * Plays one MIDI stream inside the sound output's mix. The public midiStream functions look up the
 * single open device in a shared slot and forward to it. The device keeps a queue of caller-owned
 * headers, which the mixer's Render calls walk one event at a time. Render turns each event's
 * delta ticks into samples and splits the synthesiser render at the sample where the next event
 * falls. It gathers MOM_POSITIONCB and MOM_DONE reports, which go to the callback once the device
 * lock is released. A header must be prepared before it can be queued, and it cannot be unprepared
 * while queued.
 */
#include "platform/MidiStreamDevice.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/MidiSynth.h"

namespace {

// Ticks per quarter note until midiStreamProperty sets another division.
constexpr DWORD kDefaultTimeDiv = 96;
constexpr DWORD kDefaultTempo = 500000;  // microseconds per quarter note: 120 beats a minute

// Reads an unaligned 32-bit word of the buffer at a byte offset; memcpy sidesteps the alignment
// and aliasing rules that a pointer cast would meet. Both callers read only within
// dwBytesRecorded, which NextEventDue checks first.
DWORD Word(const MIDIHDR& header, DWORD offset) {
  DWORD value;
  std::memcpy(&value, header.lpData + offset, sizeof value);
  return value;
}

// Without a sound output the device has neither mixer nor synthesiser: nothing renders it, so
// its buffers wait until it is stopped.
class cStreamDevice : public cAudioStream {
 public:
  // The device joins the mix at once but starts paused, so an early Render only renders the
  // synthesiser and never reads the queue. m_synth is null only when m_mixer is, so Render, which
  // calls it unchecked, never runs without one.
  cStreamDevice(std::shared_ptr<cAudioMixer> mixer, std::shared_ptr<cMidiSynth> synth, MIDISTREAMCALLBACK callback)
      : m_mixer(std::move(mixer)), m_synth(std::move(synth)), m_callback(std::move(callback)) {
    if (m_mixer) m_mixer->AddStream(this);
  }

  // Once out of the mix, no render (and so no report) can come any more.
  void LeaveMix() {
    if (m_mixer) m_mixer->RemoveStream(this);
  }

  // Renders frames in chunks. While playing, every due event is dispatched first, then the chunk
  // is cut to end where the next event falls. Example: at 48000 Hz, division 96 and tempo 500000
  // give 250 samples a tick, so a delta of 2 in a 512-frame render gives 500 frames, a dispatch,
  // then the last 12. Reports are delivered after the lock is released, so a callback that calls
  // the stream functions does not deadlock on the non-recursive mutex.
  void Render(float* out, int frames, int rate) override {
    std::vector<REPORT> reports;
    {
      std::lock_guard lock(m_mutex);
      int done = 0;
      while (done < frames) {
        int chunk = frames - done;
        if (m_bPlaying) {
          while (NextEventDue(rate, reports)) DispatchFront(reports);
          // The loop above leaves either no loaded delta or one not yet due, so the wait is
          // positive here and ceil keeps each chunk at least one frame long.
          if (m_bDeltaLoaded && m_dSamplesToEvent < chunk) chunk = static_cast<int>(std::ceil(m_dSamplesToEvent));
        }
        m_synth->Render(out + 2 * done, chunk, rate);
        // The small negative remainder from rounding up is carried into the next delta, so the
        // lateness does not add up over events.
        if (m_bPlaying && m_bDeltaLoaded) m_dSamplesToEvent -= chunk;
        done += chunk;
      }
    }
    Deliver(reports);
  }

  // The device keeps only the pointer, so the buffer must stay valid until MOM_DONE hands it back.
  // Clearing MHDR_DONE lets the caller wait on it again.
  MMRESULT Out(MIDIHDR* header) {
    std::lock_guard lock(m_mutex);
    const DWORD flags = header->dwFlags.load();
    if (!(flags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
    if (flags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    header->dwFlags.store((flags | MHDR_INQUEUE) & ~MHDR_DONE);
    m_queue.push_back(header);
    return MMSYSERR_NOERROR;
  }

  // The queue, offset and remaining wait are kept. Sounding notes are silenced because no note-off
  // is read while paused.
  void Pause() {
    std::lock_guard lock(m_mutex);
    m_bPlaying = false;
    if (m_synth) m_synth->AllNotesOff();
  }

  void Restart() {
    std::lock_guard lock(m_mutex);
    m_bPlaying = true;
  }

  // The song starts over from tick 0 at the starting tempo.
  void Stop() {
    std::vector<REPORT> reports;
    {
      std::lock_guard lock(m_mutex);
      if (m_synth) m_synth->AllNotesOff();
      while (!m_queue.empty()) FinishFront(reports);
      m_bPlaying = false;
      // Drops the loaded delta, so the next buffer's first event is timed from when playing
      // restarts.
      m_bDeltaLoaded = false;
      m_dSamplesToEvent = 0;
      m_dwTempo = kDefaultTempo;
    }
    Deliver(reports);
  }

  // Applies from the next delta loaded; a delta already converted keeps its samples.
  void SetTimeDiv(DWORD timeDiv) {
    std::lock_guard lock(m_mutex);
    m_dwTimeDiv = timeDiv;
  }

  // midiStreamClose refuses to close while this is true.
  bool HasQueued() {
    std::lock_guard lock(m_mutex);
    return !m_queue.empty();
  }

 private:
  // A callback call, gathered under the lock and made after it.
  struct REPORT {
    UINT message;
    MIDIHDR* header;
  };

  // Gives 0 for a zero division, which makes every event due at once. A negative high byte means
  // SMPTE timing: 25 frames per second with 40 ticks a frame at 48000 Hz gives 48000 / 1000 = 48
  // samples a tick. Otherwise the division is ticks per quarter note, scaled by the tempo.
  double SamplesPerTick(int rate) const {
    const auto smpte = static_cast<std::int8_t>((m_dwTimeDiv >> 8) & 0xFF);
    if (smpte < 0) {
      // Frames per second (29 stands for 29.97) times ticks per frame.
      const double fps = smpte == -29 ? 29.97 : -smpte;
      const DWORD ticksPerFrame = m_dwTimeDiv & 0xFF;
      return ticksPerFrame == 0 ? 0 : rate / (fps * ticksPerFrame);
    }
    const DWORD division = m_dwTimeDiv & 0x7FFF;
    return division == 0 ? 0 : rate * (m_dwTempo / 1e6) / division;
  }

  // The header at the front is done: handed back with MOM_DONE.
  void FinishFront(std::vector<REPORT>& reports) {
    MIDIHDR* header = m_queue.front();
    m_queue.pop_front();
    m_dwOffset = 0;
    header->dwFlags.store((header->dwFlags.load() & ~MHDR_INQUEUE) | MHDR_DONE);
    reports.push_back({MOM_DONE, header});
  }

  // Whether the next event is due now; loads its delta when it becomes the next.
  bool NextEventDue(int rate, std::vector<REPORT>& reports) {
    while (!m_queue.empty() && m_dwOffset + 12 > m_queue.front()->dwBytesRecorded) FinishFront(reports);
    if (m_queue.empty()) return false;
    if (!m_bDeltaLoaded) {
      // The delta is added rather than assigned, so the overshoot left from the last chunk counts
      // against it. It is converted at the tempo current now.
      m_dSamplesToEvent += Word(*m_queue.front(), m_dwOffset) * SamplesPerTick(rate);
      m_bDeltaLoaded = true;
    }
    return m_dSamplesToEvent <= 0;
  }

  // Steps 12 bytes for a short event, or 12 plus the long event's length rounded up to a multiple
  // of 4; a long event of 6 bytes takes 20. A position report stores the event's own offset in the
  // header before the step.
  void DispatchFront(std::vector<REPORT>& reports) {
    MIDIHDR* header = m_queue.front();
    const DWORD offset = m_dwOffset;
    const DWORD event = Word(*header, offset + 8);
    DWORD size = 12;
    if (event & MEVT_F_LONG) {
      const DWORD length = event & 0xFFFFFF;
      size += (length + 3) & ~3u;
      if (offset + size > header->dwBytesRecorded) {
        FinishFront(reports);  // a long event running past the buffer's end is not played
        m_bDeltaLoaded = false;
        return;
      }
      // Only MEVT_LONGMSG reaches the synthesiser, with or without its callback flag. Other long
      // events are skipped but may still report.
      if (((event >> 24) & ~(MEVT_F_CALLBACK >> 24)) == MEVT_LONGMSG)
        m_synth->LongMessage(reinterpret_cast<const std::uint8_t*>(header->lpData + offset + 12), length);
    } else {
      // The low six bits of the top byte give the short event type, below the long and callback
      // flags.
      switch ((event >> 24) & 0x3F) {
        case MEVT_SHORTMSG: {
          const DWORD status = event & 0xFF;
          // Values below 0x80 and system messages from 0xF0 are not passed on.
          if (status >= 0x80 && status < 0xF0) m_synth->ShortMessage(event & 0xFFFFFF);
          break;
        }
        case MEVT_TEMPO:
          // Microseconds per quarter note from the low 24 bits; used only when the division is not
          // SMPTE.
          m_dwTempo = event & 0xFFFFFF;
          break;
        default:
          break;
      }
    }
    m_bDeltaLoaded = false;
    if (event & MEVT_F_CALLBACK) {
      header->dwOffset = offset;
      reports.push_back({MOM_POSITIONCB, header});
    }
    m_dwOffset = offset + size;
    // A header whose last event has just played is handed back now, not at the next render.
    if (m_dwOffset >= header->dwBytesRecorded) FinishFront(reports);
  }

  void Deliver(const std::vector<REPORT>& reports) {
    if (!m_callback) return;
    // Reports go out in the order gathered, so a buffer's position reports precede its MOM_DONE.
    for (const REPORT& report : reports) m_callback(report.message, report.header);
  }

  std::shared_ptr<cAudioMixer> m_mixer;
  std::shared_ptr<cMidiSynth> m_synth;
  MIDISTREAMCALLBACK m_callback;
  // Guards the queue and play state between the mixing thread's Render and the calling threads.
  std::mutex m_mutex;
  std::deque<MIDIHDR*> m_queue;
  DWORD m_dwOffset = 0;  // of the next event in the front header
  bool m_bPlaying = false;
  DWORD m_dwTimeDiv = kDefaultTimeDiv;
  DWORD m_dwTempo = kDefaultTempo;
  bool m_bDeltaLoaded = false;     // the next event's delta is in m_dSamplesToEvent
  double m_dSamplesToEvent = 0;  // samples until the next event is due (may be a fraction late)
};

// The handle given out is the open device's address, so FindDevice refuses a closed or unknown
// handle by comparing against it.
struct DeviceSlot {
  std::mutex mutex;
  std::shared_ptr<cStreamDevice> open;
};

DeviceSlot& StreamDeviceSlot() {
  static DeviceSlot slot;
  return slot;
}

// Returns a shared owner, so the device outlives a close made on another thread while this caller
// still uses it.
std::shared_ptr<cStreamDevice> FindDevice(HMIDISTRM stream) {
  DeviceSlot& slot = StreamDeviceSlot();
  std::lock_guard lock(slot.mutex);
  if (!slot.open || reinterpret_cast<cStreamDevice*>(stream) != slot.open.get()) return nullptr;
  return slot.open;
}

}  // namespace

// Only one stream exists: cMidi must be 1 and the device id 0 or MIDI_MAPPER. Without a sound
// output the device is made without mixer or synthesiser. With an output but no synthesiser, the
// call fails.
MMRESULT midiStreamOpen(HMIDISTRM* stream, UINT* deviceId, DWORD cMidi, MIDISTREAMCALLBACK callback) {
  if (!stream || cMidi != 1) return MMSYSERR_INVALPARAM;
  if (deviceId && *deviceId != MIDI_MAPPER && *deviceId != 0) return MMSYSERR_BADDEVICEID;
  DeviceSlot& slot = StreamDeviceSlot();
  std::lock_guard lock(slot.mutex);
  if (slot.open) return MMSYSERR_ALLOCATED;
  std::shared_ptr<cAudioMixer> mixer = AcquireAudioOutput();
  std::shared_ptr<cMidiSynth> synth;
  if (mixer) {
    synth = MidiStreamSynth(mixer->Rate());
    if (!synth) return MMSYSERR_NODRIVER;
  }
  slot.open = std::make_shared<cStreamDevice>(std::move(mixer), std::move(synth), std::move(callback));
  *stream = reinterpret_cast<HMIDISTRM>(slot.open.get());
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamClose(HMIDISTRM stream) {
  std::shared_ptr<cStreamDevice> device = FindDevice(stream);
  if (!device) return MMSYSERR_INVALHANDLE;
  if (device->HasQueued()) return MIDIERR_STILLPLAYING;
  // Leaves the mix before the slot drops its reference, so no render runs on a device being
  // destroyed.
  device->LeaveMix();
  DeviceSlot& slot = StreamDeviceSlot();
  std::lock_guard lock(slot.mutex);
  slot.open.reset();
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamProperty(HMIDISTRM stream, BYTE* data, DWORD property) {
  std::shared_ptr<cStreamDevice> device = FindDevice(stream);
  if (!device) return MMSYSERR_INVALHANDLE;
  // Only setting the time division is accepted. The struct is copied out because data need not be
  // aligned.
  if (!data || property != (MIDIPROP_SET | MIDIPROP_TIMEDIV)) return MMSYSERR_INVALPARAM;
  MIDIPROPTIMEDIV timeDiv;
  std::memcpy(&timeDiv, data, sizeof timeDiv);
  if (timeDiv.cbStruct != sizeof timeDiv) return MMSYSERR_INVALPARAM;
  device->SetTimeDiv(timeDiv.dwTimeDiv);
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamOut(HMIDISTRM stream, MIDIHDR* header, UINT size) {
  std::shared_ptr<cStreamDevice> device = FindDevice(stream);
  if (!device) return MMSYSERR_INVALHANDLE;
  if (!header || size != sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
  return device->Out(header);
}

MMRESULT midiStreamPause(HMIDISTRM stream) {
  std::shared_ptr<cStreamDevice> device = FindDevice(stream);
  if (!device) return MMSYSERR_INVALHANDLE;
  device->Pause();
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamRestart(HMIDISTRM stream) {
  std::shared_ptr<cStreamDevice> device = FindDevice(stream);
  if (!device) return MMSYSERR_INVALHANDLE;
  device->Restart();
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamStop(HMIDISTRM stream) {
  std::shared_ptr<cStreamDevice> device = FindDevice(stream);
  if (!device) return MMSYSERR_INVALHANDLE;
  device->Stop();
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutReset(HMIDISTRM stream) { return midiStreamStop(stream); }

// Only MHDR_PREPARED is set; the buffer stays the caller's.
MMRESULT midiOutPrepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size) {
  if (!FindDevice(stream)) return MMSYSERR_INVALHANDLE;
  if (!header || size != sizeof(MIDIHDR) || !header->lpData || header->dwBufferLength == 0) return MMSYSERR_INVALPARAM;
  header->dwFlags.fetch_or(MHDR_PREPARED);
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutUnprepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size) {
  if (!FindDevice(stream)) return MMSYSERR_INVALHANDLE;
  if (!header || size != sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
  // A queued header stays prepared until MOM_DONE or a stop hands it back.
  if (header->dwFlags.load() & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
  header->dwFlags.fetch_and(~MHDR_PREPARED);
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutGetErrorTextA(MMRESULT code, char* text, UINT size) {
  if (!text || size == 0) return MMSYSERR_INVALPARAM;
  const char* message = "Unknown error.";
  switch (code) {
    case MMSYSERR_NOERROR: message = "The command was carried out."; break;
    case MMSYSERR_BADDEVICEID: message = "The device does not exist."; break;
    case MMSYSERR_ALLOCATED: message = "The device is already in use."; break;
    case MMSYSERR_INVALHANDLE: message = "The handle is not valid."; break;
    case MMSYSERR_NODRIVER: message = "There is no sound output or no sound font for MIDI."; break;
    case MMSYSERR_INVALPARAM: message = "A parameter is not valid."; break;
    case MIDIERR_UNPREPARED: message = "The buffer is not prepared."; break;
    case MIDIERR_STILLPLAYING: message = "Buffers are still queued."; break;
    default: break;
  }
  // The text is cut to fit size, terminator included. An unknown code still succeeds with a
  // generic text.
  std::snprintf(text, size, "%s", message);
  return MMSYSERR_NOERROR;
}
