// Firing: the once-a-frame rules and their compatibility switches, the ID filter, partner
// substitution, flag groups and the key edge.
#include <gtest/gtest.h>

#include <string>

#include "FlowFixture.h"
#include "play/SceneGame.h"
#include "project/SystemData.h"

using namespace flow_fixture;

namespace {

// Copies the fixture's PlayFrame loop but writes stage variable 1 before each firing, so a flow
// conditioned on that variable fails in the first sub-step of every frame and holds in the rest.
class FlowFiringTest : public cFlowTest {
 protected:
  // One frame of sub-steps; the sub-step (1-based) in which run started, 0 for none. Stage
  // variable 1 is 0 in the first sub-step and 1 afterwards.
  int StartSubStep(cChara& chara, cFlowRun& run) {
    chara.ResetFlowFrameFlags();
    int started = 0;
    for (int k = 1; k <= Scene().m_nSubSteps; ++k) {
      Scene().m_vStageVar[1] = k == 1 ? 0 : 1;
      chara.FireFlows(TRIGGER_ALWAYS);
      // Keeps the first sub-step in which the flag is seen, so a flag still set later in the same
      // frame does not move the result.
      if (!started && run.m_bStartedThisFrame) started = k;
      if (!chara.StepFlowRuns(0, 1)) chara.FinishFlowStep();
    }
    return started;
  }
};

TEST_F(FlowFiringTest, OnceAFrameAndItsSwitches) {
  // Each case turns on at most two switches and gives the expected start sub-step for two
  // situations: a condition that fails in sub-step 1, and a flow that ends in sub-step 1.
  struct CASE {
    const char* name;
    std::int32_t cSystemData::*pSwitch1;
    std::int32_t cSystemData::*pSwitch2;
    int failedFirst;   // start sub-step when the conditions fail in the first sub-step
    int endedFirst;    // start sub-step when the flow ends in the first sub-step
  };
  // Worked case "all off": in sub-step 1 stage variable 1 is 0 and the condition fails; in
  // sub-step 2 it holds and the run starts, giving 2. A 0 means no start in the whole frame,
  // although the condition holds from sub-step 2 on; adding "fire repeat" to "early once" brings
  // back 2.
  const CASE cases[] = {
      {"all off", nullptr, nullptr, 2, 2},
      {"fire repeat", &cSystemData::m_bCompat525, nullptr, 2, 2},
      {"early once", &cSystemData::m_bCompat744, nullptr, 0, 0},
      {"once untested", &cSystemData::m_bCompat861, nullptr, 0, 2},
      {"early once, fire repeat", &cSystemData::m_bCompat744, &cSystemData::m_bCompat525, 2, 2},
      {"once untested, fire repeat", &cSystemData::m_bCompat861, &cSystemData::m_bCompat525, 2, 2},
      {"key retry", &cSystemData::m_bCompat669, nullptr, 2, 2},
      {"keep key edge", &cSystemData::m_bCompat875, nullptr, 2, 2},
      {"negative time", &cSystemData::m_bCompat695, nullptr, 2, 2},
  };
  // The third argument gives four sub-steps a frame, which the five-sub-step wait below needs in
  // order to end in the first sub-step of the next frame.
  MakeStage(30, 15, 4);
  for (const CASE& c : cases) {
    // A fresh cSystemData for each case, so no switch stays on into the next case.
    sysProject = cSystemData();
    if (c.pSwitch1) sysProject.*c.pSwitch1 = 1;
    if (c.pSwitch2) sysProject.*c.pSwitch2 = 1;
    cFlow conditional = Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 0)});
    conditional.m_vCondition = {StageVarIs(1, 1)};
    cNpc& first = CharaWith({conditional});
    EXPECT_EQ(StartSubStep(first, first.m_vFlowRuns[0]), c.failedFirst) << c.name;
    // Run twice: the following frame must give the same sub-step, so nothing left from the first
    // frame's start or failure may change the outcome.
    EXPECT_EQ(StartSubStep(first, first.m_vFlowRuns[0]), c.failedFirst) << c.name;

    // Five sub-steps: started in the first sub-step of a frame, it ends in the first of the next.
    cNpc& second = CharaWith({Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 0)})});
    cFlowRun& run = second.m_vFlowRuns[0];
    // Makes the wait last exactly five sub-steps. The firing and the four steps here use four; the
    // fifth falls in sub-step 1 of the frame that StartSubStep plays.
    run.m_vCmdRuns[0].m_nTotal = 5;
    second.ResetFlowFrameFlags();
    second.FireFlows(TRIGGER_ALWAYS);
    for (int k = 0; k < 4; ++k) second.StepFlowRuns(0, 1);
    ASSERT_EQ(run.m_bRunning, 1) << c.name;
    EXPECT_EQ(StartSubStep(second, run), c.endedFirst) << c.name;
  }
}

TEST_F(FlowFiringTest, TheIdFilter) {
  struct CASE {
    int id;
    int started[3];
  };
  // The flows carry IDs 0, 2 and 3. ID 0 or -1 starts all three. ID 2 starts only the middle flow
  // and ID 3 only the last, so the ID-0 flow does not answer a nonzero ID. ID 5 matches none.
  const CASE cases[] = {{0, {1, 1, 1}}, {2, {0, 1, 0}}, {3, {0, 0, 1}}, {-1, {1, 1, 1}}, {5, {0, 0, 0}}};
  for (const CASE& c : cases) {
    cFlow flows[3];
    for (int i = 0; i < 3; ++i) {
      flows[i] = Flow(TRIGGER_CHARA_HIT, {Cmd(CMD_WAIT, 1)});
      flows[i].m_byID = static_cast<std::uint8_t>(i == 0 ? 0 : i + 1);
    }
    cNpc& chara = CharaWith({flows[0], flows[1], flows[2]});
    chara.FireFlowsWith(TRIGGER_CHARA_HIT, nullptr, static_cast<std::int8_t>(c.id));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chara.m_vFlowRuns[i].m_bRunning, c.started[i]) << c.id << " " << i;
    // Another trigger starts nothing.
    chara.ResetFlowFrameFlags();
    // Ends every run and clears the frame flags first, so a run started by the hit cannot affect
    // the death check.
    for (cFlowRun& run : chara.m_vFlowRuns) run.End(chara);
    chara.FireFlowsWith(TRIGGER_DEATH, nullptr, static_cast<std::int8_t>(c.id));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chara.m_vFlowRuns[i].m_bRunning, 0);
  }
}

TEST_F(FlowFiringTest, ThePartnerTakesTheTargetSlot) {
  cFlow flow = Flow(TRIGGER_CHARA_HIT, {Cmd(CMD_WAIT, 1)});
  flow.m_byStorePartner = 1;
  flow.m_byPartnerSlot = 2;
  flow.m_vCondition = {StageVarIs(1, 1)};
  cNpc& chara = CharaWith({flow});
  cNpc& old = CharaWith({});
  cNpc& partner = CharaWith({});
  chara.SetTarget(2, &old);
  // Conditions fail: the old target is back, its back-link too.
  chara.FireFlowsWith(TRIGGER_CHARA_HIT, &partner, 0);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_bRunning, 0);
  EXPECT_EQ(chara.m_vTargets[2], &old);
  EXPECT_EQ(old.m_vBackLinks, (cVector<TARGETLINK>{{&chara, 2}}));
  EXPECT_TRUE(partner.m_vBackLinks.empty());
  // They hold: the partner stays.
  Scene().m_vStageVar[1] = 1;
  chara.FireFlowsWith(TRIGGER_CHARA_HIT, &partner, 0);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_bRunning, 1);
  EXPECT_EQ(chara.m_vTargets[2], &partner);
  EXPECT_TRUE(old.m_vBackLinks.empty());
  EXPECT_EQ(partner.m_vBackLinks, (cVector<TARGETLINK>{{&chara, 2}}));

  // A slot above 3 substitutes nothing; without a partner nothing either.
  chara.m_vFlowRuns[0].End(chara);
  chara.ResetFlowFrameFlags();
  chara.m_Param.m_vFlow[0].m_byPartnerSlot = 4;
  // Old is passed as the partner: the flow still starts, but old gets no back-link, so slot 4 was
  // not written.
  chara.FireFlowsWith(TRIGGER_CHARA_HIT, &old, 0);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_bRunning, 1);
  EXPECT_TRUE(old.m_vBackLinks.empty());
  chara.m_vFlowRuns[0].End(chara);
  chara.ResetFlowFrameFlags();
  chara.m_Param.m_vFlow[0].m_byPartnerSlot = 1;
  chara.FireFlowsWith(TRIGGER_CHARA_HIT, nullptr, 0);
  EXPECT_EQ(chara.m_vTargets[1], nullptr);
}

TEST_F(FlowFiringTest, APressStartsAFlowOnce) {
  cFlow pressed = Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 0)});
  pressed.m_byFlagGroup = 2;
  cKeyCondition key;
  key.m_byAnyHold = 1;
  key.m_vState[11] = KEY_PRESSED;  // button 1
  pressed.m_vKeyCondition = {key};
  cFlow other = Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 0)});
  other.m_byFlagGroup = 2;
  cHero& hero = HeroWith({pressed, other});
  std::string trace;
  const char* const frames[] = {"b", "b", "b", "-", "b", "b"};
  for (const char* frame : frames) {
    Press(0, frame[0] == 'b' ? 1 : 0);
    // Trace: the press starts the pressed flow (P). In the two held frames neither that flow nor
    // the other group-2 flow starts. On release the other flow starts (o). The new press starts
    // the pressed flow again, and holding it gives nothing.
    PlayFrame(hero);
    trace += hero.m_vFlowRuns[0].m_bStartedThisFrame ? 'P' : hero.m_vFlowRuns[1].m_bStartedThisFrame ? 'o' : '.';
  }
  // While the button stays down the group stays blocked for the flow after it.
  EXPECT_EQ(trace, "P..oP.");
}

TEST_F(FlowFiringTest, ContinuousKeysRestartWhileHeld) {
  cFlow held = Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 0)});
  cKeyCondition key;
  key.m_byAnyHold = 1;
  key.m_vState[11] = KEY_PRESSED;
  held.m_vKeyCondition = {key};
  // With m_byKeyRepeat set, the flow restarts in every frame the button is down, not only on the
  // press.
  held.m_byKeyRepeat = 1;
  cHero& hero = HeroWith({held});
  std::string trace;
  for (int frame = 0; frame < 5; ++frame) {
    Press(0, frame == 3 ? 0 : 1);
    PlayFrame(hero);
    trace += hero.m_vFlowRuns[0].m_bStartedThisFrame ? 'P' : '.';
    EXPECT_EQ(hero.m_vFlowRuns[0].m_bKeyHeld, frame != 3);
  }
  EXPECT_EQ(trace, "PPP.P");
}

TEST_F(FlowFiringTest, EndingAFlowOfAnotherTriggerForgetsTheKeyEdge) {
  for (int keep : {0, 1}) {
    sysProject.m_bCompat875 = keep;
    cFlow hit = Flow(TRIGGER_CHARA_HIT, {Cmd(CMD_WAIT, 0)});
    cKeyCondition key;
    key.m_byAnyHold = 1;
    key.m_vState[11] = KEY_PRESSED;
    hit.m_vKeyCondition = {key};
    cHero& hero = HeroWith({hit});
    std::string trace;
    for (int frame = 0; frame < 3; ++frame) {
      Press(0, 1);
      hero.ResetFlowFrameFlags();
      // Only the hit trigger fires here. The flow's zero-time wait ends in the step below. With
      // the switch off, that end forgets the edge and the held button starts the flow every frame
      // (PPP); with it on, only the first press counts.
      hero.FireFlowsWith(TRIGGER_CHARA_HIT, nullptr, 0);
      trace += hero.m_vFlowRuns[0].m_bStartedThisFrame ? 'P' : '.';
      // Unlike SubStep, FinishFlowStep runs whatever StepFlowRuns returns.
      hero.StepFlowRuns(0, 0);
      hero.FinishFlowStep();
    }
    EXPECT_EQ(trace, keep ? "P.." : "PPP");
  }
}

// Landing fires "ブロックに当たった時", "自分の上下にブロックが当たった時" and "自分の下にブロックが当たった時";
// a ceiling the first two and "自分の上にブロックが当たった時". Trigger 18 stays as a control.
TEST_F(FlowFiringTest, LandingAndCeilingsFireTheirBlockTriggers) {
  MakeStage(30, 15, 4);
  struct CASE {
    bool landing;
    std::string started;  // by trigger 11, 15, 16, 17, 18
  };
  // Landing expects the flows of triggers 11, 15 and 17 to run, a ceiling those of 11, 15 and 16,
  // and trigger 18 neither.
  for (const CASE& c : {CASE{true, "11010"}, CASE{false, "11100"}}) {
    const int triggers[] = {11, 15, 16, 17, 18};
    cNpc& chara = CharaWith({Flow(11, {Cmd(CMD_WAIT, 5)}), Flow(15, {Cmd(CMD_WAIT, 5)}), Flow(16, {Cmd(CMD_WAIT, 5)}),
                             Flow(17, {Cmd(CMD_WAIT, 5)}), Flow(18, {Cmd(CMD_WAIT, 5)})});
    chara.ResetFlowFrameFlags();
    if (c.landing)
      chara.LandOnBlock();
    else
      chara.HitCeiling();
    std::string started;
    for (std::size_t i = 0; i < std::size(triggers); ++i) started += chara.m_vFlowRuns[i].m_bRunning ? '1' : '0';
    EXPECT_EQ(started, c.started) << (c.landing ? "landing" : "ceiling");
  }
}

}  // namespace
