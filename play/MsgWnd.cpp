/*
 * Builds message windows from a setup record. ExpandMsgSetup expands the text's escapes and branch
 * marks and measures it. Setup copies the setup's fields and sizes the window by kind; for text
 * windows only, it takes a surface from the shared message surface list and renders the text onto
 * it. A window holds pointers at one position in lstMsgSD and lstMsgParam and gives them back on
 * release or destruction; SurfaceIndex finds that position by walking the list.
 */
#include "play/MsgWnd.h"

#include <iterator>

#include "foundation/FatalError.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/SurfaceTable.h"
#include "project/SceneSurfaces.h"
#include "project/SystemFonts.h"

namespace {

// Only a window that waits for a key offers branches.
int OffersBranches(const MSGSETUP& s) { return s.nCloseMode != MSGCLOSE_KEY ? 0 : s.bBranches; }

}  // namespace

MSGTEXT ExpandMsgSetup(const MSGSETUP& s) {
  MSGTEXT text;
  if (s.pszText) text.strShown = s.pszText;
  const int branches = OffersBranches(s);
  // Expansion runs only when escapes or branches are on; otherwise the text stays as given.
  if (s.bEscapes || branches) ExpandMsgText(text.strShown, s.bEscapes, branches, s.pBranches, 0);
  if (s.nKind == MSGKIND_TEXT) GetMsgTextSize(text.nWidth, text.nHeight, text.strShown.c_str());
  return text;
}

cMsgWnd::cMsgWnd(const MSGSETUP& setup) { Setup(setup, 0); }

cMsgWnd::cMsgWnd(const MSGSETUP& setup, const MSGTEXT& text) { Setup(setup, text, 0); }

cMsgWnd::~cMsgWnd() { ReleaseSurface(); }

void cMsgWnd::Setup(const MSGSETUP& s, int bUpdate) { Setup(s, ExpandMsgSetup(s), bUpdate); }

void cMsgWnd::Setup(const MSGSETUP& s, const MSGTEXT& text, int bUpdate) {
  m_nKind = s.nKind;
  // A setup without text keeps the window's earlier source and shown text, which matters when
  // updating.
  if (s.pszText) {
    m_strSource = s.pszText;
    m_strText = text.strShown;
  }
  m_nIconKind = s.nIconKind;
  m_nIconNo = s.nIconNo;
  m_nIconSub = s.nIconSub;
  m_nPosKind = s.nPosKind;
  m_nPosUnit = s.nPosUnit;
  m_nPosX = s.nPosX;
  m_nPosY = s.nPosY;
  m_nOffsetX = s.nOffsetX;
  m_nOffsetY = s.nOffsetY;
  m_bKeepOnScreen = s.bKeepOnScreen;
  m_bFixOnScreen = s.bScreenFixed;
  m_nCloseMode = s.nCloseMode;
  m_nTime = s.nTime;
  m_bCountWhilePaused = s.bCountWhilePaused;
  m_nTargetId = s.nTargetId;
  m_bEscapes = s.bEscapes;
  m_bRefresh = s.bRefresh;
  m_nRefreshInterval = s.nRefreshInterval;
  m_bFrame = s.bFrame;
  m_bHasId = s.bHasId;
  m_nId = s.nId;
  m_bBranches = OffersBranches(s);
  m_bPinned = 0;
  if (m_nKind == MSGKIND_TEXT) {
    m_nWidth = text.nWidth;
    m_nHeight = text.nHeight;
  } else if (m_nKind == MSGKIND_ICON || m_nKind == MSGKIND_EXTRA_LIFE) {
    m_nWidth = m_nHeight = 16;
  }
  m_dOpenStep = 0.0;
  // Only key-closed windows open gradually, and only when bNoOpening is not set.
  m_bOpening = s.nCloseMode == MSGCLOSE_KEY && !s.bNoOpening ? 1 : 0;
  if (m_nKind != MSGKIND_TEXT) return;
  // An update keeps the window's existing surface; a new window appends a surface at the end of
  // the list.
  if (!bUpdate) CreateSurface(lstMsgSD.Count());
  RenderText();
}

int cMsgWnd::SurfaceIndex() const {
  int index = 0;
  for (const DDSURFACEDATA& sd : lstMsgSD) {
    if (&sd == m_lpSurface) return index;
    ++index;
  }
  return -1;
}

void cMsgWnd::CreateSurface(int nIndex) {
  const int at = nIndex < 0 || nIndex >= lstMsgSD.Count() ? lstMsgSD.Count() : nIndex;
  // The software device has no video memory to run short of: the surface's place is its own.
  const bool made = DDInsertSurfaceList(lstMsgSD, lstMsgParam, at, m_nWidth, m_nHeight, 1, 0, 0, 0);
  // The surface and parameter lists run in step, so both pointers use the same position; an index
  // out of range has already become the end.
  m_lpSurface = &*std::next(lstMsgSD.begin(), at);
  m_lpSurfaceParam = &*std::next(lstMsgParam.begin(), at);
  if (made) return;
  ReleaseSurface();
  FatalErrorPath();
}

void cMsgWnd::ReleaseSurface() {
  if (m_lpSurface) DDRemoveSurfaceList(lstMsgSD, lstMsgParam, m_lpSurface);
  m_lpSurface = nullptr;
  m_lpSurfaceParam = nullptr;
}

void cMsgWnd::RenderText() {
  if (!m_lpSurface) return;
  // The clearing fill is skipped only when lpDDCon is set and the screen is 8-bit.
  if (!(lpDDCon && nScreenBpp == 8)) DDFillPal(m_lpSurface, 0);
  Font& font = ftSystem[kMediumFont];
  if (m_bFrame)
    font.DrawTextBox(m_lpSurface, 1, 1, 0, 0, m_strText.c_str(), 0);
  else
    font.Draw(m_lpSurface, 1, 1, m_strText.c_str(), 0);
}
