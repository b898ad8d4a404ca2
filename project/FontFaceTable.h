#pragma once
// The font faces that the system data's font-face index chooses from, as Windows names them;
// the font layer maps each to a face it has.
#include <cstdint>

#include "foundation/String.h"

constexpr int kFontFaceCount = 122;
// "ＭＳ Ｐゴシック", the face of a new project.
constexpr std::int32_t kDefaultFontFace = 60;

// The faces in index order, closed by an empty entry.
extern const cString tblFontFace[kFontFaceCount + 1];

// The face at index; an index outside the list gives the default face.
const cString& FontFaceName(std::int32_t index);
