/*
 * Loads, saves and resizes the world map record. Read takes the registered fields, the chip list,
 * the cell grid and both point lists, rejects a grid that would index past its cells, rebuilds the
 * chips of files before version 812, then normalizes; Write normalizes before storing the same
 * sequence. Cells sit in rows of a power-of-two pitch, so CellIndex is a shift and an add, and
 * SetSize, GridFitsCells and Normalize all depend on that layout.
 */
#include "project/WorldMap.h"

#include <algorithm>

#include "foundation/DebugLog.h"
#include "foundation/GlobalOrder.h"
#include "foundation/Int32.h"
#include "foundation/PathName.h"

cWorldMap wmProject GLOBAL_ORDER(GLOBAL_WM_PROJECT);

namespace {

// UpgradeChips rebuilds exactly this many chips, with images 0 to 9.
constexpr int kUpgradeChipCount = 10;
// Keeps 1 << shift within a 32-bit int and bounds the shift that GridFitsCells accepts.
constexpr int kMaxPitchShift = 30;

}  // namespace

cWorldMap::cWorldMap() {
  DefineFields(kFormatVersion);
  SetDefaults();
}

void cWorldMap::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_nWidth);
  AddField32(&m_nHeight);
  AddField32(&m_nPitch);
  AddField32(&m_nPitchShift);
  AddField32(&m_nStartX);
  AddField32(&m_nStartY);
  AddField32(&m_nBackColor);
  AddField32(&m_bBackPicture);
  AddString(&m_strWorldName);
  AddString(&m_strBackPicture);
}

void cWorldMap::Read(cRecordFile& file) {
  cRecord::Read(file);
  ReadRecordVector(m_vChip, file);
  ReadCells(file);
  ReadRecordVector(m_vPoint, file);
  ReadRecordVector(m_vSecondPoint, file);
  // After a failed read the grid check and Normalize are skipped, since members may be only partly
  // loaded.
  if (file.Failed()) return;
  // Must pass before Normalize, which touches the cell at every CellIndex inside the grid.
  if (!GridFitsCells()) {
    file.Fail();
    return;
  }
  // Chips are replaced before Normalize, so cell values are checked against the rebuilt ten-chip
  // list.
  if (!VersionAtLeast(nFileVersion, 812)) UpgradeChips();
  Normalize();
}

void cWorldMap::ReadCells(cRecordFile& file) {
  const std::int32_t count = file.ReadInt32();
  // A count of 0 or less stores no cells: the grid keeps the cells it has.
  if (file.Failed() || count <= 0) return;
  // A count the remaining bytes cannot cover fails before resizing, so a corrupt count allocates
  // nothing.
  if (static_cast<std::size_t>(count) > file.Remaining() / sizeof(std::int32_t)) {
    file.Fail();
    return;
  }
  m_vCell.resize(static_cast<std::size_t>(count));
  file.Read(m_vCell.data(), sizeof(std::int32_t) * m_vCell.size());
}

bool cWorldMap::GridFitsCells() const {
  if (m_nWidth <= 0 || m_nHeight <= 0 || m_nPitchShift < 0 || m_nPitchShift > kMaxPitchShift) return false;
  // The last cell the grid uses is column width-1 of row height-1, so reach is that index plus
  // one; width 20, height 15, shift 5 needs 14*32+20 = 468 cells.
  const std::int64_t reach = ((std::int64_t{m_nHeight} - 1) << m_nPitchShift) + m_nWidth;
  return reach <= static_cast<std::int64_t>(m_vCell.size());
}

void cWorldMap::UpgradeChips() {
  m_vChip.resize(kUpgradeChipCount);
  for (int i = 0; i < kUpgradeChipCount; ++i) {
    cMapChip& chip = m_vChip[i];
    chip.m_nImage = i;
    chip.m_bImpassable = i < 5 ? 1 : 0;
    chip.m_strName = i < 5 ? "移動不可" : "移動可";
    chip.m_strMemo.clear();
  }
}

void cWorldMap::Write(cRecordFile& file) {
  // Normalizing first stores only cells, a start and points that are already in range for the next
  // Read.
  Normalize();
  cRecord::Write(file);
  WriteRecordVector(m_vChip, file);
  WriteValueVector(m_vCell, file);
  WriteRecordVector(m_vPoint, file);
  WriteRecordVector(m_vSecondPoint, file);
}

void cWorldMap::SetDefaults() {
  Clear();
  m_strWorldName = "ワールド";
  m_nStartX = 9;
  m_nStartY = 7;
  m_nBackColor = 16;
  m_bBackPicture = 0;
  SetSize(20, 15);
  m_vPoint.clear();
  // The second list starts with one point named as the default, while m_vPoint starts empty.
  m_vSecondPoint.assign(1, cMapPoint());
  m_vSecondPoint[0].m_strName = "デフォルト";
}

int cWorldMap::SetSize(int width, int height) {
  // Counts the bits of width-1, the smallest shift with 1 << shift not below width; width 20 steps
  // 19, 9, 4, 2, 1 to shift 5 and pitch 32, width 1 gives shift 0.
  int shift = 0;
  if (width > 0)
    for (int rest = width - 1; rest > 0; rest /= 2) ++shift;
  // Below 1, or more cells than a file can count.
  if (width <= 0 || height <= 0 || shift > kMaxPitchShift || std::int64_t{height} << shift > INT32_MAX) {
    // A rejected size returns before any member is touched.
    DebugErrorBoxf("SetSize()で 0 を指定しました！");
    return 0;
  }
  cVector<std::int32_t> oldCells;
  const int oldWidth = m_nWidth;
  const int oldHeight = m_nHeight;
  const int oldShift = m_nPitchShift;
  // Only a grid that holds cells is moved out and copied back; an empty one just gets fresh cells.
  const bool keep = !m_vCell.empty();
  if (keep) {
    DebugErrorBoxf("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_nWidth, m_nPitch, m_nPitchShift);
    oldCells = std::move(m_vCell);
  }
  m_nWidth = width;
  m_nHeight = height;
  m_nPitchShift = shift;
  m_nPitch = 1 << shift;
  // Every new cell starts as chip 0; height << shift was checked against INT32_MAX above.
  m_vCell.assign(static_cast<std::size_t>(height) << shift, 0);
  if (keep) {
    // Copies the overlapping rectangle, reading old cells with the old shift because the pitch may
    // have changed.
    for (int y = 0; y < std::min(oldHeight, height); ++y)
      for (int x = 0; x < std::min(oldWidth, width); ++x) m_vCell[CellIndex(x, y)] = oldCells[x + (y << oldShift)];
  }
  return 1;
}

void cWorldMap::Normalize() {
  // Only a start at or past the edge moves; a negative start is left as it is.
  if (m_nStartX >= m_nWidth) m_nStartX = SubWrap(m_nWidth, 1);
  if (m_nStartY >= m_nHeight) m_nStartY = SubWrap(m_nHeight, 1);
  const auto chips = static_cast<std::uint32_t>(m_vChip.size());
  for (int y = 0; y < m_nHeight; ++y) {
    for (int x = 0; x < m_nWidth; ++x) {
      std::int32_t& cell = m_vCell[CellIndex(x, y)];
      // The unsigned cast puts negative cell values above any chip count, so they reset to 0 as
      // well; with no chips every cell becomes 0.
      if (static_cast<std::uint32_t>(cell) >= chips) cell = 0;
    }
  }
  // Only m_vPoint is filtered; m_vSecondPoint is kept whole, and points with negative coordinates
  // pass this test.
  std::erase_if(m_vPoint, [this](const cMapPoint& point) { return point.m_nX >= m_nWidth || point.m_nY >= m_nHeight; });
}

cMapPoint* cWorldMap::FindPointAt(int x, int y) {
  for (cMapPoint& point : m_vPoint)
    if (point.m_nX == x && point.m_nY == y) return &point;
  return nullptr;
}

const cMapPoint* cWorldMap::FindPointAt(int x, int y) const { return const_cast<cWorldMap*>(this)->FindPointAt(x, y); }

int cWorldMap::HasStage(const cString& key, int flag, int number, int value) const {
  for (const cMapPoint& point : m_vPoint) {
    for (const cMapStage& stage : point.m_vStage) {
      if (stage.m_nKind != MAPSTAGE_WORLD) continue;
      // The stage file name, after RemoveExtensionStr and with everything from its last "-1" cut,
      // gets a trailing dot and must equal the key exactly; a name "a-1b" becomes "a.".
      cString name = stage.m_strStageFile;
      RemoveExtensionStr(name);
      const std::size_t dashOne = name.rfind("-1");
      if (dashOne != cString::npos) name.erase(dashOne);
      name += '.';
      if (name != key) continue;
      // A nonzero flag needs a variation entry with the same number and value; flag 0 accepts only
      // entries without a variation, and the first match returns 1.
      if (flag ? stage.m_bVariation && stage.m_nVariationNumber == number && stage.m_nVariationValue == value
               : !stage.m_bVariation)
        return 1;
    }
  }
  return 0;
}
