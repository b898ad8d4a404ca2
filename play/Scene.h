#pragma once
// The base of every scene. A scene runs a table of state handlers, one per frame: entry 0 is
// FadeIn, the last entry Leave, the entries between are the scene's own. The state index is -1
// until Init has run inside the first Run.
#include <cstdint>

#include "foundation/Vector.h"

class cScene {
 public:
  using STATEHANDLER = void (cScene::*)();

  explicit cScene(int nType);
  virtual ~cScene() = default;
  cScene(const cScene&) = delete;
  cScene& operator=(const cScene&) = delete;

  virtual void Run();
  virtual void Init();
  virtual void FadeIn();
  virtual void Leave();

  int Type() const { return m_nType; }
  int State() const { return m_nState; }

 protected:
  // The run protocol of the front-end scenes: nothing after a fatal error; key repeat and the
  // one-shot filter of the buttons in nButtonMask on input record 0; Init on the first run (a
  // thrown text takes the fatal-error path); then the handler of the current state.
  void RunProtocol(int nButtonMask);
  // Fills the table: FadeIn, the scene's own handlers, Leave.
  void SetStates(std::initializer_list<STATEHANDLER> handlers);
  void SetState(int nState);
  // Sets the next scene type and switches to the last state.
  void LeaveTo(int nNextType);
  // One fade-in step with the manager's fade step; state 1 when it has finished.
  void FadeInStep();
  // One fade-out step; when it has finished: the back buffer filled with palette colour 16,
  // FadedOut, the menu cursor stack reset, the previous type set to this scene's, the current to
  // the next.
  void FadeOutStep();
  // What a scene does once its fade-out has ended, before the next scene becomes current.
  virtual void FadedOut() {}

  std::int32_t m_nState = -1;
  std::int32_t m_nSubStep = 0;
  cVector<STATEHANDLER> m_vState;

 private:
  std::int32_t m_nType;
};
