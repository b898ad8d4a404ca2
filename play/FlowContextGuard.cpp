/*
 * Installs the given flow context in the scene for a scope; the destructor writes back the context
 * it replaced, so nested guards unwind in turn.
 */
#include "play/FlowContextGuard.h"

cFlowContextGuard::cFlowContextGuard(cSceneGame& scene, cChara* pObj, cFlowRun* pRun, std::int32_t* pVars,
                                     cCmdRun* pCmd)
    : m_Scene(scene), m_pObj(scene.m_pFlowObj), m_pRun(scene.m_pFlowRun), m_pVars(scene.m_pFlowVars),
      m_pCmd(scene.m_pFlowCmd) {
  // The initialiser list saved the old pointers before these writes.
  scene.m_pFlowObj = pObj;
  scene.m_pFlowRun = pRun;
  scene.m_pFlowVars = pVars;
  scene.m_pFlowCmd = pCmd;
}

cFlowContextGuard::~cFlowContextGuard() {
  m_Scene.m_pFlowObj = m_pObj;
  m_Scene.m_pFlowRun = m_pRun;
  m_Scene.m_pFlowVars = m_pVars;
  m_Scene.m_pFlowCmd = m_pCmd;
}
