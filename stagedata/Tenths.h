#pragma once
// Times in stage and database records count tenths of a second; play counts frames, 60 a second.

constexpr int kFramesPerTenth = 6;
constexpr double kTenthPerFrame = 1.0 / kFramesPerTenth;
