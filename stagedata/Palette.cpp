/*
 * Loads and saves the block, chara and item lists in that order. It keeps each list at least two
 * entries long, with every entry validated and its references checked.
 */
#include "stagedata/Palette.h"

namespace {

template <class T>
void NormalizeList(cVector<T>& list) {
  // A one-entry list gets a default entry appended, so size 1 becomes 2; longer lists keep their
  // size.
  if (list.size() < 2) list.resize(2);
  for (T& entry : list) {
    entry.Validate();
    entry.CheckRefs();
  }
}

}  // namespace

cPalette::cPalette() : m_vBlock(1), m_vChara(1), m_vItem(1) { DefineFields(nVersion); }

void cPalette::DefineFields(std::int32_t) { ClearFields(); }

void cPalette::Read(cRecordFile& file) {
  cRecord::Read(file);
  ReadLists(file);
  // Runs after the lists are read, so entry 0 is a default entry whatever the file held. Normalize
  // comes last so that padding entries are validated too.
  ResetEntryZero();
  // A common palette entry inherits once, while it is read, and keeps no flags.
  for (cBlockParam& block : m_vBlock) block.m_vInherit.Fill(0);
  for (cCharaParam& chara : m_vChara) chara.m_vInherit.Fill(0);
  for (cItemParam& item : m_vItem) item.m_vInherit.Fill(0);
  Normalize();
}

void cPalette::Write(cRecordFile& file) {
  Normalize();
  cRecord::Write(file);
  WriteLists(file);
}

void cPalette::ReadLists(cRecordFile& file) {
  ReadRecordVector(m_vBlock, file);
  ReadRecordVector(m_vChara, file);
  ReadRecordVector(m_vItem, file);
}

void cPalette::WriteLists(cRecordFile& file) {
  WriteRecordVector(m_vBlock, file);
  WriteRecordVector(m_vChara, file);
  WriteRecordVector(m_vItem, file);
}

void cPalette::ResetEntryZero() {
  if (!m_vBlock.empty()) m_vBlock[0] = cBlockParam();
  if (!m_vChara.empty()) m_vChara[0] = cCharaParam();
  if (!m_vItem.empty()) m_vItem[0] = cItemParam();
}

void cPalette::Normalize() {
  NormalizeList(m_vBlock);
  NormalizeList(m_vChara);
  NormalizeList(m_vItem);
}
