#pragma once
// Message windows: the small on-screen objects of the game scene's window list. Kind 1 shows a
// text (escapes expanded, rendered once into a surface of the message-surface lists), kind 0
// shows nothing and only counts its time (the game wait), kind 2 a 16 x 16 game graphic rising
// above a chara (the item notice), kind 3 the extra-life icon rising above the hero.
#include <cstdint>

#include "foundation/String.h"
#include "foundation/Vector.h"

struct DDSURFACEDATA;
struct DDSURFACEPARAM;

enum eMsgKind { MSGKIND_WAIT = 0, MSGKIND_TEXT = 1, MSGKIND_ICON = 2, MSGKIND_EXTRA_LIFE = 3 };
// How a window closes: by its owner on a key, never by itself, or when its time runs out.
enum eMsgClose { MSGCLOSE_KEY = 0, MSGCLOSE_STAY = 1, MSGCLOSE_TIME = 2 };
// The kinds of a branch mark: the result its variable preselects.
enum eBranchKind {
  BRANCH_PLAIN = 0,
  BRANCH_PRESELECTED = 1,
  BRANCH_COMMON_VAR = 2,
  BRANCH_STAGE_VAR = 3,
  BRANCH_CHARA_VAR = 4,
  BRANCH_FLOW_VAR = 5,
};

// A selectable branch of a text: its mark's place inside the window, the value choosing it
// gives, and the variable that preselects it.
struct MSGBRANCH {
  std::int32_t nX = 0;
  std::int32_t nY = 0;
  std::int32_t nValue = 0;
  std::int32_t nKind = BRANCH_PLAIN;
  std::int32_t nIndex = 0;

  bool operator==(const MSGBRANCH&) const = default;
};

// Every argument of a window's set-up.
struct MSGSETUP {
  std::int32_t nKind = MSGKIND_WAIT;
  const char* pszText = nullptr;  // null: no text (waits and icons)
  std::int32_t nIconKind = 0;
  std::int32_t nIconNo = 0;
  std::int32_t nIconSub = 0;
  std::int32_t nPosKind = 0;
  std::int32_t nPosUnit = 0;
  std::int32_t nPosX = 0;
  std::int32_t nPosY = 0;
  std::int32_t nOffsetX = 0;
  std::int32_t nOffsetY = 0;
  std::int32_t bKeepOnScreen = 0;
  std::int32_t bScreenFixed = 0;
  std::int32_t nCloseMode = MSGCLOSE_KEY;
  std::int32_t nTime = 0;
  std::int32_t bCountWhilePaused = 0;
  std::int32_t nTargetId = 0;
  std::int32_t bNoOpening = 0;
  std::int32_t bEscapes = 0;
  std::int32_t bRefresh = 0;
  std::int32_t nRefreshInterval = 0;
  std::int32_t bFrame = 0;
  std::int32_t bHasId = 0;
  std::int32_t nId = 0;
  std::int32_t bBranches = 0;
  cVector<MSGBRANCH>* pBranches = nullptr;  // filled with the text's branch marks
};

// A text window's text as shown and its size: the set-up's text with its escapes expanded
// (branch marks only in a window that waits for a key, appended to the set-up's branch list),
// measured in the medium system font.
struct MSGTEXT {
  cString strShown;
  std::int32_t nWidth = 0;
  std::int32_t nHeight = 0;
};
MSGTEXT ExpandMsgSetup(const MSGSETUP& setup);

class cMsgWnd {
 public:
  cMsgWnd() = default;
  // A window set up anew (its surface, for a text, at the end of the message-surface lists);
  // the second form takes its text expanded and measured already.
  explicit cMsgWnd(const MSGSETUP& setup);
  cMsgWnd(const MSGSETUP& setup, const MSGTEXT& text);
  // A text window gives its surface back to the lists.
  ~cMsgWnd();
  // A window owns its surface and stays where it was made: its list makes it in place.
  cMsgWnd(const cMsgWnd&) = delete;
  cMsgWnd& operator=(const cMsgWnd&) = delete;

  // Fills the window. bUpdate 1 rewrites a text window of the same size in place and keeps its
  // surface. The second form takes the text expanded and measured already.
  void Setup(const MSGSETUP& setup, int bUpdate);
  void Setup(const MSGSETUP& setup, const MSGTEXT& text, int bUpdate);
  // A colour-keyed surface of the window's size before list position nIndex (at the end when
  // nIndex is not below the size); its failure takes the fatal-error path.
  void CreateSurface(int nIndex);
  // The text into the surface, on colour 0, with the medium system font.
  void RenderText();
  // One frame of the window on target; 1 when it has finished and must be removed. bFrozen: the
  // game stands still.
  int Draw(DDSURFACEDATA* pTarget, int bFrozen);
  // The surface's place in the message-surface lists (-1: none).
  int SurfaceIndex() const;
  // The window's screen position this frame (its pin taken or kept); 0 when the object it
  // follows is gone.
  int Place(int& x, int& y);

  DDSURFACEDATA* m_lpSurface = nullptr;
  DDSURFACEPARAM* m_lpSurfaceParam = nullptr;
  std::int32_t m_nKind = MSGKIND_WAIT;
  cString m_strText;    // as shown
  cString m_strSource;  // as given, for the refresh
  std::int32_t m_nIconKind = 0;
  std::int32_t m_nIconNo = 0;
  std::int32_t m_nIconSub = 0;
  std::int32_t m_bEscapes = 0;
  std::int32_t m_bRefresh = 0;
  std::int32_t m_nRefreshInterval = 0;
  std::int32_t m_bFrame = 0;
  std::int32_t m_nPosKind = 0;
  std::int32_t m_nPosUnit = 0;
  std::int32_t m_nPosX = 0;
  std::int32_t m_nPosY = 0;
  std::int32_t m_nOffsetX = 0;
  std::int32_t m_nOffsetY = 0;
  std::int32_t m_nWidth = 0;
  std::int32_t m_nHeight = 0;
  std::int32_t m_bKeepOnScreen = 0;
  std::int32_t m_nCloseMode = MSGCLOSE_KEY;
  std::int32_t m_bFixOnScreen = 0;
  std::int32_t m_bPinned = 0;
  std::int32_t m_nPinX = 0;
  std::int32_t m_nPinY = 0;
  std::int32_t m_bHasId = 0;
  std::int32_t m_nId = 0;
  std::int32_t m_bBranches = 0;
  std::int32_t m_nTargetId = 0;
  std::int32_t m_nTime = 0;
  std::int32_t m_bCountWhilePaused = 0;
  std::int32_t m_bOpening = 0;
  double m_dOpenStep = 0.0;

 private:
  // The surface leaves the lists.
  void ReleaseSurface();
  // A new text measured: its surface made again at its place when the size changed.
  void Refresh();
};

// Expands the escapes of text in place: "#R" branch marks (with bBranches; appended to
// pBranches when given) and the value escapes "#C", "#S", "#V", "#F" (with bEscapes). A refresh
// pass shows chara and flow variables as "?".
void ExpandMsgText(cString& text, int bEscapes, int bBranches, cVector<MSGBRANCH>* pBranches, int bRefreshPass);
// The window size of a text in the medium system font, 2 dots wider and higher than the text.
void GetMsgTextSize(int& nWidth, int& nHeight, const char* text);
