// The animes a chara plays besides its own pattern, and the choice of the frame it shows.
#include <climits>

#include "play/Chara.h"
#include "play/GameOptions.h"
#include "project/DbPatterns.h"

namespace {

// An anime instance at step 0 of its prepared steps.
ANIMEINST MakeAnime(int nAnime, int bTimed, int nCountdown, int nLength, int nSerial) {
  ANIMEINST anime;
  anime.nAnime = nAnime;
  anime.bTimed = bTimed;
  anime.nCountdown = nCountdown;
  anime.nLength = nLength;
  anime.nSerial = nSerial;
  anime.pattern.m_vPattern.push_back(vAnimePattern[nAnime]);
  return anime;
}

}  // namespace

void cChara::StartFlowAnimes() {
  for (const cFlowRun& run : m_vFlowRuns) {
    if (!run.m_bRunning || run.m_bPaused) continue;
    for (const ANIMEREQ& req : run.m_vAnimeReqs) {
      if (req.nStartStep != run.m_nStepCount) continue;
      m_lstAnimes.push_back(MakeAnime(req.nAnime, 1, req.nLeadIn, req.nCmdFrames, run.m_nSerial));
      cPattern& pattern = m_lstAnimes.back().pattern;
      pattern.Set(0, 1);
      if (req.nSkipped != 0) pattern.m_nCount += req.nSkipped;
      // A stretched anime holds its first locked step for the rest of the command's time.
      if (req.nCmdFrames >= 2 && req.bStretch && !pattern.m_vPattern[0].empty()) {
        for (PATENTRY& step : pattern.m_vPattern[0]) {
          if (!step.nLock) continue;
          step.nDuration += req.nCmdFrames - 1;
          break;
        }
      }
    }
  }
}

void cChara::StartUntimedAnime(int nAnime, int nSerial) {
  m_lstAnimes.push_front(MakeAnime(nAnime, 0, 0, 0, nSerial));
  m_lstAnimes.front().pattern.Set(0, 1);
}

void cChara::RemoveFlowAnimes(int nSerial) {
  m_lstAnimes.remove_if([nSerial](const ANIMEINST& anime) { return anime.nSerial == nSerial; });
}

void cChara::RemoveAnimesByNumber(int nAnime) {
  m_lstAnimes.remove_if([nAnime](const ANIMEINST& anime) { return anime.nAnime == nAnime; });
}

void cChara::RemoveAllAnimes() { m_lstAnimes.clear(); }

void cChara::StopFlowAnimes(int nSerial) {
  const bool drop = OptDropFinishedAnimes();
  for (auto it = m_lstAnimes.begin(); it != m_lstAnimes.end();) {
    if (it->nSerial != nSerial) {
      ++it;
    } else if (drop && it->nLength + it->nCountdown - 1 < 0) {
      it = m_lstAnimes.erase(it);
    } else {
      it->bStopped = 1;
      ++it;
    }
  }
}

void cChara::ResumeFlowAnimes(int nSerial) {
  for (ANIMEINST& anime : m_lstAnimes)
    if (anime.nSerial == nSerial) anime.bStopped = 0;
}

int cChara::TickAnimes(int bFrozen) {
  if (!bFrozen) {
    m_Pattern.Tick();
    for (auto it = m_lstAnimes.begin(); it != m_lstAnimes.end();) {
      if (it->bStopped) {
        ++it;
      } else if (it->pattern.Tick() == kPatternEnd) {
        it = m_lstAnimes.erase(it);
      } else {
        --it->nCountdown;
        ++it;
      }
    }
  }
  if (m_lstAnimes.empty()) return m_Pattern.GetFrame();
  // A timed anime wins over the untimed ones: among those whose command has started, the one
  // that started last; else the one whose command comes soonest.
  int best = INT_MAX;
  bool expired = false;
  ANIMEINST* chosen = nullptr;
  for (ANIMEINST& anime : m_lstAnimes) {
    if (anime.bStopped) continue;
    const int c = anime.nCountdown;
    if (expired) {
      if (c <= 0 && best <= 0 && c > best) {
        chosen = &anime;
        best = c;
      }
    } else if (anime.bTimed) {
      if (c <= 0 && best <= 0) {
        chosen = &anime;
        best = c;
        expired = true;
      } else if (c < best) {
        chosen = &anime;
        best = c;
      }
    } else if (!chosen) {
      chosen = &anime;
      best = INT_MAX;
    }
  }
  return chosen ? chosen->pattern.GetFrame() : m_Pattern.GetFrame();
}
