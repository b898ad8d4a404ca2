// A message window's frame: its countdown, the refresh of its values, its place on the screen
// and its picture.
#include <cstdint>

#include "flow/CmdSupport.h"
#include "foundation/Int32.h"
#include "media/gfx/Blit.h"
#include "play/Chara.h"
#include "play/GfxSource.h"
#include "play/MsgWnd.h"
#include "play/SceneGame.h"
#include "play/ScreenPin.h"
#include "project/SystemBitmaps.h"
#include "project/SystemFonts.h"

namespace {

constexpr int kOpeningFrames = 20;
constexpr double kOpeningStep = 0.05;
constexpr int kIconRise = 30;  // frames of a rising icon
constexpr int kStatusBarHeight = 20;
constexpr int kLastAnchorKind = 10;

}  // namespace

// The sizes and offsets are widened to 64 bits, so a sum can exceed the int range before WrapToInt
// brings it back.
int cMsgWnd::Place(int& x, int& y) {
  const cSceneGame& scene = *pGameScene;
  const std::int64_t w = m_nWidth, h = m_nHeight, dx = m_nOffsetX, dy = m_nOffsetY;
  const std::int64_t px = m_nPosX, py = m_nPosY;
  const std::int64_t viewX = DoubleToInt(scene.m_ScrollX.m_dPos);
  const std::int64_t viewY = DoubleToInt(scene.m_ScrollY.m_dPos);
  const std::int64_t margin = kMapMarginCells;
  // Kinds past the table sit as kind 0; any unit but cells counts dots.
  const int kind = m_nPosKind >= 0 && m_nPosKind <= kLastAnchorKind ? m_nPosKind : 0;
  const bool cells = m_nPosUnit == 0;
  switch (kind) {
    // Kinds 1 to 6 sit on the target chara's screen rectangle, horizontally centred on it. If the
    // target is gone, the result is 0 and Draw removes the window.
    case 1: case 2: case 3: case 4: case 5: case 6: {
      const cChara* target = FindObjectById(m_nTargetId);
      if (!target) return 0;
      const HITBOX& g = target->m_HitBox;
      x = WrapToInt(static_cast<std::int64_t>(g.nLeft) + g.nWidth / 2 - w / 2 + dx);
      // Kinds 1 and 4 put the window above the target, 2 and 5 below it with one dot between, and
      // 3 and 6 centred on it. For example, target top 100, height 32 and window height 20 give y
      // 80, 133 and 106.
      const int side = (kind - 1) % 3;
      if (side == 0) y = WrapToInt(g.nTop - h + dy);
      else if (side == 1) y = WrapToInt(static_cast<std::int64_t>(g.nTop) + g.nHeight + 1 + dy);
      else y = WrapToInt(static_cast<std::int64_t>(g.nTop) + g.nHeight / 2 - h / 2 + dy);
      break;
    }
    // Kinds 7 and 8 are screen positions, in 32-dot cells or in dots; kind 8 centres the window on
    // the point, or on the cell's centre, e.g. cell 3 is at 3 × 32 + 16 = 112.
    case 7:
      x = WrapToInt(cells ? px * 32 + dx : px + dx);
      y = WrapToInt(cells ? py * 32 + dy : py + dy);
      break;
    case 8:
      x = WrapToInt(cells ? px * 32 + 16 - w / 2 + dx : px - w / 2 + dx);
      y = WrapToInt(cells ? py * 32 + 16 - h / 2 + dy : py - h / 2 + dy);
      break;
    case 9:
      // Kinds 9 and 10 are stage positions: the map margin cells are added, then the view's scroll
      // is subtracted.
      x = WrapToInt((cells ? (margin + px) * 32 : margin * 32 + px) + dx - viewX);
      y = WrapToInt((cells ? (margin + py) * 32 : margin * 32 + py) + dy - viewY);
      break;
    case 10:
      x = WrapToInt((cells ? (margin + px) * 32 + 16 : margin * 32 + px) - w / 2 + dx - viewX);
      y = WrapToInt((cells ? (margin + py) * 32 + 16 : margin * 32 + py) - h / 2 + dy - viewY);
      break;
    default:
      // Kind 0 centres the window on the 640 x 480 screen.
      x = WrapToInt(320 - w / 2 + dx);
      y = WrapToInt(240 - h / 2 + dy);
      break;
  }
  // The screen-based kinds (0, 7, 8) are flagged apart from the stage- and chara-based ones.
  ApplyScreenPin(x, y, kind == 0 || kind == 7 || kind == 8, m_bFixOnScreen, m_bPinned, m_nPinX, m_nPinY);
  // A window reaching the right edge at 639 or beyond is moved to x = 640 − w, and the top stays
  // below the status bar. For example, w 100 and x 545 give x 540.
  if (m_bKeepOnScreen) {
    if (x < 0) x = 0;
    else if (static_cast<std::int64_t>(x) + w >= 639) x = WrapToInt(640 - w);
    if (y < kStatusBarHeight) y = kStatusBarHeight;
    else if (static_cast<std::int64_t>(y) + h >= 479) y = WrapToInt(480 - h);
  }
  return 1;
}

void cMsgWnd::Refresh() {
  cString text = m_strSource;
  // The refresh pass collects no branch list, because null is passed for it.
  ExpandMsgText(text, m_bEscapes, m_bBranches, nullptr, 1);
  // An unchanged text returns early, so the surface is not drawn again at every interval.
  if (text == m_strText) return;
  m_strText = std::move(text);
  int w = 0, h = 0;
  GetMsgTextSize(w, h, m_strText.c_str());
  if (w != m_nWidth || h != m_nHeight) {
    // The index is read before the release, since the release takes the surface out of the lists.
    // Reusing it keeps the window's place in them.
    const int index = SurfaceIndex();
    ReleaseSurface();
    m_nWidth = w;
    m_nHeight = h;
    CreateSurface(index);
  }
  RenderText();
}

int cMsgWnd::Draw(DDSURFACEDATA* pTarget, int bFrozen) {
  // When frozen, the count holds unless it runs while paused. A time of N lets N frames draw, and
  // the next call removes the window.
  if (m_nCloseMode == MSGCLOSE_TIME && (m_bCountWhilePaused || !bFrozen)) {
    m_nTime = SubWrap(m_nTime, 1);
    if (m_nTime < 0) {
      ReleaseSurface();
      return 1;
    }
  }
  // The refresh runs only on frames that are a multiple of the interval. Interval 0 is excluded
  // before the modulo.
  if (m_nKind == MSGKIND_TEXT && m_bRefresh && m_bEscapes && m_nRefreshInterval != 0 &&
      ModWrap(pGameScene->m_nFrame, m_nRefreshInterval) == 0)
    Refresh();
  int x = 0, y = 0;
  if (!Place(x, y)) {
    ReleaseSurface();
    return 1;
  }
  // The rise is one dot every four frames: time 30 gives 0, and time 10 gives 5 dots higher.
  const int rise = (kIconRise - m_nTime) >> 2;
  if (m_nKind == MSGKIND_ICON) DrawIconSmall(pTarget, x, SubWrap(y, rise), m_nIconKind, m_nIconNo, m_nIconSub);
  if (m_nKind == MSGKIND_EXTRA_LIFE) DDBlt(pTarget, x, SubWrap(y, rise), 16, 16, &sdSystem[SYSBMP_ACCESSORY], 0, 48, 1);
  if (m_nKind != MSGKIND_TEXT) return 0;
  // A surface flagged as restored has its text drawn into it again before it is shown.
  if (m_lpSurface && m_lpSurface->bRestored) {
    m_lpSurface->bRestored = 0;
    RenderText();
  }
  // An empty text draws nothing, not even the opening box.
  if (m_strText.empty()) return 0;
  // m_dOpenStep counts drawn frames. For steps 1 to 19, a framed window shows only a growing box
  // scaled by step × 0.05 (step 10 gives half size, centred), and an unframed one shows nothing.
  // From step 20 the surface is shown.
  if (m_bOpening) {
    m_dOpenStep += 1.0;
    if (m_dOpenStep < kOpeningFrames) {
      if (m_bFrame) {
        const double f = m_dOpenStep * kOpeningStep;
        ftSystem[kMediumFont].DrawBox(pTarget, DoubleToInt(x + m_nWidth / 2 - f * m_nWidth / 2),
                                      DoubleToInt(y + m_nHeight / 2 - f * m_nHeight / 2), DoubleToInt(f * m_nWidth),
                                      DoubleToInt(f * m_nHeight));
      }
      return 0;
    }
  }
  if (m_lpSurface) DDBlt(pTarget, x, y, m_nWidth, m_nHeight, m_lpSurface, 0, 0, 1);
  // The 16 x 16 accessory mark is drawn at the chosen branch's offset, but only when the pause
  // request's choice indexes its branch list.
  if (m_bBranches) {
    const cPauseReq& req = pGameScene->m_PauseReq;
    if (req.m_nChoice >= 0 && req.m_nChoice < req.m_vBranch.Count()) {
      const MSGBRANCH& b = req.m_vBranch[req.m_nChoice];
      DDBlt(pTarget, AddWrap(x, b.nX), AddWrap(y, b.nY), 16, 16, &sdSystem[SYSBMP_ACCESSORY], 64, 0, 1);
    }
  }
  return 0;
}
