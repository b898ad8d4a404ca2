#pragma once
// Where the sample's island lies on its world map, for the steps that name its cells.

namespace sample {

// Island cell (x, y) is map cell (x + kIslandX, y + kIslandY): open sea this wide around the
// island keeps the 20 x 15 cell view, which centres on the walker, inside the map wherever the
// walker can go.
inline constexpr int kIslandX = 8;
inline constexpr int kIslandY = 4;
// The meadow, the first story stage, on the island.
inline constexpr int kMeadowX = 4;
inline constexpr int kMeadowY = 7;
// The tower, the story series, down a path south of the start.
inline constexpr int kTowerX = 2;
inline constexpr int kTowerY = 9;

}  // namespace sample
