#include "project/DbPatterns.h"

#include "foundation/GlobalOrder.h"
#include "foundation/Int32.h"
#include "project/Database.h"
#include "stagedata/Tenths.h"

cVector<cPatternSteps> vAnimePattern GLOBAL_ORDER(GLOBAL_ANIME_PATTERN);
cVector<cPatternSteps> vEffectPattern GLOBAL_ORDER(GLOBAL_EFFECT_PATTERN);

namespace {

template <class T>
void CopyWorking(const cVector<T>& rows, cVector<T>& work) {
  // New rows start as a cleared kind-1 entry, then take the row's values.
  work.resize(rows.size(), T());
  for (int i = 0; i < rows.Count(); ++i) work[i] = rows[i];
}

// Pattern i of a list: its frames, then the closing step. Index 0 is the looping idle pattern
// whose steps show one tick each and are all locked.
template <class FRAMES, class FRAME_STEP>
void BuildPatterns(cVector<cPatternSteps>& table, int nCount, FRAMES frames, FRAME_STEP frameStep) {
  table.clear();
  table.resize(static_cast<std::size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    cPatternSteps& steps = table[i];
    const auto& list = frames(i);
    steps.resize(list.size() + 1);
    bool locked = false;
    for (int j = 0; j < list.Count(); ++j) {
      PATENTRY step = frameStep(list[j], locked);
      if (i == 0) step = {step.nFrame, 0, 1};
      steps[j] = step;
    }
    steps[list.Count()] = i == 0 ? PATENTRY{kPatternRestart, 0, 1} : PATENTRY{kPatternEnd, 0, 0};
  }
}

}  // namespace

void MakeEffectWorkingCopies(cDatabase& db) {
  CopyWorking(db.m_vCharaEffect, db.m_vCharaEffectWork);
  CopyWorking(db.m_vScrEffect, db.m_vScrEffectWork);
}

void BuildAnimePatterns(cVector<cPatternSteps>& table) {
  BuildPatterns(
      table, dbProject.m_vAnime.Count(), [](int i) -> const cVector<cDbAnimeFrame>& { return dbProject.m_vAnime[i].m_vFrame; },
      [](const cDbAnimeFrame& frame, bool& locked) {
        // The frames from the first action point on cannot be interrupted.
        if (frame.m_nActionPoint) locked = true;
        return PATENTRY{frame.m_nCell, MulWrap(frame.m_nDuration, kFramesPerTenth), locked ? 1 : 0};
      });
}

void BuildEffectPatterns(cVector<cPatternSteps>& table) {
  BuildPatterns(
      table, dbProject.m_vEffect.Count(), [](int i) -> const cVector<cDbEffectFrame>& { return dbProject.m_vEffect[i].m_vFrame; },
      [](const cDbEffectFrame& frame, bool&) {
        return PATENTRY{frame.m_nFirst, MulWrap(frame.m_nSecond, kFramesPerTenth), 0};
      });
}
