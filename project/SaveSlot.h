#pragma once
// The 99 story save slots: their files "user_data\story\Story01.dat" ... "Story99.dat" and the
// list that the title and the map menu show.
#include <cstdint>

#include "foundation/Record.h"
#include "media/gfx/SurfaceData.h"
#include "platform/LocalTime.h"

constexpr int kSaveSlots = 99;

// One row of the slot list; never written to a file.
class cSaveSlot : public cRecord {
 public:
  cSaveSlot();
  void DefineFields(std::int32_t version) override;

  std::int32_t m_bUsed = 0;
  SYSTEMTIME m_stTime{};
  // The file is there but cannot be loaded (damaged, from a newer program, or holding what play
  // cannot use): the slot counts as used, so a new game never overwrites it, and it cannot be
  // continued.
  std::int32_t m_bUnreadable = 0;
};

extern cVector<cSaveSlot> vSaveSlot;

// "user_data\story\Story" with nSlot + 1 in two digits and ".dat".
void SaveSlotPath(cString& out, std::int32_t nSlot);
// Every slot's used flag and time from its file, loaded as LoadSlot loads it.
void ScanSaveSlots(cVector<cSaveSlot>& slots);
// The box of rows slots top .. top + rows - 1 at x, y: number and time of each used slot.
void DrawSaveSlotList(DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y, cVector<cSaveSlot>& slots,
                      std::int32_t top, std::int32_t rows);
