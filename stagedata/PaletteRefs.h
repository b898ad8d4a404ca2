#pragma once
// The two palettes that references name: the common palette and the stage palette of the stage
// being played.
class cBlockParam;
class cCharaParam;
class cItemParam;
class cPalette;

enum ePaletteSource { PALETTE_COMMON, PALETTE_STAGE };
enum ePaletteList { PALETTE_BLOCKS, PALETTE_CHARAS, PALETTE_ITEMS };

// Number of entries in that list of the palette as it stands now.
int PaletteListSize(ePaletteSource source, ePaletteList list);
// The index is neither negative nor past the last entry.
bool PaletteIndexValid(ePaletteSource source, ePaletteList list, int index);

// The entry at index of that palette's list; null when the index is outside the list.
const cBlockParam* PaletteBlock(ePaletteSource source, int index);
const cCharaParam* PaletteChara(ePaletteSource source, int index);
const cItemParam* PaletteItem(ePaletteSource source, int index);

// Kind 1: an item of the common palette, kind 2: of the stage being played; null for another
// kind or an index outside the list.
cItemParam* GetItemParam(int kind, int index);

// While it lives, references to the stage palette name this palette instead of the played
// stage's: a stage read or written apart from the played one (a replay's stage read into a copy)
// checks its references against its own palette.
class cStagePaletteScope {
 public:
  explicit cStagePaletteScope(cPalette& palette);
  ~cStagePaletteScope();
  cStagePaletteScope(const cStagePaletteScope&) = delete;
  cStagePaletteScope& operator=(const cStagePaletteScope&) = delete;

 private:
  cPalette* m_pPrevious;
};
