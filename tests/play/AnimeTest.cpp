// A chara's running animes: which flow requests start one, which anime's frame is shown, and
// removing, stopping and resuming them with their flow.
#include <gtest/gtest.h>

#include <vector>

#include "PlayFixture.h"
#include "play/Npc.h"
#include "project/DbPatterns.h"
#include "project/SystemData.h"

using namespace play_fixture;

namespace {

class AnimeTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    // Anime n shows frames 10n, 10n + 1, 10n + 2 for 2 ticks each, then ends.
    vAnimePattern.clear();
    for (int n = 0; n < 4; ++n)
      vAnimePattern.push_back({{10 * n, 2, 0}, {10 * n + 1, 2, 1}, {10 * n + 2, 2, 0}, {kPatternEnd, 0, 0}});
    m_pChara = &AddChara(NpcParam(), 64, 64);
    m_pChara->m_Pattern.m_vPattern = {{{99, 1000, 0}, {kPatternRestart, 0, 0}}};
    m_pChara->m_Pattern.Set(0, 1);
  }
  void TearDown() override {
    vAnimePattern.clear();
    cPlayTest::TearDown();
  }
  // A running flow run of serial nSerial at step count nStep with one request.
  cFlowRun& Run(int nSerial, int nStep, ANIMEREQ req) {
    cFlowRun& run = m_pChara->m_vFlowRuns.emplace_back();
    run.m_nSerial = nSerial;
    run.m_nStepCount = nStep;
    run.m_bRunning = 1;
    run.m_vAnimeReqs.push_back(req);
    return run;
  }
  static ANIMEREQ Req(int nStartStep, int nAnime, int nLeadIn, int nCmdFrames, int nSkipped = 0, int bStretch = 0) {
    return ANIMEREQ{nStartStep, nStartStep, static_cast<std::int16_t>(nAnime), static_cast<std::int16_t>(nSkipped),
                    static_cast<std::int16_t>(nLeadIn), static_cast<std::int16_t>(nCmdFrames), bStretch};
  }
  ANIMEINST& Anime(int i) { return m_pChara->m_lstAnimes[i]; }

  cNpc* m_pChara = nullptr;
};

TEST_F(AnimeTest, OnlyRunningUnpausedRunsAtTheRequestedStepStartAnimes) {
  Run(1, 3, Req(3, 1, 0, 12));
  Run(2, 2, Req(3, 2, 0, 12));  // not yet at its step
  Run(3, 3, Req(3, 3, 0, 12)).m_bPaused = 1;
  Run(4, 3, Req(3, 3, 0, 12)).m_bRunning = 0;
  m_pChara->StartFlowAnimes();
  ASSERT_EQ(m_pChara->m_lstAnimes.Count(), 1);
  EXPECT_EQ(Anime(0).nAnime, 1);
  EXPECT_EQ(Anime(0).nSerial, 1);
  EXPECT_EQ(Anime(0).bTimed, 1);
  EXPECT_EQ(Anime(0).nLength, 12);
  EXPECT_EQ(m_pChara->TickAnimes(0), 10);
}

TEST_F(AnimeTest, HeadStartAndStretchOfTheFirstLockedStep) {
  Run(1, 0, Req(0, 2, 4, 12, 1, 1));
  m_pChara->StartFlowAnimes();
  ASSERT_EQ(m_pChara->m_lstAnimes.Count(), 1);
  EXPECT_EQ(Anime(0).nCountdown, 4);
  EXPECT_EQ(Anime(0).pattern.m_nCount, 1);
  EXPECT_EQ(Anime(0).pattern.m_vPattern[0][0].nDuration, 2);
  EXPECT_EQ(Anime(0).pattern.m_vPattern[0][1].nDuration, 2 + 11);
  // The prepared steps stay as they were.
  EXPECT_EQ(vAnimePattern[2][1].nDuration, 2);
  // Without the stretch flag, or for a command of one frame, nothing grows.
  Run(2, 0, Req(0, 2, 0, 1, 0, 1));
  Run(3, 0, Req(0, 2, 0, 12, 0, 0));
  m_pChara->RemoveAllAnimes();
  m_pChara->StartFlowAnimes();
  ASSERT_EQ(m_pChara->m_lstAnimes.Count(), 3);
  EXPECT_EQ(Anime(1).pattern.m_vPattern[0][1].nDuration, 2);
  EXPECT_EQ(Anime(2).pattern.m_vPattern[0][1].nDuration, 2);
}

TEST_F(AnimeTest, TheFrameShownFollowsTheCountdowns) {
  struct CASE {
    int nCountdownA;
    int bTimedA;
    int nCountdownB;
    int bTimedB;
    int nShown;  // frame of anime 1 or 2, or 99 for the own pattern
  };
  const CASE cases[] = {
      {5, 1, 3, 1, 20},     // the command that comes soonest
      {-1, 1, -2, 1, 20},   // both started: the later of the two in the list order rule
      {0, 1, 7, 1, 10},     // one started, one waiting
      {0, 0, 0, 0, 10},     // untimed only: the first in the list
      {0, 0, 9, 1, 20},     // a timed anime wins over an untimed one
      {-3, 1, 0, 0, 10},
  };
  for (const CASE& c : cases) {
    m_pChara->RemoveAllAnimes();
    m_pChara->StartUntimedAnime(2, 0);
    m_pChara->StartUntimedAnime(1, 0);
    Anime(0).bTimed = c.bTimedA;
    Anime(1).bTimed = c.bTimedB;
    // The tick takes one from each countdown.
    Anime(0).nCountdown = c.nCountdownA + 1;
    Anime(1).nCountdown = c.nCountdownB + 1;
    EXPECT_EQ(m_pChara->TickAnimes(0), c.nShown) << c.nCountdownA << " " << c.nCountdownB;
  }
  m_pChara->RemoveAllAnimes();
  EXPECT_EQ(m_pChara->TickAnimes(0), 99);
}

TEST_F(AnimeTest, UntimedAnimesGoInFrontAndEndWithTheirPattern) {
  m_pChara->StartUntimedAnime(1, 5);
  m_pChara->StartUntimedAnime(2, 5);
  EXPECT_EQ(Anime(0).nAnime, 2);
  EXPECT_EQ(Anime(0).nSerial, 5);
  EXPECT_EQ(Anime(0).bTimed, 0);
  std::vector<int> frames;
  while (!m_pChara->m_lstAnimes.empty() && frames.size() < 20) {
    frames.push_back(m_pChara->TickAnimes(0));
    // The countdown of an untimed anime runs below 0 without effect.
    if (!m_pChara->m_lstAnimes.empty()) {
      EXPECT_EQ(Anime(0).nCountdown, -static_cast<int>(frames.size()));
    }
  }
  // Both end on the same tick, when their patterns reach the end; the own pattern shows then.
  EXPECT_EQ(frames, (std::vector<int>{20, 21, 21, 22, 22, 99}));
}

TEST_F(AnimeTest, StoppedAnimesKeepTheirFrameAndAreNotShown) {
  m_pChara->StartUntimedAnime(1, 7);
  m_pChara->StartUntimedAnime(2, 8);
  m_pChara->TickAnimes(0);
  m_pChara->TickAnimes(0);
  m_pChara->StopFlowAnimes(8);
  EXPECT_EQ(m_pChara->TickAnimes(0), 11);
  const int step = Anime(0).pattern.m_nStep;
  const int count = Anime(0).pattern.m_nCount;
  m_pChara->TickAnimes(0);
  EXPECT_EQ(Anime(0).pattern.m_nStep, step);
  EXPECT_EQ(Anime(0).pattern.m_nCount, count);
  m_pChara->ResumeFlowAnimes(8);
  EXPECT_EQ(m_pChara->TickAnimes(0), 21);
  EXPECT_EQ(m_pChara->TickAnimes(0), 22);
  // A frozen frame ticks nothing.
  EXPECT_EQ(m_pChara->TickAnimes(1), 22);
  EXPECT_EQ(Anime(0).pattern.m_nCount, 0);
}

TEST_F(AnimeTest, StoppingDropsAnimesPastTheirCommandWhenTheProjectSaysSo) {
  for (int drop : {0, 1}) {
    sysProject.m_bCompat904 = drop;
    m_pChara->RemoveAllAnimes();
    Run(3, 0, Req(0, 1, 2, 6));
    m_pChara->StartFlowAnimes();
    m_pChara->m_vFlowRuns.clear();
    // Past the command: countdown + length - 1 = -6 + 6 - 1 < 0.
    Anime(0).nCountdown = -6;
    m_pChara->StopFlowAnimes(3);
    EXPECT_EQ(m_pChara->m_lstAnimes.Count(), drop ? 0 : 1) << drop;
  }
}

TEST_F(AnimeTest, RemovalByFlowAndByNumber) {
  m_pChara->StartUntimedAnime(1, 1);
  m_pChara->StartUntimedAnime(2, 2);
  m_pChara->StartUntimedAnime(1, 3);
  m_pChara->StartUntimedAnime(3, 2);
  m_pChara->RemoveFlowAnimes(2);
  ASSERT_EQ(m_pChara->m_lstAnimes.Count(), 2);
  m_pChara->RemoveAnimesByNumber(1);
  EXPECT_TRUE(m_pChara->m_lstAnimes.empty());
}

}  // namespace
