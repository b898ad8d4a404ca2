#include "project/SystemIni.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "foundation/FileIO.h"
#include "foundation/Report.h"

SYSTEMINI iniSystem;

const cString strReplayIniKey[REPLAYINI_COUNT + 1] = {
    "Replay_On", "Replay_AutomaticSave", "Replay_PlaybackOrder", "Replay_AutomaticMessageProgress", "",
};

namespace {

// The integer fields by key row; row 8 is the text.
std::int32_t SYSTEMINI::* const kIntField[INIROW_COUNT] = {
    &SYSTEMINI::Direct3D,
    &SYSTEMINI::WindowMode,
    &SYSTEMINI::Bpp,
    &SYSTEMINI::VSync,
    &SYSTEMINI::D3D_FontCache,
    &SYSTEMINI::DD_FontCache,
    &SYSTEMINI::DD_VideoStretch,
    &SYSTEMINI::ShowFps,
    nullptr,
    &SYSTEMINI::English,
    &SYSTEMINI::Midi_DirectMusic,
};

// The value's number as the C library's atoi reads it: leading white space, an optional sign,
// the digits up to the first other byte; 0 without digits. A number beyond the int32 range gives
// the nearer limit, as on Windows.
std::int32_t IniInt(const cString& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(value < kLimit ? value : kLimit - 1);
}

void CopyFreeStage(SYSTEMINI& ini, const cString& path) {
  const std::size_t length = std::min(path.size(), static_cast<std::size_t>(kMaxPath - 1));
  std::memcpy(ini.FreeStage, path.data(), length);
  ini.FreeStage[length] = '\0';
}

void ApplyKeyRow(SYSTEMINI& ini, const cVector<cSystemIniKey>& keys, const cString& key, const cString& value) {
  for (int row = 0; row < keys.Count(); ++row) {
    if (keys[row].m_strName != key) continue;
    if (row == INIROW_FREE_STAGE) {
      // A path of 259 bytes is the longest that fits; shorter than 2 is no path.
      if (value.size() >= 2 && value.size() <= kMaxPath - 1) CopyFreeStage(ini, value);
    } else if (row < INIROW_COUNT) {
      ini.*kIntField[row] = IniInt(value);
    }
    return;
  }
}

void ApplyReplayKey(SYSTEMINI& ini, const cString& key, const cString& value) {
  for (int i = 0; !strReplayIniKey[i].empty(); ++i) {
    if (strReplayIniKey[i] != key) continue;
    REPLAYINIKEY& replay = ini.Replay[i];
    const std::int32_t v = IniInt(value);
    replay.bPresent = 0;
    if (v < 0) return;  // cancels an earlier line of the same key
    replay.bPresent = 1;
    if (i == REPLAYINI_AUTOMATIC_MESSAGE_PROGRESS)
      replay.nValue = v >= 22 ? 20 : v;  // 21 is "OFF" and stays
    else
      replay.nValue = v >= 3 ? 2 : v;
    return;
  }
}

// Reads the text one byte at a time, as the entries are laid out.
class cIniReader {
 public:
  explicit cIniReader(std::span<const std::uint8_t> text) : m_text(text) {}

  bool AtEnd() const { return m_nPos >= m_text.size(); }
  char Next() { return static_cast<char>(m_text[m_nPos++]); }

 private:
  std::span<const std::uint8_t> m_text;
  std::size_t m_nPos = 0;
};

void AppendBounded(cString& buffer, char c) {
  if (buffer.size() < static_cast<std::size_t>(kSystemIniTextMax)) buffer.push_back(c);
}

enum eKeyEnd { KEY_VALUE_FOLLOWS, KEY_LINE_ENDED, KEY_READ_DONE, KEY_READ_FAILED };

eKeyEnd ReadKey(cIniReader& reader, cString& key) {
  key.clear();
  for (;;) {
    if (reader.AtEnd()) return KEY_READ_FAILED;
    const char c = reader.Next();
    if (c == '\r' || c == ' ' || c == '\t') continue;
    if (c == '\0') return KEY_READ_DONE;
    if (c == '\n') return key == "Exit" ? KEY_READ_DONE : KEY_LINE_ENDED;
    if (c == '=') return KEY_VALUE_FOLLOWS;
    AppendBounded(key, c);
  }
}

// False when the text ends inside the value.
bool ReadValue(cIniReader& reader, cString& value) {
  value.clear();
  for (;;) {
    if (reader.AtEnd()) return false;
    const char c = reader.Next();
    if (c == ' ' || c == '\t' || c == '/' || c == '\0') return true;
    if (c == '\n') {
      // A file with Windows line ends: the line's carriage return is no part of the value.
      if (!value.empty() && value.back() == '\r') value.pop_back();
      return true;
    }
    AppendBounded(value, c);
  }
}

}  // namespace

void SetSystemIniDefaults(SYSTEMINI& ini, const cVector<cSystemIniKey>& keys) {
  for (int row = 0; row < INIROW_COUNT; ++row) {
    const cSystemIniKey& key = keys[row];
    if (row == INIROW_FREE_STAGE)
      CopyFreeStage(ini, key.m_strValue);
    else
      ini.*kIntField[row] = key.m_nValue;
  }
  for (REPLAYINIKEY& replay : ini.Replay) replay.bPresent = 0;
}

int ReadSystemIni(std::span<const std::uint8_t> text, SYSTEMINI& ini, const cVector<cSystemIniKey>& keys) {
  cIniReader reader(text);
  cString key;
  cString value;
  for (int pass = 0; pass < kSystemIniMaxPasses; ++pass) {
    switch (ReadKey(reader, key)) {
      case KEY_READ_FAILED: return 0;
      case KEY_READ_DONE: return 1;
      case KEY_LINE_ENDED: continue;
      case KEY_VALUE_FOLLOWS: break;
    }
    if (!ReadValue(reader, value)) return 0;
    ApplyKeyRow(ini, keys, key, value);
    ApplyReplayKey(ini, key, value);
  }
  return 1;
}

int ReadSystemIni(const char* path, SYSTEMINI& ini, const cVector<cSystemIniKey>& keys) {
  std::vector<std::uint8_t> bytes;
  if (!path || !ReadWholeGameFile(path, bytes)) return 0;
  return ReadSystemIni(std::span<const std::uint8_t>(bytes), ini, keys);
}

int LoadSystemIni(SYSTEMINI& ini, const cVector<cSystemIniKey>& keys) {
  SetSystemIniDefaults(ini, keys);
  if (ReadSystemIni("System.ini", ini, keys)) return 1;
  ReportPrintfBox("System.ini の読み込みに失敗しました！");
  SetSystemIniDefaults(ini, keys);
  return 0;
}
