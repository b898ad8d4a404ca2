#pragma once
// What the block, chara and item parameter records share: the palette entry they inherit from,
// the inherit flags, the conditions, the name and the cell of a placed object.
#include <cstdint>

#include "foundation/Record.h"
#include "stagedata/Condition.h"
#include "stagedata/PaletteRefs.h"

// Palette kinds of a record's inheritance source.
enum ePaletteKind { PALETTE_KIND_NONE = 0, PALETTE_KIND_COMMON = 1, PALETTE_KIND_STAGE = 2 };

class cParamRecord : public cRecord {
 public:
  // The defaults of a new record in the registered fields; conditions, flows and commands stay.
  virtual void Reset() = 0;
  // Repairs the palette and database references and the values out of range; run at the end
  // of every read and before every write.
  virtual void Validate() = 0;
  // Checks the references into the palettes; run with Validate when a palette or a stage is
  // normalised.
  virtual void CheckRefs() = 0;
  // Copies the flagged groups from the palette entry named; run once, when the record is read.
  virtual void Inherit() = 0;

  std::int16_t m_nX = 0;  // cell of a placed object
  std::int16_t m_nY = 0;
  std::uint8_t m_byPaletteKind = 0;
  std::int16_t m_nPaletteIndex = 0;  // 0: no inheritance
  std::uint8_t m_byCondMode = 0;     // 0 all conditions must hold, 1 at least one
  std::uint8_t m_byCondOnce = 0;     // once held, the conditions count as holding from then on
  cString m_strName;
  cVector<std::uint8_t> m_vInherit;  // one flag per parameter group
  cVector<cCondition> m_vCondition;

 protected:
  // The four fields every record registers first.
  void DefineHead();
  // x and y.
  void ReadPosition(cRecordFile& file);
  void WritePosition(cRecordFile& file);
  // An empty list on disk keeps the flags the record has.
  void ReadInheritFlags(cRecordFile& file);
  // Brings the flags to the group count, moves those from index up by one place (the last is
  // dropped) and sets the flag at index: a group added at index is inherited by older records.
  void InsertInheritFlag(int index, int groupCount);
  // A reference of kind 1 or 2 past the end of its palette's list is turned off.
  void ValidatePaletteRef(ePaletteList list);
  // Files before 219 numbered the shot graphics one lower.
  static void UpgradeShotGraphic(std::int16_t& graphic, std::uint8_t kind);
  // The source a record inherits from: null for none; kind 1 and 2 look the index up in the
  // common and the stage palette, and an index outside the list turns the reference off.
  template <class T>
  const T* InheritSource(const T* (*lookUp)(ePaletteSource, int)) {
    if (m_nPaletteIndex == 0 || m_byPaletteKind == PALETTE_KIND_NONE) return nullptr;
    if (m_byPaletteKind != PALETTE_KIND_COMMON && m_byPaletteKind != PALETTE_KIND_STAGE) return nullptr;
    const T* source = lookUp(m_byPaletteKind == PALETTE_KIND_COMMON ? PALETTE_COMMON : PALETTE_STAGE, m_nPaletteIndex);
    if (!source) {
      m_byPaletteKind = PALETTE_KIND_NONE;
      m_nPaletteIndex = 0;
    }
    return source;
  }
  // Runs copier i for every set flag i; flags past the table select nothing.
  template <class T, std::size_t N>
  static void CopyGroups(T& record, const T& source, void (*const (&copiers)[N])(T&, const T&)) {
    for (int i = 0; i < record.m_vInherit.Count() && i < static_cast<int>(N); ++i)
      if (record.m_vInherit[i]) copiers[i](record, source);
  }
};
