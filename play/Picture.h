#pragma once
// A shown picture: a still image of the Picture database at a screen, stage or object-relative
// place, scaled or not, closed by a key, by its time or by another picture command. Element n of
// the scene's picture list is drawn from element n of the picture surfaces.
#include <cstdint>

struct DDSURFACEDATA;

// Anchor kinds: the screen centre, the subject, the player's hero, a screen point (top-left or
// centred), a stage point (top-left or centred).
enum ePictureAnchor {
  PICANCHOR_CENTRE = 0,
  PICANCHOR_SUBJECT = 1,
  PICANCHOR_HERO = 2,
  PICANCHOR_SCREEN = 3,
  PICANCHOR_SCREEN_CENTRED = 4,
  PICANCHOR_STAGE = 5,
  PICANCHOR_STAGE_CENTRED = 6,
};
// Closing 2: the picture goes by itself when its time is over.
constexpr std::int32_t kPictureClosesByTime = 2;

struct PICTURESETUP {
  std::int32_t nNumber = 0;
  std::int32_t nAnchor = PICANCHOR_CENTRE;
  std::int32_t nUnit = 0;  // 0 cells of 32 dots, else dots
  std::int32_t nX = 0;
  std::int32_t nY = 0;
  std::int32_t nOffsetX = 0;
  std::int32_t nOffsetY = 0;
  std::int32_t nImageWidth = 0;
  std::int32_t nImageHeight = 0;
  std::int32_t bFixOnScreen = 0;
  std::int32_t nLayer = 0;
  std::int32_t nPercent = 100;
  std::int32_t nCloseMode = 0;
  std::int32_t nFrames = 0;
  std::int32_t bCountFrozen = 0;
  std::int32_t nTargetId = 0;
  std::int32_t bKeepId = 0;
  std::int32_t nKeepId = 0;
};

class cPicture {
 public:
  // Takes the values; the drawn size is the image's at the percentage, rounded half away from
  // zero.
  void Setup(const PICTURESETUP& setup);
  // Anchors 1 and 2: the top-left corner on the stage over the followed object's body centre,
  // the last one known when the object has gone. Other anchors leave x and y alone.
  void GetDrawPos(std::int32_t& x, std::int32_t& y);
  // Where the picture is drawn on the screen this frame; the first call pins a pinned one.
  void Place(int& x, int& y);
  // One frame from pImage; 1 when the picture has finished (it draws nothing then).
  int Draw(DDSURFACEDATA* pTarget, DDSURFACEDATA* pImage, int bFrozen);

  std::int16_t m_nNumber = 0;
  std::int32_t m_nAnchor = 0;
  std::int32_t m_nUnit = 0;
  std::int32_t m_nX = 0;
  std::int32_t m_nY = 0;
  std::int32_t m_nOffsetX = 0;
  std::int32_t m_nOffsetY = 0;
  std::int32_t m_nWidth = 0;
  std::int32_t m_nHeight = 0;
  std::int32_t m_bScaled = 0;
  std::int32_t m_nLayer = 0;  // 0 behind the play objects, else in front
  std::int32_t m_nCloseMode = 0;
  std::int32_t m_nTargetId = 0;
  std::int32_t m_nFrames = 0;  // frames left of a picture that closes by time
  std::int32_t m_bCountFrozen = 0;
  std::int32_t m_bFixOnScreen = 0;
  std::int32_t m_bPinned = 0;
  std::int32_t m_nPinX = 0;
  std::int32_t m_nPinY = 0;
  std::int32_t m_bKeepId = 0;  // kept under the ID m_nKeepId
  std::int32_t m_nKeepId = 0;
  double m_dCentreX = 0.0;  // the followed object's body centre when last seen
  double m_dCentreY = 0.0;
  // Tells this picture from the others while a command waits on it.
  std::int32_t m_nSerial = 0;
};
