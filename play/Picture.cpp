/*
 * Takes a picture's setup values and works out, each frame, where on the screen it goes and draws
 * it there. Draw calls Place, which turns the anchor kind, the unit (cells of 32 dots or dots) and
 * the offsets into screen dots. For the subject and hero anchors, Place may call GetDrawPos to
 * follow the target object. Setup must run first, because it fixes the drawn size that Place
 * centres on and Draw blits to.
 */
#include "play/Picture.h"

#include "flow/CmdSupport.h"
#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "media/gfx/Blit.h"
#include "play/Chara.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"
#include "play/ScreenPin.h"

void cPicture::Setup(const PICTURESETUP& setup) {
  m_nNumber = static_cast<std::int16_t>(setup.nNumber);
  m_nAnchor = setup.nAnchor;
  m_nUnit = setup.nUnit;
  m_nX = setup.nX;
  m_nY = setup.nY;
  m_nOffsetX = setup.nOffsetX;
  m_nOffsetY = setup.nOffsetY;
  m_nWidth = CalcPercent(setup.nImageWidth, setup.nPercent, 1);
  m_nHeight = CalcPercent(setup.nImageHeight, setup.nPercent, 1);
  m_bScaled = setup.nPercent != 100 ? 1 : 0;
  m_nLayer = setup.nLayer;
  m_nCloseMode = setup.nCloseMode;
  m_nTargetId = setup.nTargetId;
  m_nFrames = setup.nFrames;
  m_bCountFrozen = setup.bCountFrozen;
  m_bFixOnScreen = setup.bFixOnScreen;
  m_bPinned = 0;
  m_bKeepId = setup.bKeepId;
  m_nKeepId = setup.nKeepId;
}

void cPicture::GetDrawPos(std::int32_t& x, std::int32_t& y) {
  if (m_nAnchor != PICANCHOR_SUBJECT && m_nAnchor != PICANCHOR_HERO) return;
  // When the target is gone, the last stored centre is reused. Example: body left 100 and width 32
  // give centre 116, so a 64-dot picture has x = 116 - 32 + offset = 84 + offset.
  if (const cChara* target = FindObjectById(m_nTargetId)) {
    m_dCentreX = target->m_rcBody.dLeft + target->m_nBodyW / 2;
    m_dCentreY = target->m_rcBody.dTop + target->m_nBodyH / 2;
  }
  x = AddWrap(DoubleToInt(m_dCentreX - m_nWidth / 2), m_nOffsetX);
  y = AddWrap(DoubleToInt(m_dCentreY - m_nHeight / 2), m_nOffsetY);
}

void cPicture::Place(int& x, int& y) {
  const cSceneGame& scene = *pGameScene;
  const double viewX = scene.m_ScrollX.m_dPos, viewY = scene.m_ScrollY.m_dPos;
  const std::int64_t w = m_nWidth, h = m_nHeight, dx = m_nOffsetX, dy = m_nOffsetY;
  const std::int64_t px = m_nX, py = m_nY, margin = kMapMarginCells;
  // Kinds past the table sit as kind 0; any unit but cells counts dots.
  const int kind = m_nAnchor >= PICANCHOR_CENTRE && m_nAnchor <= PICANCHOR_STAGE_CENTRED ? m_nAnchor : PICANCHOR_CENTRE;
  const bool cells = m_nUnit == 0;
  switch (kind) {
    case PICANCHOR_SUBJECT:
    case PICANCHOR_HERO: {
      std::int32_t gx = m_nX, gy = m_nY;
      // Without the option, m_nX and m_nY are taken as stage dots as they stand; in both cases the
      // view is then subtracted to get screen dots.
      if (OptPictureNoDrawPos()) GetDrawPos(gx, gy);
      x = SubWrap(gx, DoubleToInt(viewX));
      y = SubWrap(gy, DoubleToInt(viewY));
      break;
    }
    case PICANCHOR_SCREEN:
      // In cells each unit is 32 dots. The sums are done in 64 bits and then wrapped to int.
      x = WrapToInt(cells ? px * 32 + dx : px + dx);
      y = WrapToInt(cells ? py * 32 + dy : py + dy);
      break;
    case PICANCHOR_SCREEN_CENTRED:
      // In cells the picture is centred on the middle of the cell: px 3 and width 64 give 96 - 32
      // + 16 = 80.
      x = WrapToInt(cells ? px * 32 - w / 2 + dx + 16 : px - w / 2 + dx);
      y = WrapToInt(cells ? py * 32 - h / 2 + dy + 16 : py - h / 2 + dy);
      break;
    case PICANCHOR_STAGE:
      // Stage points are counted from the end of the map margin, so kMapMarginCells cells of 32
      // dots are added before the view is subtracted.
      x = DoubleToInt(WrapToInt(cells ? (margin + px) * 32 + dx : margin * 32 + px + dx) - viewX);
      y = DoubleToInt(WrapToInt(cells ? (margin + py) * 32 + dy : margin * 32 + py + dy) - viewY);
      break;
    case PICANCHOR_STAGE_CENTRED:
      x = DoubleToInt(WrapToInt(cells ? (margin + px) * 32 + dx - w / 2 + 16 : margin * 32 + px + dx - w / 2) - viewX);
      y = DoubleToInt(WrapToInt(cells ? (margin + py) * 32 + dy - h / 2 + 16 : margin * 32 + py + dy - h / 2) - viewY);
      break;
    default:
      // Kind 0 centres the picture on the point (320, 240) plus its offsets.
      x = WrapToInt(320 - w / 2 + dx);
      y = WrapToInt(240 - h / 2 + dy);
      break;
  }
  // The flag is set for the kinds placed directly in screen dots (0, 3 and 4) and clear for the
  // stage and object kinds.
  ApplyScreenPin(x, y, kind == PICANCHOR_CENTRE || kind == PICANCHOR_SCREEN || kind == PICANCHOR_SCREEN_CENTRED,
                 m_bFixOnScreen, m_bPinned, m_nPinX, m_nPinY);
}

int cPicture::Draw(DDSURFACEDATA* pTarget, DDSURFACEDATA* pImage, int bFrozen) {
  // Time runs down only for pictures that close by time, and while the game is frozen only if
  // m_bCountFrozen is set. Example: m_nFrames 1 draws at 0, and the next counted call reaches -1
  // and returns 1, so N frames left means N + 1 draws.
  if (m_nCloseMode == kPictureClosesByTime && (m_bCountFrozen || !bFrozen)) {
    m_nFrames = SubWrap(m_nFrames, 1);
    if (m_nFrames < 0) return 1;
  }
  int x = 0, y = 0;
  Place(x, y);
  // The scaled path stretches the whole image to m_nWidth by m_nHeight; the other path copies that
  // size from the image's top-left corner.
  if (m_bScaled)
    DDBltStretch(pTarget, x, y, m_nWidth, m_nHeight, pImage, 0, 0, pImage->nWidth, pImage->nHeight, 1);
  else
    DDBlt(pTarget, x, y, m_nWidth, m_nHeight, pImage, 0, 0, 1);
  return 0;
}
