#pragma once
// One axis of the 640 x 480 view over the block map: where the view stands, the part of the map
// it may show, the stage proper inside the 10-cell margins, and the automatic scroll. The
// horizontal axis also carries the block map's row pitch.
#include <cstdint>

enum eScrollAxis { SCROLL_X = 0, SCROLL_Y = 1 };

constexpr std::int32_t kMapMarginCells = 10;
constexpr std::int32_t kMapMarginDots = kMapMarginCells * 32;

class cScroll {
 public:
  // The extent of the axis over a stage nStageCells cells and nStageDots dots long, with the
  // whole stage as its scroll range: X views 640 dots and rows of the block map are a power of
  // two cells apart; Y views 480 dots. The position and the automatic scroll stay.
  void Setup(int nAxis, std::int32_t nStageCells, std::int32_t nStageDots);
  // Keeps the view inside the scroll range; the low end wins over the high one.
  void Clamp();
  // One sub-step of the automatic scroll (a zero speed only clamps).
  void Advance();
  // nSpeed in tenths of a dot per frame, over dSubSteps sub-steps per frame.
  void SetAutoSpeed(int bOn, int nSpeed, double dSubSteps);
  // Narrows the scroll range to stage cells nLow ... nHigh (each when its switch is on).
  void SetLimits(int nLow, int nHigh, int bLow, int bHigh);
  // The axis moves on its own: a speed, and not held at an end of the range.
  int IsAutoScrolling() const { return m_dAutoSpeed != 0.0 && !m_bAtLimit ? 1 : 0; }
  // The automatic scroll's speed per sub-step that carries a chara; none while the axis stands at
  // a limit.
  double CarrySpeed() const { return m_bAtLimit ? 0.0 : m_dAutoSpeed; }

  double m_dPos = 0.0;
  std::int32_t m_bAtLimit = 0;
  std::int32_t m_nAxis = 0;
  std::int32_t m_nView = 0;
  std::int32_t m_nMin = 0;
  std::int32_t m_nMax = 0;     // the far edge of the view reaches at most this
  std::int32_t m_nOrigin = 0;  // the stage proper begins here
  std::int32_t m_nEnd = 0;     // and ends here
  std::int32_t m_nMargin = 0;  // cells
  std::int32_t m_nSpan = 0;    // the whole map in dots
  std::int32_t m_nCells = 0;
  std::int32_t m_nPitch = 0;
  std::int32_t m_nShift = 0;
  double m_dAutoSpeed = 0.0;
  std::int32_t m_bAuto = 0;
};
