#pragma once
// The project files that start-up reads whole into a record. A file that cannot be read ends the
// start-up with "%s のロードに失敗！" and its path.
#include "foundation/Record.h"

// Loads the record from the file at that index of strPath; false, after the report, when the file
// cannot be read.
bool LoadProjectFile(cRecord& record, int nPath);

// Loads pltCommon from "data\CommonPalette.cplt4". Its entries enter every stage of the project
// (its player charas through the heroes that take their groups from them), so a palette whose
// entries hold a number that play would index a table past (the editor never writes one) is
// refused as a file that cannot be read, and pltCommon keeps what it held.
bool LoadCommonPalette();
