// The commands of an item, run on the hero that takes it.
#include "flow/CmdDispatch.h"
#include "flow/FlowArranges.h"
#include "play/Hero.h"
#include "play/Item.h"
#include "play/SceneGame.h"

namespace {

constexpr int kItemArrangeType = CMD_ARRANGE - 15;

// While an item's commands run, the scene's flow variables are the item's and its messages chain
// among themselves. Whatever way the list ends, the caller's context comes back: the item may be
// a temporary one that is gone right after.
class cItemCommandContext {
 public:
  cItemCommandContext(cSceneGame& scene, std::int32_t* pVars)
      : m_Scene(scene), m_pVars(scene.m_pFlowVars), m_nState(scene.m_nItemFlowState) {
    scene.m_nItemFlowState = 0;
    scene.m_pFlowVars = pVars;
  }
  ~cItemCommandContext() {
    m_Scene.m_pFlowVars = m_pVars;
    m_Scene.m_nItemFlowState = m_nState;
  }
  cItemCommandContext(const cItemCommandContext&) = delete;
  cItemCommandContext& operator=(const cItemCommandContext&) = delete;

 private:
  cSceneGame& m_Scene;
  std::int32_t* m_pVars;
  std::int32_t m_nState;
};

}  // namespace

int cHero::RunItemCommands(cItem* pItem) {
  cItemCommandContext context(*pGameScene, pItem->m_nFlowVar);
  cVector<cFlowCommand>& commands = pItem->m_Param.m_vCommand;
  for (int i = 0; i < commands.Count(); ++i) {
    // An item's arrangements change the next command of another type only.
    if (commands[i].m_byType != kItemArrangeType) {
      ApplyPlayerArranges(&commands[i], *this);
      m_lstItemArranges.clear();
    }
    const int result = DispatchItemCommand(this, &commands[i]);
    if (m_nHp <= 0) return 2;
    if (result != 0) return result;
  }
  return m_nHp <= 0 ? 2 : 0;
}
