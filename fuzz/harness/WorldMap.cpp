// The world map "WorldMap.dat".
#include "fuzz/FuzzRecords.h"
#include "project/WorldMap.h"

const std::vector<std::string_view> vFuzzSeeds = {"default/WorldMap.dat"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("WorldMap.dat", data, size);
  wmProject = cWorldMap();
  if (FuzzLoadRecord(wmProject, path)) {
    // Every cell of the grid is in the cell list, and every point on the grid.
    for (int y = 0; y < wmProject.m_nHeight; ++y)
      for (int x = 0; x < wmProject.m_nWidth; ++x) {
        const int cell = wmProject.CellIndex(x, y);
        if (cell < 0 || cell >= wmProject.m_vCell.Count()) FuzzFail("a grid cell lies outside the cell list");
        wmProject.FindPointAt(x, y);
      }
  }
  FuzzCheckFatalError();
  return 0;
}
