#pragma once
// The two palettes that references name: the common palette and the stage palette of the stage
// being played.
enum ePaletteSource { PALETTE_COMMON, PALETTE_STAGE };
enum ePaletteList { PALETTE_BLOCKS, PALETTE_CHARAS, PALETTE_ITEMS };

// Number of entries in that list of the palette as it stands now.
int PaletteListSize(ePaletteSource source, ePaletteList list);
// The index is neither negative nor past the last entry.
bool PaletteIndexValid(ePaletteSource source, ePaletteList list, int index);
