#pragma once
// A MIDI stream device in the manner of the Windows MIDI stream functions, played by the MIDI
// synthesiser inside the sound output's mix. Stream buffers hold events of three 32-bit words
// {delta ticks, stream id, event}; the device plays them in order at the stream's time
// division and tempo, and reports reaching an event flagged for it (MOM_POSITIONCB) and the
// end of each buffer (MOM_DONE) through the callback, outside its own lock, on the mixing
// thread (or on the thread that stopped the stream, for buffers it hands back).
#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/MmSystem.h"

using HMIDISTRM = struct HMIDISTRM__*;

struct MIDIHDR {
  char* lpData = nullptr;
  DWORD dwBufferLength = 0;
  DWORD dwBytesRecorded = 0;
  std::uintptr_t dwUser = 0;
  std::atomic<DWORD> dwFlags{0};  // read by the player while the device plays
  MIDIHDR* lpNext = nullptr;
  std::uintptr_t reserved = 0;
  DWORD dwOffset = 0;  // offset of the event that a position report is about
};

struct MIDIPROPTIMEDIV {
  DWORD cbStruct;
  DWORD dwTimeDiv;
};

constexpr DWORD MHDR_DONE = 0x1;
constexpr DWORD MHDR_PREPARED = 0x2;
constexpr DWORD MHDR_INQUEUE = 0x4;

constexpr DWORD MEVT_F_SHORT = 0x00000000;
constexpr DWORD MEVT_F_LONG = 0x80000000;
constexpr DWORD MEVT_F_CALLBACK = 0x40000000;
constexpr BYTE MEVT_SHORTMSG = 0x00;
constexpr BYTE MEVT_TEMPO = 0x01;
constexpr BYTE MEVT_NOP = 0x02;
constexpr BYTE MEVT_LONGMSG = 0x80;

constexpr DWORD MIDIPROP_SET = 0x80000000;
constexpr DWORD MIDIPROP_TIMEDIV = 0x00000001;

constexpr UINT MOM_DONE = 0x3C9;
constexpr UINT MOM_POSITIONCB = 0x3CA;

constexpr UINT MIDI_MAPPER = 0xFFFFFFFF;

using MIDISTREAMCALLBACK = std::function<void(UINT message, MIDIHDR* header)>;

// Opens the one stream (paused, time division 96, tempo 500000 microseconds per quarter
// note). Fails without a synthesiser for the sound output, and while another stream is open.
// Without a sound output the stream plays nowhere: its buffers wait until it is stopped.
MMRESULT midiStreamOpen(HMIDISTRM* stream, UINT* deviceId, DWORD cMidi, MIDISTREAMCALLBACK callback);
// Fails while buffers are queued.
MMRESULT midiStreamClose(HMIDISTRM stream);
// Sets the time division (MIDIPROP_SET | MIDIPROP_TIMEDIV).
MMRESULT midiStreamProperty(HMIDISTRM stream, BYTE* data, DWORD property);
MMRESULT midiStreamOut(HMIDISTRM stream, MIDIHDR* header, UINT size);
MMRESULT midiStreamPause(HMIDISTRM stream);
MMRESULT midiStreamRestart(HMIDISTRM stream);
// Silences the notes, hands every queued buffer back, and goes back to tick 0 and the
// starting tempo, paused.
MMRESULT midiStreamStop(HMIDISTRM stream);
MMRESULT midiOutReset(HMIDISTRM stream);
MMRESULT midiOutPrepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size);
MMRESULT midiOutUnprepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size);
MMRESULT midiOutGetErrorTextA(MMRESULT code, char* text, UINT size);
