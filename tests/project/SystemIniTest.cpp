/*
 * Checks how the system settings are read against the key rows of the project's system data.
 * SetSystemIniDefaults fills a SYSTEMINI from those rows; ReadSystemIni then overwrites the fields
 * named in a byte span or a file, returning 1 when the text ends properly; LoadSystemIni reads the
 * settings file in the current folder and falls back to the defaults when the read fails. Each
 * parameterised case starts from the defaults of a new project's rows, possibly edited, applies
 * the changes the text should make, and compares every field.
 */
#include "project/SystemIni.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "foundation/FatalError.h"
#include "project/SystemData.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace std::string_literals;

namespace {

// The key rows of a new project.
cVector<cSystemIniKey> NewProjectKeys() { return cSystemData().m_vIniKey; }

// The settings as SetSystemIniDefaults leaves them for the given rows, starting from a zeroed
// SYSTEMINI.
SYSTEMINI Defaults(const cVector<cSystemIniKey>& keys) {
  SYSTEMINI ini{};
  SetSystemIniDefaults(ini, keys);
  return ini;
}

// Views the string's bytes without copying; embedded NUL bytes stay in the span because the length
// comes from size().
std::span<const std::uint8_t> Span(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A replay value is compared only when the expected key is present, because the defaults clear the
// present flags but leave the values as they were.
void ExpectSameSettings(const SYSTEMINI& actual, const SYSTEMINI& expected) {
  EXPECT_EQ(actual.Direct3D, expected.Direct3D);
  EXPECT_EQ(actual.WindowMode, expected.WindowMode);
  EXPECT_EQ(actual.Bpp, expected.Bpp);
  EXPECT_EQ(actual.VSync, expected.VSync);
  EXPECT_EQ(actual.D3D_FontCache, expected.D3D_FontCache);
  EXPECT_EQ(actual.DD_FontCache, expected.DD_FontCache);
  EXPECT_EQ(actual.DD_VideoStretch, expected.DD_VideoStretch);
  EXPECT_EQ(actual.ShowFps, expected.ShowFps);
  EXPECT_EQ(actual.English, expected.English);
  EXPECT_EQ(actual.Midi_DirectMusic, expected.Midi_DirectMusic);
  EXPECT_STREQ(actual.FreeStage, expected.FreeStage);
  for (int i = 0; i < REPLAYINI_COUNT; ++i) {
    EXPECT_EQ(actual.Replay[i].bPresent, expected.Replay[i].bPresent) << strReplayIniKey[i];
    if (expected.Replay[i].bPresent) {
      EXPECT_EQ(actual.Replay[i].nValue, expected.Replay[i].nValue) << strReplayIniKey[i];
    }
  }
}

// Marks a replay key present with the given value.
void SetReplay(SYSTEMINI& ini, int key, std::int32_t value) { ini.Replay[key] = REPLAYINIKEY{1, value}; }

// One case: a name, the text, the expected return of ReadSystemIni, the edit that turns the
// defaults into the expected settings, and an optional edit to the key rows that is applied before
// both the defaults and the read.
struct INICASE {
  const char* pName;
  std::string strText;
  int nResult;
  // What the text changes from the defaults.
  std::function<void(SYSTEMINI&)> expect;
  // Changes to the key rows of a new project.
  std::function<void(cVector<cSystemIniKey>&)> keys = nullptr;
};

std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

// Blanks end a value, so "Direct3D= 1" sets Direct3D from an empty value, 0, and "WindowMode=1
// Bpp=16" holds two entries; keys compare with case, but blanks and tabs inside a key are dropped.
// FreeStage takes values of 2 to 259 bytes and keeps its earlier value otherwise. 10000 empty
// lines end the read with 1 although no end line came, while 9999 reach the end of the text and
// give 0.
const INICASE kIniCases[] = {
    {"one setting then the end line", "WindowMode=1\nExit\n", 1, [](SYSTEMINI& e) { e.WindowMode = 1; }},
    // The caller restores the defaults after a failure; the read itself has set what it read.
    {"no line feed after the end line", "WindowMode=1\nExit", 0, [](SYSTEMINI& e) { e.WindowMode = 1; }},
    {"no end line", "WindowMode=1\n", 0, [](SYSTEMINI& e) { e.WindowMode = 1; }},
    {"end of text inside a value", "WindowMode=1", 0, [](SYSTEMINI&) {}},
    {"empty text", "", 0, [](SYSTEMINI&) {}},
    {"blanks and tabs in a key", " Window Mode\t=1\nExit\n", 1, [](SYSTEMINI& e) { e.WindowMode = 1; }},
    {"blank after the equals sign", "Direct3D= 1\nExit\n", 1, [](SYSTEMINI& e) { e.Direct3D = 0; }},
    {"lower-case key", "windowmode=1\nExit\n", 1, [](SYSTEMINI&) {}},
    {"lower-case end line", "WindowMode=1\nexit\n", 0, [](SYSTEMINI& e) { e.WindowMode = 1; }},
    {"comment behind a value", "WindowMode=1 // window\nVSync=0//off\nExit\n", 1,
     [](SYSTEMINI& e) {
       e.WindowMode = 1;
       e.VSync = 0;
     }},
    {"comment holding an equals sign sets nothing", "WindowMode=1 // Bpp=16\nExit\n", 1,
     [](SYSTEMINI& e) { e.WindowMode = 1; }},
    {"two entries on one line", "WindowMode=1 Bpp=16\nExit\n", 1,
     [](SYSTEMINI& e) {
       e.WindowMode = 1;
       e.Bpp = 16;
     }},
    {"lines without a value are ignored", "\n\nWindowMode\nShowFps=0\n\nExit\n", 1, [](SYSTEMINI& e) { e.ShowFps = 0; }},
    {"numbers as atoi reads them", "Bpp=+16bit\nVSync=-1\nDD_VideoStretch=abc\nEnglish=99999999999\nD3D_FontCache=-99999999999\nExit\n",
     1,
     [](SYSTEMINI& e) {
       // As atoi reads them: "+16bit" stops at the letters and gives 16, "abc" gives 0, and the
       // eleven-digit values are expected to saturate at INT_MAX and INT_MIN.
       e.Bpp = 16;
       e.VSync = -1;
       e.DD_VideoStretch = 0;
       e.English = INT_MAX;
       e.D3D_FontCache = INT_MIN;
     }},
    {"rows 9 and 10", "English=1\nMidi_DirectMusic=0\nExit\n", 1,
     [](SYSTEMINI& e) {
       // English and Midi_DirectMusic come from rows 9 and 10, the last two of the eleven rows
       // that are read.
       e.English = 1;
       e.Midi_DirectMusic = 0;
     }},
    {"stage path of one byte is no path", "FreeStage=ab\nFreeStage=c\nExit\n", 1,
     [](SYSTEMINI& e) { std::strcpy(e.FreeStage, "ab"); }},
    {"stage path of 259 bytes", "FreeStage=" + Repeat('p', 259) + "\nExit\n", 1,
     [](SYSTEMINI& e) { std::strcpy(e.FreeStage, Repeat('p', 259).c_str()); }},
    {"stage path of 260 bytes is ignored", "FreeStage=ab\nFreeStage=" + Repeat('p', 260) + "\nExit\n", 1,
     [](SYSTEMINI& e) { std::strcpy(e.FreeStage, "ab"); }},
    {"Windows line ends", "WindowMode=1\r\nFreeStage=data\\stg4\\a.stg4_001\r\nBpp=16\r\nExit\r\n", 1,
     [](SYSTEMINI& e) {
       // The carriage return before each line feed is dropped, so the path keeps its backslashes
       // and ends at 001.
       e.WindowMode = 1;
       e.Bpp = 16;
       std::strcpy(e.FreeStage, "data\\stg4\\a.stg4_001");
     }},
    {"only the carriage return before the line feed is dropped", "FreeStage=ab\r\r\nExit\n", 1,
     [](SYSTEMINI& e) { std::strcpy(e.FreeStage, "ab\r"); }},
    {"replay on above 2", "Replay_On=5\nExit\n", 1, [](SYSTEMINI& e) { SetReplay(e, REPLAYINI_ON, 2); }},
    {"negative replay on cancels the earlier line", "Replay_On=5\nReplay_On=-1\nExit\n", 1, [](SYSTEMINI&) {}},
    {"replay keys within range", "Replay_AutomaticSave=0\nReplay_PlaybackOrder=3\nExit\n", 1,
     [](SYSTEMINI& e) {
       // Replay_PlaybackOrder=3 comes back as 2, the same upper limit as Replay_On=5.
       SetReplay(e, REPLAYINI_AUTOMATIC_SAVE, 0);
       SetReplay(e, REPLAYINI_PLAYBACK_ORDER, 2);
     }},
    {"message progress 21 is off", "Replay_AutomaticMessageProgress=21\nExit\n", 1,
     [](SYSTEMINI& e) { SetReplay(e, REPLAYINI_AUTOMATIC_MESSAGE_PROGRESS, 21); }},
    {"message progress above 21 is 10 seconds", "Replay_AutomaticMessageProgress=22\nExit\n", 1,
     [](SYSTEMINI& e) { SetReplay(e, REPLAYINI_AUTOMATIC_MESSAGE_PROGRESS, 20); }},
    {"negative message progress is absent", "Replay_AutomaticMessageProgress=-3\nExit\n", 1, [](SYSTEMINI&) {}},
    {"a renamed row 0 takes the new name only", "Direct3D=1\nDirectX=0\nExit\n", 1,
     [](SYSTEMINI& e) { e.Direct3D = 0; },
     [](cVector<cSystemIniKey>& keys) { keys[0].m_strName = "DirectX"; }},
    {"rows past the eleventh are ignored", "Extra=5\nExit\n", 1, [](SYSTEMINI&) {},
     [](cVector<cSystemIniKey>& keys) {
       // A twelfth row named Extra is never consulted, so Extra=5 changes nothing.
       keys.push_back(cSystemIniKey());
       keys.back().SetInt("Extra", 0);
     }},
    {"NUL inside a key ends the text", "VSync=1\nWind\0owMode=1\n"s, 1, [](SYSTEMINI& e) { e.VSync = 1; }},
    {"NUL ends a value and the read goes on", "WindowMode=1\0Bpp=16\nExit\n"s, 1,
     [](SYSTEMINI& e) {
       // The NUL ends the WindowMode value as a line end would, and Bpp=16 after it is still read.
       e.WindowMode = 1;
       e.Bpp = 16;
     }},
    {"3000-byte value is kept to 2047 bytes", "FreeStage=" + Repeat('v', 3000) + "\nVSync=1\nExit\n", 1,
     [](SYSTEMINI& e) { e.VSync = 1; }},
    {"3000-byte key is kept to 2047 bytes", Repeat('K', 3000) + "=1\nVSync=1\nExit\n", 1,
     [](SYSTEMINI& e) {
       // The key is cut to 2047 bytes; renaming row 2 to that cut key makes the long line set Bpp,
       // the field of row 2.
       e.Bpp = 1;
       e.VSync = 1;
     },
     [](cVector<cSystemIniKey>& keys) { keys[2].m_strName = Repeat('K', 2047); }},
    {"10000 passes end the read", Repeat('\n', 10000), 1, [](SYSTEMINI&) {}},
    {"9999 passes and the end of the text", Repeat('\n', 9999), 0, [](SYSTEMINI&) {}},
};

class SystemIniTextTest : public ::testing::TestWithParam<INICASE> {};

TEST_P(SystemIniTextTest, GivesTheSettings) {
  const INICASE& test = GetParam();
  // The expected settings and the read start from the same rows, so a case's row edit shifts both.
  cVector<cSystemIniKey> keys = NewProjectKeys();
  if (test.keys) test.keys(keys);
  SYSTEMINI expected = Defaults(keys);
  test.expect(expected);

  SYSTEMINI ini = Defaults(keys);
  EXPECT_EQ(ReadSystemIni(Span(test.strText), ini, keys), test.nResult);
  ExpectSameSettings(ini, expected);
}

// Each case runs as its own test, named case0, case1 and so on by its index.
INSTANTIATE_TEST_SUITE_P(Texts, SystemIniTextTest, ::testing::ValuesIn(kIniCases),
                         [](const ::testing::TestParamInfo<INICASE>& info) { return "case" + std::to_string(info.index); });

// Clears the global bFatalError around each test and gives each test a fresh temporary folder.
class SystemIniTest : public ::testing::Test {
 protected:
  void SetUp() override { bFatalError = 0; }
  void TearDown() override { bFatalError = 0; }
  cTempDir m_dir;
};

TEST_F(SystemIniTest, DefaultsComeFromTheKeyRows) {
  SYSTEMINI ini{};
  // The replay keys start present with 9, so the test can show the defaults clear each flag.
  for (REPLAYINIKEY& replay : ini.Replay) replay = REPLAYINIKEY{1, 9};
  SetSystemIniDefaults(ini, NewProjectKeys());
  EXPECT_EQ(ini.Direct3D, 2);
  EXPECT_EQ(ini.WindowMode, 0);
  EXPECT_EQ(ini.Bpp, 0);
  EXPECT_EQ(ini.VSync, 2);
  EXPECT_EQ(ini.D3D_FontCache, 0);
  EXPECT_EQ(ini.DD_FontCache, 1);
  EXPECT_EQ(ini.DD_VideoStretch, 0);
  EXPECT_EQ(ini.ShowFps, 1);
  EXPECT_STREQ(ini.FreeStage, "");
  EXPECT_EQ(ini.English, 0);
  EXPECT_EQ(ini.Midi_DirectMusic, 1);
  for (const REPLAYINIKEY& replay : ini.Replay) {
    EXPECT_EQ(replay.bPresent, 0);
    EXPECT_EQ(replay.nValue, 9);  // only the flags are reset
  }

  // The text of row 8 and the integers of renumbered rows; a text too long for the field is cut.
  cVector<cSystemIniKey> keys = NewProjectKeys();
  keys[8].m_strValue = "data\\stg4\\Start.stg4_001";
  keys[9].m_nValue = 1;
  keys[10].m_nValue = 0;
  SetSystemIniDefaults(ini, keys);
  EXPECT_STREQ(ini.FreeStage, "data\\stg4\\Start.stg4_001");
  EXPECT_EQ(ini.English, 1);
  EXPECT_EQ(ini.Midi_DirectMusic, 0);
  // 400 bytes come back as 259, the same limit a FreeStage value read from text has.
  keys[8].m_strValue = std::string(400, 'x');
  SetSystemIniDefaults(ini, keys);
  EXPECT_EQ(std::strlen(ini.FreeStage), 259u);
  // Cutting the text does not count as an error.
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(SystemIniTest, FewerThanElevenKeyRowsTakeTheFatalErrorPath) {
  cVector<cSystemIniKey> keys = NewProjectKeys();
  // Dropping the last row leaves ten, which SetSystemIniDefaults reports through bFatalError.
  keys.pop_back();
  SYSTEMINI ini{};
  SetSystemIniDefaults(ini, keys);
  EXPECT_EQ(bFatalError, 1);
}

TEST_F(SystemIniTest, TheFileIsFoundWithoutRegardToCase) {
  const cVector<cSystemIniKey> keys = NewProjectKeys();
  WriteBytes(m_dir / "system.INI", Hex("57 69 6E 64 6F 77 4D 6F 64 65 3D 32 0A 45 78 69 74 0A"));  // WindowMode=2, Exit
  SYSTEMINI ini = Defaults(keys);
  // The name asked for differs from the file on disk only in case and still reads; a missing name
  // gives 0.
  EXPECT_EQ(ReadSystemIni(m_dir.Game("System.ini").c_str(), ini, keys), 1);
  EXPECT_EQ(ini.WindowMode, 2);
  EXPECT_EQ(ReadSystemIni(m_dir.Game("Missing.ini").c_str(), ini, keys), 0);
}

TEST_F(SystemIniTest, StartUpLoadRestoresTheDefaultsAfterAFailure) {
  const cVector<cSystemIniKey> keys = NewProjectKeys();
  cScopedCurrentDir here(m_dir.Path());
  const SYSTEMINI defaults = Defaults(keys);

  // No file: the defaults, every replay key absent.
  SYSTEMINI ini{};
  // Without a file LoadSystemIni gives 0 and also clears the replay flags set here.
  for (REPLAYINIKEY& replay : ini.Replay) replay = REPLAYINIKEY{1, 1};
  EXPECT_EQ(LoadSystemIni(ini, keys), 0);
  ExpectSameSettings(ini, defaults);

  // Without the line feed after Exit the read fails after it has set WindowMode and Replay_On, and
  // LoadSystemIni is expected to put the defaults back.
  const std::string partly = "WindowMode=1\nReplay_On=1\nExit";
  WriteBytes(m_dir / "System.ini", Bytes(partly.begin(), partly.end()));
  EXPECT_EQ(LoadSystemIni(ini, keys), 0);
  ExpectSameSettings(ini, defaults);

  // With the line feed the same text succeeds and both of its settings stay.
  const std::string whole = partly + "\n";
  WriteBytes(m_dir / "System.ini", Bytes(whole.begin(), whole.end()));
  EXPECT_EQ(LoadSystemIni(ini, keys), 1);
  SYSTEMINI expected = defaults;
  expected.WindowMode = 1;
  SetReplay(expected, REPLAYINI_ON, 1);
  ExpectSameSettings(ini, expected);
}

}  // namespace
