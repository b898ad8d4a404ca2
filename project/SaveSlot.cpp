/*
 * Keeps the list of story save slots. Each cSaveSlot registers m_bUsed as its only field.
 * ScanSaveSlots sets each slot's used flag, unreadable flag and time from a trial LoadSlot into
 * one scratch record. SaveSlotPath builds the file name, and DrawSaveSlotList draws the scanned
 * rows 16 dots apart with separator lines.
 */
#include "project/SaveSlot.h"

#include "foundation/Files.h"
#include "foundation/GlobalOrder.h"
#include "media/gfx/Fill.h"
#include "project/Paths.h"
#include "project/SaveData.h"
#include "project/SystemFonts.h"

namespace {

constexpr std::uint32_t kRowLineColor = 240;
constexpr int kListWidth = 320;

}  // namespace

// Holds kSaveSlots rows, indexed from 0.
cVector<cSaveSlot> vSaveSlot GLOBAL_ORDER(GLOBAL_SAVE_SLOT)(kSaveSlots);

cSaveSlot::cSaveSlot() { DefineFields(nVersion); }

void cSaveSlot::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_bUsed);
}

void SaveSlotPath(cString& out, std::int32_t nSlot) {
  // Slot index 0 gives the number 01.
  StrFormat(out, "%s%02d.dat", strPath[PATH_STORY_SAVE_PREFIX].c_str(), nSlot + 1);
}

void ScanSaveSlots(cVector<cSaveSlot>& slots) {
  // One scratch record serves every slot; a failed LoadSlot leaves it unchanged.
  cSaveData scratch;
  for (int i = 0; i < slots.Count(); ++i) {
    cSaveSlot& slot = slots[i];
    cString path;
    SaveSlotPath(path, i);
    slot.m_stTime = SYSTEMTIME{};
    slot.m_bUnreadable = 0;
    if (scratch.LoadSlot(i)) {
      slot.m_bUsed = 1;
      slot.m_stTime = scratch.m_stTime;
    } else {
      // A file that is there but cannot be loaded stays used, so that nothing overwrites it.
      slot.m_bUsed = slot.m_bUnreadable = FileExists(path.c_str());
    }
  }
}

void DrawSaveSlotList(DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y, cVector<cSaveSlot>& slots,
                      std::int32_t top, std::int32_t rows) {
  Font& font = ftSystem[kMediumFont];
  font.DrawBox(lpDst, x, y, kListWidth, 16 * rows);
  for (std::int32_t i = 0; i < rows; ++i) {
    const std::int32_t n = top + i;
    // Rows past either end of the list stay blank.
    if (n < 0 || n >= slots.Count()) continue;
    const cSaveSlot& slot = slots[n];
    font.Printf(lpDst, x + 16, y + 16 * i, "%d", n + 1);
    if (slot.m_bUnreadable) {
      font.Draw(lpDst, x + 64, y + 16 * i, "----/--/-- --:--", 0);
    } else if (slot.m_bUsed) {
      const SYSTEMTIME& t = slot.m_stTime;
      font.Printf(lpDst, x + 64, y + 16 * i, "%04d/%02d/%02d %02d:%02d\n", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute);
    }
  }
  // Draws a separator under each row except the last.
  for (std::int32_t i = 0; i + 1 < rows; ++i) DDFillRectPal(lpDst, x, y + 16 * i + 15, kListWidth, 1, kRowLineColor);
}
