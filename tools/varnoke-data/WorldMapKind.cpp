// "WorldMap.dat": the story mode's world map.
#include <memory>

#include "DataFileKind.h"
#include "project/WorldMap.h"

namespace {

// This kind keeps the whole cWorldMap itself and loads and saves it through the map's own file
// calls.
class cWorldMapKind : public cDataFileKind {
 public:
  const char* Name() const override { return "world map"; }
  bool Matches(const std::string& fileName) const override { return fileName == "worldmap.dat"; }

  bool Load(const std::string& gamePath, std::string& message) override {
    if (!m_map.LoadFile(gamePath.c_str())) {
      // main passes this message through SjisToUtf8 before printing it.
      message = gamePath + " のロードに失敗！";
      return false;
    }
    // The version is copied as soon as the load succeeds, so PrintInfo reports this copy even if
    // the global changes later.
    m_nVersion = nFileVersion;
    return true;
  }

  // Only a SaveFile result of exactly 1 counts as success.
  bool Save(const std::string& gamePath) override { return m_map.SaveFile(gamePath.c_str()) == 1; }

  void PrintInfo(std::ostream& out) override {
    std::size_t stages = 0;
    // The stage lists of all points are summed, so points holding 2, 0 and 5 stages print "stage
    // entries: 7".
    for (const cMapPoint& point : m_map.m_vPoint) stages += point.m_vStage.size();
    out << "version: " << m_nVersion << "\n"
        << "size: " << m_map.m_nWidth << " x " << m_map.m_nHeight << "\n"
        << "pitch: " << m_map.m_nPitch << "\n"
        << "start: " << m_map.m_nStartX << ", " << m_map.m_nStartY << "\n"
        << "chips: " << m_map.m_vChip.size() << "\n"
        << "cells: " << m_map.m_vCell.size() << "\n"
        << "points: " << m_map.m_vPoint.size() << "\n"
        << "stage entries: " << stages << "\n"
        << "second list points: " << m_map.m_vSecondPoint.size() << "\n";
  }

 private:
  cWorldMap m_map;
  std::int32_t m_nVersion = 0;
};

const bool worldMapKindRegistered = RegisterDataFileKind([] { return std::make_unique<cWorldMapKind>(); });

}  // namespace
