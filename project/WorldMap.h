#pragma once
// The story mode's world map, "data\WorldMap.dat": a grid of chip cells, the points with their
// stage entries, the start cell and the background. Start-up loads it into wmProject; the player
// only reads it afterwards.
#include <cstdint>

#include "foundation/Record.h"
#include "project/MapChip.h"
#include "project/MapPoint.h"

class cWorldMap : public cRecord {
 public:
  // A 20 x 15 grid of chip 0 without chips or points, start 9, 7.
  cWorldMap();
  void DefineFields(std::int32_t version) override;
  // The body, chips, cells and both point lists, the upgrades of older files, then Normalize.
  // A file whose lists or grid do not hold together fails.
  void Read(cRecordFile& file) override;
  // Normalize, then everything that Read reads.
  void Write(cRecordFile& file) override;

  void SetDefaults();
  // A grid of width x height cells keeping what the old grid held where both overlap; 0 (and
  // nothing changed) for a size below 1 or a grid too large for a file.
  int SetSize(int width, int height);
  // Cells that name no chip become 0, points outside the grid are dropped, and a start cell
  // beyond the last column or row is pulled onto it.
  void Normalize();

  // The first point on the cell, or null.
  cMapPoint* FindPointAt(int x, int y);
  const cMapPoint* FindPointAt(int x, int y) const;
  // 1 when a stage entry names the stage of the key with that variation (flag 0: none).
  int HasStage(const cString& key, int flag, int number, int value) const;

  // The cell vector's index of a cell of the grid.
  int CellIndex(int x, int y) const { return x + (y << m_nPitchShift); }

  std::int32_t m_nWidth = 0;
  std::int32_t m_nHeight = 0;
  std::int32_t m_nPitch = 0;       // the row stride: the smallest power of two not below the width
  std::int32_t m_nPitchShift = 0;  // its base-2 logarithm
  cVector<cMapChip> m_vChip;
  cVector<std::int32_t> m_vCell;  // chip indices, row after row of m_nPitch entries
  cVector<cMapPoint> m_vPoint;
  cVector<cMapPoint> m_vSecondPoint;  // carried for the editor
  std::int32_t m_nStartX = 0;
  std::int32_t m_nStartY = 0;
  std::int32_t m_nBackColor = 0;  // palette number of the fill
  std::int32_t m_bBackPicture = 0;
  cString m_strWorldName;
  cString m_strBackPicture;

 private:
  void ReadCells(cRecordFile& file);
  // The grid reaches no cell beyond the cell vector.
  bool GridFitsCells() const;
  // Files before the chips had names: five impassable and five passable chips.
  void UpgradeChips();
};

extern cWorldMap wmProject;
