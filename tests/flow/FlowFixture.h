#pragma once
// Flows on charas of a small stage: commands and flows built in the test, installed the way the
// chara set-ups install them, and frames of firing and stepping as the play frame runs them.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "PlayFixture.h"
#include "media/Input.h"
#include "play/Chara.h"
#include "stagedata/CmdTable.h"

namespace flow_fixture {

// A chara command of the type with its parameters sized to the type and all 0, a movement block
// for the types that keep their settings in one, time in tenths of a second.
cFlowCommand Cmd(int type, std::int16_t time = 0, std::uint8_t parallel = 0);
cFlow Flow(int trigger, std::initializer_list<cFlowCommand> commands);
// A condition that holds while stage variable n equals value.
cCondition StageVarIs(int n, int value);

class cFlowTest : public play_fixture::cPlayTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A computer chara with these flows installed.
  cNpc& CharaWith(std::initializer_list<cFlow> flows);
  // Two computer charas with these maxima, the second 100 dots to the right of the first at
  // (dX, 300); the first's target 1 is the second.
  std::pair<cNpc*, cNpc*> SubjectAndTarget(int nMaxHp, int nMaxSp, double dX);
  // The player's hero with these flows installed, reading m_Input.
  cHero& HeroWith(std::initializer_list<cFlow> flows);
  // The scene without a player's hero, as before a set-up makes one.
  void DropHeroes();
  // One frame of the hero's input: the direction and button words, fed into the run lists.
  void Press(std::uint16_t wDir, std::uint16_t wButton = 0);
  // The play frame's part for one chara: the frame flags, then per sub-step trigger 0 and the
  // flows' step.
  void PlayFrame(cChara& chara);
  void SubStep(cChara& chara);

  cInput m_Input;
};

}  // namespace flow_fixture
