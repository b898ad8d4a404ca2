#pragma once
// The settings of "System.ini" and of "user_data\Option.dat" that the shell (entry point, main
// window, scene manager) reads, in one place until the settings records take their place.
// "System.ini" is read with the key rows of the system data: one key, "=" and a value per line,
// blanks in the key dropped, the value ending at a blank or "/", a line "Exit" ending the file.
// The options keep their defaults.
#include <cstdint>

#include "foundation/Vector.h"
#include "project/SystemIniKey.h"

struct SHELLSETTINGS {
  // System.ini
  std::int32_t nDirect3D = 2;
  std::int32_t nWindowMode = 0;
  std::int32_t nBpp = 0;
  std::int32_t nVSync = 2;
  std::int32_t nD3DFontCache = 0;
  std::int32_t nDDFontCache = 1;
  std::int32_t nShowFps = 1;
  std::int32_t nEnglish = 0;
  // Option.dat
  std::int32_t bGamePad = 1;     // re-check the game pads on every poll outside play
  std::int32_t nColor = 0;       // the 8-bit blend set
  std::int32_t nBgmVolume = 7;   // music volume level 0-7
};

extern SHELLSETTINGS ssShell;

// The defaults of the key rows (rows 0-5, 7 and 9), then the keys of the file that name those
// rows. 0 when the file cannot be opened (the defaults stay).
int ReadShellSettings(const char* path, const cVector<cSystemIniKey>& rows);
