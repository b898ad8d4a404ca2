/*
 * Builds commands, flows and stage-variable conditions for the flow tests, and gives cFlowTest its
 * helpers. A chara gets its flows copied into m_Param.m_vFlow, and SetFlows is then called on that
 * copy, so its runs point into the chara's own definitions. The hero reads the fixture's m_Input,
 * which Press fills and advances. PlayFrame clears the frame flags once, then runs SubStep (a
 * TRIGGER_ALWAYS firing followed by a flow step) once per sub-step of the scene. SetUp and
 * TearDown both leave a single fresh input.
 */
#include "FlowFixture.h"

#include "media/Input.h"
#include "play/SceneGame.h"
#include "stagedata/ArrangeParamTable.h"

namespace flow_fixture {

cFlowCommand Cmd(int type, std::int16_t time, std::uint8_t parallel) {
  cFlowCommand cmd;
  cmd.m_byType = static_cast<std::int8_t>(type);
  cmd.m_nTime = time;
  cmd.m_byParallel = parallel;
  // Sizes the parameters from the chara command table; a type not found there gets no parameters.
  if (const CMDINFO* info = FindCmdInfo(CMDSET_CHARA, type)) cmd.m_vParam.assign(info->nParamCount, 0);
  // Every type from CMD_MOVE_LINE to CMD_MOVE_AVOID gets a movement block.
  if (type >= CMD_MOVE_LINE && type <= CMD_MOVE_AVOID) MakeEdMove(cmd.m_pEdMove);
  return cmd;
}

cFlow Flow(int trigger, std::initializer_list<cFlowCommand> commands) {
  cFlow flow;
  flow.m_byTrigger = static_cast<std::uint8_t>(trigger);
  flow.m_vCommand.assign(commands.begin(), commands.end());
  return flow;
}

cCondition StageVarIs(int n, int value) {
  cCondition cond;
  cond.m_byKind = COND_STAGE_VAR;
  cond.m_nVarNumber = static_cast<std::int16_t>(n);
  cond.m_nValue = value;
  return cond;
}

void cFlowTest::SetUp() {
  cPlayTest::SetUp();
  InitArrangeParamTable();  // as the start-up does
  vInput.assign(1, cInput());
}

void cFlowTest::TearDown() {
  cPlayTest::TearDown();
  vInput.assign(1, cInput());
}

cNpc& cFlowTest::CharaWith(std::initializer_list<cFlow> flows) {
  cCharaParam param = play_fixture::NpcParam();
  param.m_vFlow.assign(flows.begin(), flows.end());
  cNpc& chara = AddChara(param, 500, 300);
  chara.SetFlows(chara.m_Param.m_vFlow, 0, 0);
  return chara;
}

std::pair<cNpc*, cNpc*> cFlowTest::SubjectAndTarget(int nMaxHp, int nMaxSp, double dX) {
  cCharaParam param = play_fixture::NpcParam();
  param.m_nMaxHP = nMaxHp;
  param.m_nMaxSP = nMaxSp;
  cNpc& subject = AddChara(param, dX, 300);
  cNpc& target = AddChara(param, dX + 100, 300);
  subject.SetTarget(0, &target);
  return {&subject, &target};
}

cHero& cFlowTest::HeroWith(std::initializer_list<cFlow> flows) {
  cCharaParam param = play_fixture::NpcParam();
  param.m_byControl = CONTROL_PLAYER;
  param.m_byFacing = 1;
  param.m_vFlow.assign(flows.begin(), flows.end());
  cHero& hero = MakeHero(param, 400, 300);
  hero.m_pInput = &m_Input;
  hero.SetFlows(hero.m_Param.m_vFlow, 0, 0);
  return hero;
}

void cFlowTest::DropHeroes() {
  cSceneGame& scene = Scene();
  // Each hero is taken out of its block-group list before MakeHeroes(0), so those lists keep no
  // pointer to it.
  for (cHero& hero : scene.m_World.m_vHero) scene.m_vCharaByGroup[hero.m_nBlockGroup].remove(&hero);
  scene.m_World.MakeHeroes(0);
}

void cFlowTest::Press(std::uint16_t wDir, std::uint16_t wButton) {
  m_Input.m_wDir = wDir;
  m_Input.m_wButton = wButton;
  m_Input.UpdateRuns();
}

void cFlowTest::SubStep(cChara& chara) {
  chara.FireFlows(TRIGGER_ALWAYS);
  // FinishFlowStep runs only when StepFlowRuns returns 0.
  if (!chara.StepFlowRuns(0, 1)) chara.FinishFlowStep();
}

void cFlowTest::PlayFrame(cChara& chara) {
  chara.ResetFlowFrameFlags();
  for (int k = 0; k < Scene().m_nSubSteps; ++k) SubStep(chara);
}

}  // namespace flow_fixture
