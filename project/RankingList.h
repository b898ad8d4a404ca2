#pragma once
// One ranking list of a stage: 20 places, each empty or holding a name and a value, ordered by
// the value (larger first, or smaller first for times).
#include <cstdint>

#include "foundation/Record.h"
#include "media/gfx/SurfaceData.h"

constexpr int kRankingPlaces = 20;

class cRankingEntry : public cRecord {
 public:
  cRankingEntry();
  void DefineFields(std::int32_t version) override;

  std::int32_t m_bUsed = 0;  // 0: an empty place
  cString m_strName;
  std::int32_t m_nValue = 0;
};

class cRankingList : public cRecord {
 public:
  // An empty list (Reset).
  cRankingList();
  void DefineFields(std::int32_t version) override;
  // The record part, then the entries.
  void Read(cRecordFile& file) override;
  void Write(cRecordFile& file) override;
  // Smaller values first, 20 empty places (a longer list is cut).
  void Reset();

  // The place a value would take: the first empty place, or the first whose value it beats; an
  // equal value ranks below. -1 when it takes none.
  int FindInsertPos(std::int32_t nValue) const;
  // Enters the value at its place; the last place drops out. A value that takes no place
  // changes nothing.
  void Insert(const char* name, std::int32_t nValue);
  // The ranking box of list nList (its caption and value format) at x, y, with the pointer at
  // nCursorRow (-1 none); the hint for switching lists when the play mode ranks more than one.
  void Draw(DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y, std::int32_t nList, std::int32_t nCursorRow,
            std::int32_t nPlayMode);

  cVector<cRankingEntry> m_vEntry;
  std::int32_t m_bHighFirst = 0;  // 1: larger values rank higher
};
