#pragma once
// A running effect: a short frame animation of the Effect database played at a stage position,
// started by a flow command or where a hit lands. It is drawn behind or in front of the play
// objects and leaves the scene's list when its frames have run out.
#include <cstdint>

#include "media/Pattern.h"
#include "play/ObjRects.h"

struct DDSURFACEDATA;

class cEffect {
 public:
  // Effect nNumber at stage position (dX, dY), its top-left corner, drawn nWidth x nHeight. A
  // number outside the Effect list is reported and plays entry 0; the list must not be empty.
  cEffect(int nNumber, double dX, double dY, int nWidth, int nHeight, int nLayer, int bAnimateFrozen);
  // A hit effect in front of the objects, centred on the overlap of a and b and moved by up to
  // 4 x the scale (scalable entries also grow by the scale) at random.
  cEffect(int nNumber, const DRECT& a, const DRECT& b, int nScale);

  // The effect's frame pattern, started from its first frame.
  void PreparePattern(int nNumber);
  // One frame; 1 when the effect has finished (it draws nothing then).
  int Draw(DDSURFACEDATA* pTarget, int bFrozen);

  std::int32_t m_nNumber = 0;
  double m_dX = 0.0;
  double m_dY = 0.0;
  std::int32_t m_nWidth = 0;
  std::int32_t m_nHeight = 0;
  std::int32_t m_bStretched = 0;
  std::int32_t m_nLayer = 0;  // 0 behind the play objects, else in front
  cPattern m_Pattern;
  std::int32_t m_bAnimateFrozen = 0;
};

// The Effect list holds entries to play: one report line when it is empty.
bool HasEffectEntries(const char* pszWhat);
