#pragma once
// A palette: the block, chara and item entries that records inherit from and that commands
// create objects from. The common palette is a file of its own; every stage carries one more.
#include <cstdint>

#include "foundation/Record.h"
#include "stagedata/BlockParam.h"
#include "stagedata/CharaParam.h"
#include "stagedata/ItemParam.h"

class cPalette : public cRecord {
 public:
  // One default entry in each list.
  cPalette();
  // A palette registers no field.
  void DefineFields(std::int32_t version) override;
  // The common palette: the lists, entry 0 of each made the default entry again, every inherit
  // flag cleared, then Normalize.
  void Read(cRecordFile& file) override;
  // Normalize, then the body.
  void Write(cRecordFile& file) override;

  // The three lists, each an int32 count and the entries; every entry resolves its inheritance
  // against the palettes as they stand while it is read.
  void ReadLists(cRecordFile& file);
  void WriteLists(cRecordFile& file);
  // Entry 0 of each list that has one becomes a new default entry.
  void ResetEntryZero();
  // Fills each list up to two entries; validates every entry and checks its references.
  void Normalize();

  cVector<cBlockParam> m_vBlock;
  cVector<cCharaParam> m_vChara;
  cVector<cItemParam> m_vItem;
};

// The common palette, "data\CommonPalette.cplt4"; loaded at start-up, read-only afterwards.
extern cPalette pltCommon;
