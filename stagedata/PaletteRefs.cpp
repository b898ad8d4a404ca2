#include "stagedata/PaletteRefs.h"

// Until the palettes are loaded, each list holds its one default record.
int PaletteListSize(ePaletteSource, ePaletteList) { return 1; }

bool PaletteIndexValid(ePaletteSource source, ePaletteList list, int index) {
  return index >= 0 && index < PaletteListSize(source, list);
}
