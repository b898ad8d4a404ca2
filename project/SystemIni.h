#pragma once
// "System.ini": the player's text settings in the project folder. The names and defaults of the
// first eleven keys are the project's System.ini key rows, matched by row position; the four
// replay keys have fixed names. Start-up fills iniSystem once; afterwards it is only read.
#include <cstdint>
#include <span>

#include "foundation/PathName.h"
#include "foundation/String.h"
#include "foundation/Vector.h"
#include "project/SystemIniKey.h"

// The key rows in row order: the fields they fill.
enum eSystemIniRow {
  INIROW_DIRECT3D,
  INIROW_WINDOW_MODE,
  INIROW_BPP,
  INIROW_VSYNC,
  INIROW_D3D_FONT_CACHE,
  INIROW_DD_FONT_CACHE,
  INIROW_DD_VIDEO_STRETCH,
  INIROW_SHOW_FPS,
  INIROW_FREE_STAGE,
  INIROW_ENGLISH,
  INIROW_MIDI_DIRECT_MUSIC,
  INIROW_COUNT
};

enum eReplayIniKey {
  REPLAYINI_ON,
  REPLAYINI_AUTOMATIC_SAVE,
  REPLAYINI_PLAYBACK_ORDER,
  REPLAYINI_AUTOMATIC_MESSAGE_PROGRESS,
  REPLAYINI_COUNT
};

// A replay key: absent (present 0) or its clamped value.
struct REPLAYINIKEY {
  std::int32_t bPresent;
  std::int32_t nValue;
};

// The fields keep the order of the rows 0-7, 9, 10, then row 8 (the text).
struct SYSTEMINI {
  std::int32_t Direct3D;
  std::int32_t WindowMode;
  std::int32_t Bpp;
  std::int32_t VSync;
  std::int32_t D3D_FontCache;
  std::int32_t DD_FontCache;
  std::int32_t DD_VideoStretch;
  std::int32_t ShowFps;
  std::int32_t English;
  std::int32_t Midi_DirectMusic;
  char FreeStage[kMaxPath];  // a stage file to start at once; empty: none
  REPLAYINIKEY Replay[REPLAYINI_COUNT];
};

extern SYSTEMINI iniSystem;

// "Replay_On", "Replay_AutomaticSave", "Replay_PlaybackOrder", "Replay_AutomaticMessageProgress",
// and an empty entry that ends the list.
extern const cString strReplayIniKey[REPLAYINI_COUNT + 1];

// Keys and values keep at most this many bytes; the rest of a longer one is read and dropped.
constexpr int kSystemIniTextMax = 2047;
// A file without an end line or a NUL byte ends after this many entries.
constexpr int kSystemIniMaxPasses = 10000;

// The defaults of the key rows; the replay keys become absent and keep their values. Fewer than
// eleven rows take the fatal-error path of the index-testing access.
void SetSystemIniDefaults(SYSTEMINI& ini, const cVector<cSystemIniKey>& keys);

// Reads the settings of a "System.ini" text; only the keys found change, so the defaults go
// first. 1 when the read reached its end ("Exit", a NUL byte or the last pass), 0 when the text
// ended inside an entry.
int ReadSystemIni(std::span<const std::uint8_t> text, SYSTEMINI& ini, const cVector<cSystemIniKey>& keys);
// The same for a file named by a game path; 0 when it cannot be read. Its Shift-JIS bytes are
// taken as they are.
int ReadSystemIni(const char* path, SYSTEMINI& ini, const cVector<cSystemIniKey>& keys);

// The start-up read of "System.ini" in the current folder: the defaults, then the file. A failed
// read is reported (report file and message box) and leaves nothing of the file behind. 1 when
// the file was read.
int LoadSystemIni(SYSTEMINI& ini, const cVector<cSystemIniKey>& keys);
