/*
 * Resolves palette references. The common source is always pltCommon, and the stage source is the
 * innermost live cStagePaletteScope's palette, or the played stage's palette when none lives. Each
 * scope restores the pointer it saved, so scopes nest and must end in reverse order.
 */
#include "stagedata/PaletteRefs.h"

#include "stagedata/Palette.h"
#include "stagedata/Stage.h"

namespace {

cPalette* pScopedStagePalette = nullptr;

cPalette& Source(ePaletteSource source) {
  if (source == PALETTE_COMMON) return pltCommon;
  return pScopedStagePalette ? *pScopedStagePalette : stgPlay.m_pltStage;
}

template <class T>
T* Entry(cVector<T>& list, int index) {
  // A negative or too large index gives null instead of touching the list.
  return index >= 0 && index < list.Count() ? &list[index] : nullptr;
}

}  // namespace

cStagePaletteScope::cStagePaletteScope(cPalette& palette) : m_pPrevious(pScopedStagePalette) {
  pScopedStagePalette = &palette;
}

cStagePaletteScope::~cStagePaletteScope() { pScopedStagePalette = m_pPrevious; }

int PaletteListSize(ePaletteSource source, ePaletteList list) {
  const cPalette& palette = Source(source);
  switch (list) {
    case PALETTE_BLOCKS: return palette.m_vBlock.Count();
    case PALETTE_CHARAS: return palette.m_vChara.Count();
    case PALETTE_ITEMS: return palette.m_vItem.Count();
  }
  // A list value outside the enum counts as empty.
  return 0;
}

bool PaletteIndexValid(ePaletteSource source, ePaletteList list, int index) {
  return index >= 0 && index < PaletteListSize(source, list);
}

const cBlockParam* PaletteBlock(ePaletteSource source, int index) { return Entry(Source(source).m_vBlock, index); }
const cCharaParam* PaletteChara(ePaletteSource source, int index) { return Entry(Source(source).m_vChara, index); }
const cItemParam* PaletteItem(ePaletteSource source, int index) { return Entry(Source(source).m_vItem, index); }

cItemParam* GetItemParam(int kind, int index) {
  // Unlike PaletteItem, the stage kind here ignores any scope and always takes the played stage's
  // palette.
  if (kind == PALETTE_KIND_COMMON) return Entry(pltCommon.m_vItem, index);
  if (kind == PALETTE_KIND_STAGE) return Entry(stgPlay.m_pltStage.m_vItem, index);
  return nullptr;
}
