/*
 * Fills the global shell settings from a System.ini-style file. Each key row's default goes into
 * its field first. Then every key=value line naming one of the first 11 rows overrides that field.
 * Rows 6, 8 and 10 have no field, so a line naming them is matched and ignored.
 */
#include "project/ShellSettings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/GamePath.h"

SHELLSETTINGS ssShell;

namespace {

// The settings field of key row i, or null for rows the shell does not read.
std::int32_t* FieldOfRow(SHELLSETTINGS& s, int row) {
  switch (row) {
    case 0: return &s.nDirect3D;
    case 1: return &s.nWindowMode;
    case 2: return &s.nBpp;
    case 3: return &s.nVSync;
    case 4: return &s.nD3DFontCache;
    case 5: return &s.nDDFontCache;
    case 7: return &s.nShowFps;
    case 9: return &s.nEnglish;
    default: return nullptr;
  }
}

void Apply(const cVector<cSystemIniKey>& rows, const std::string& key, const std::string& value) {
  // Only the first row whose name matches is used.
  for (int row = 0; row < rows.Count() && row < 11; ++row) {
    if (rows[row].m_strName != key) continue;
    if (std::int32_t* field = FieldOfRow(ssShell, row)) *field = std::atoi(value.c_str());
    return;
  }
}

}  // namespace

int ReadShellSettings(const char* path, const cVector<cSystemIniKey>& rows) {
  for (int row = 0; row < rows.Count() && row < 11; ++row)
    if (std::int32_t* field = FieldOfRow(ssShell, row)) *field = rows[row].m_nValue;
  std::FILE* file = std::fopen(GamePathToDisk(path).c_str(), "rb");
  if (!file) return 0;
  std::string line;
  // A line ends at a newline, a NUL byte or end of file; NUL and end of file also end the read.
  for (int c = std::fgetc(file);; c = std::fgetc(file)) {
    if (c != EOF && c != '\n' && c != 0) {
      line += static_cast<char>(c);
      continue;
    }
    std::string key;
    std::size_t at = 0;
    for (; at < line.size() && line[at] != '='; ++at)
      if (line[at] != ' ' && line[at] != '\t' && line[at] != '\r') key += line[at];
    // A line without '=' whose key is Exit stops the read before the rest of the file.
    if (at == line.size() && key == "Exit") break;
    // The value starts after '=' and stops at a blank, tab, '/' or CR. If none follows, npos takes
    // the rest of the line. Example: "VSync=1 // on" gives "1".
    if (at < line.size()) Apply(rows, key, line.substr(at + 1, line.find_first_of(" \t/\r", at + 1) - at - 1));
    if (c == EOF || c == 0) break;
    line.clear();
  }
  std::fclose(file);
  return 1;
}
