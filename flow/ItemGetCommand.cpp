#include "flow/ItemGetCommand.h"

#include "foundation/Report.h"
#include "play/Hero.h"
#include "play/Item.h"
#include "play/SceneGame.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/PaletteRefs.h"

namespace {

enum { GP_PALETTE = 0, GP_ITEM = 1 };

// How deep item commands give items now, and whether this chain went too deep: once it has, every
// further item of the chain is skipped, so an item giving itself twice stays linear.
int nGetDepth = 0;
int bGetOverflow = 0;

class cGetDepth {
 public:
  cGetDepth() { ++nGetDepth; }
  ~cGetDepth() {
    if (--nGetDepth == 0) bGetOverflow = 0;
  }
  cGetDepth(const cGetDepth&) = delete;
  cGetDepth& operator=(const cGetDepth&) = delete;
};

}  // namespace

void ExecGetItem(cChara*, const cFlowCommand* pCmd) {
  cSceneGame& scene = *pGameScene;
  cHero* pHero = scene.PlayerHero();
  if (!pHero) return;
  const int palette = pCmd->m_vParam[GP_PALETTE];
  if (palette != PALETTE_COMMON && palette != PALETTE_STAGE) {
    ReportPrintf("アイテムの取得：パレット%dはありません。", palette);
    return;
  }
  if (bGetOverflow) return;
  if (nGetDepth >= kItemGetDepthLimit) {
    bGetOverflow = 1;
    ReportPrintf("アイテムの取得が%d段を超えて続いたため、それより先のアイテムを取得しませんでした。",
                 kItemGetDepthLimit);
    return;
  }
  const cItemParam* param = PaletteItem(static_cast<ePaletteSource>(palette), pCmd->m_vParam[GP_ITEM]);
  if (!param) return;
  cGetDepth depth;
  cItem item;
  item.Setup(0, param, 0);
  scene.m_nEndRequest = pHero->RunItemCommands(&item);
}
