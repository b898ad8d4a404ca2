/*
 * Commands that set a chara's graphic, its base anime set, or an extra anime from the command's
 * parameters.
 */
#include "flow/LookCommands.h"

#include <cstdint>

#include "foundation/Report.h"
#include "play/Chara.h"
#include "project/Database.h"
#include "project/DbPatterns.h"
#include "stagedata/FlowCommand.h"

namespace {

enum { GR_SHEET_KIND = 0, GR_GRAPHIC = 1, GR_FRAME_OFFSET = 2 };
enum { AN_ANIME = 0, AN_REMOVE = 1 };

}  // namespace

void ExecChangeGraphic(cChara* pSubject, const cFlowCommand* pCmd) {
  const cVector<std::int32_t>& p = pCmd->m_vParam;
  // The graphic number is stored both on the chara and in its parameter record, narrowed to the
  // record's field widths.
  pSubject->m_nGraphic = p[GR_GRAPHIC];
  pSubject->m_Param.m_byGraphicKind = static_cast<std::uint8_t>(p[GR_SHEET_KIND]);
  pSubject->m_Param.m_nGraphic = static_cast<std::int16_t>(p[GR_GRAPHIC]);
  pSubject->m_Param.m_nBaseFrame = static_cast<std::int16_t>(p[GR_FRAME_OFFSET]);
}

void ExecChangeBaseAnimeSet(cChara* pSubject, const cFlowCommand* pCmd) {
  // A project without anime sets has none to change to; the chara keeps its pattern.
  if (dbProject.m_vAnimeSet.empty()) {
    ReportPrintf("基本アニメセットの変更：アニメセットがありません。");
    return;
  }
  pSubject->SetAnimeSet(pCmd->m_vParam[0], 0);
}

void ExecRunAnime(cChara* pSubject, const cFlowCommand* pCmd, int nSerial) {
  // With an empty anime pattern list, a line is reported and nothing starts or is removed.
  if (vAnimePattern.empty()) {
    ReportPrintf("アニメの実行：アニメがありません。");
    return;
  }
  const int anime = pCmd->m_vParam[AN_ANIME];
  // A nonzero remove flag removes the anime by number instead of starting it.
  if (pCmd->m_vParam[AN_REMOVE])
    pSubject->RemoveAnimesByNumber(anime);
  else
    pSubject->StartUntimedAnime(anime, nSerial);
}
