#pragma once
// The scene's flow context held for a scope.
#include <cstdint>

#include "play/SceneGame.h"

// Sets the scene's flow context for its lifetime and puts the previous one back after.
class cFlowContextGuard {
 public:
  cFlowContextGuard(cSceneGame& scene, cChara* pObj, cFlowRun* pRun, std::int32_t* pVars, cCmdRun* pCmd);
  ~cFlowContextGuard();
  cFlowContextGuard(const cFlowContextGuard&) = delete;
  cFlowContextGuard& operator=(const cFlowContextGuard&) = delete;

 private:
  cSceneGame& m_Scene;
  cChara* m_pObj;
  cFlowRun* m_pRun;
  std::int32_t* m_pVars;
  cCmdRun* m_pCmd;
};
