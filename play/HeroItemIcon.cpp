// The pick-up notice: a taken item's graphic rising above the hero.
#include "play/Hero.h"
#include "play/MsgWnd.h"
#include "play/SceneGame.h"

namespace {

constexpr std::int32_t kAnchorAboveHero = 4;
constexpr std::int32_t kNoticeFrames = 30;

}  // namespace

// Builds the setup on the stack and constructs the window in place in the scene's message list. An
// icon window is sized 16 x 16, gets no text surface and, since it closes on time, does not open
// gradually.
void cHero::ShowItemIcon(int nIconKind, int nIconNo, int nIconSub) {
  MSGSETUP notice;
  notice.nKind = MSGKIND_ICON;
  notice.nIconKind = nIconKind;
  notice.nIconNo = nIconNo;
  notice.nIconSub = nIconSub;
  notice.nPosKind = kAnchorAboveHero;
  notice.bScreenFixed = 1;
  notice.nCloseMode = MSGCLOSE_TIME;
  notice.nTime = kNoticeFrames;
  notice.nTargetId = m_nId;
  pGameScene->m_lstMsgWnd.emplace_back(notice);
}
