#include "flow/ScreenCommands.h"

#include <cstdint>

#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"
#include "play/SceneGame.h"
#include "stagedata/FlowCommand.h"

void ExecRunScreenEffect(cChara*, const cFlowCommand* pCmd) {
  const cVector<std::int32_t>& p = pCmd->m_vParam;
  cScrEffect& effect = pGameScene->m_ScrEffect;
  effect.Start(static_cast<std::int16_t>(p[0]), p[1], p[2]);
  // Without an effect the frame is drawn straight into the back buffer again.
  if (effect.m_nNumber == 0 && lpDTCon && lpDTCon->bVirBackBuffer) DDSetVirtualBackBuffer(0);
}

void ExecChangeScreenColor(cChara*, const cFlowCommand* pCmd) { pGameScene->m_ScreenColor.Set(pCmd->m_vParam); }
