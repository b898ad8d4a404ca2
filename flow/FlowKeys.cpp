// Key conditions: sequences of direction and button states matched against the runs of the
// player's input, newest first, so that a flow can start on a press, a held direction or a
// command input such as down, down-forward, forward plus a button.
#include "flow/KeyCursors.h"
#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/GameOptions.h"
#include "play/Hero.h"
#include "play/SceneGame.h"

namespace {

// The direction lists that a facing-relative key reads for a chara facing left: left and right
// change places, and so do the diagonals.
constexpr int kMirroredDir[kDirRunLists] = {0, 2, 1, 3, 4, 7, 8, 5, 6, 9};

// The input whose history key conditions read: the player's hero's.
const cInput* KeyInput() {
  const cHero* hero = pGameScene->PlayerHero();
  return hero ? hero->m_pInput : nullptr;
}

// Step 2 of a key test: mode 0 needs every entry, 1 at least one, 2 exactly one.
int KeyModeHolds(int mode, int matches, int misses) {
  switch (mode) {
    case 0: return misses == 0;
    case 1: return matches >= 1;
    case 2: return matches == 1;
    default: return 1;
  }
}

}  // namespace

KEYCURSORS::KEYCURSORS(const cInput& input) : pInput(&input) {
  for (int i = 0; i < kKeyStateCount; ++i) {
    anRun[i] = 0;
    anHold[i] = List(i)[0].nFrames;
  }
}

int cChara::CheckFlowKeys(cFlowRun& run) {
  if (run.m_vKeyConds.empty()) return 1;
  const cFlow& flow = *run.m_pFlow;
  if (flow.m_byKeyRepeat) {
    const int result = MatchKeySequence(run, run.m_vKeyConds, flow.m_byKeyStep);
    run.m_bKeyHeld = result != 0;
    return result;
  }
  run.m_bKeyHeld = 0;
  if (!MatchKeySequence(run, run.m_vKeyConds, flow.m_byKeyStep)) {
    run.m_bKeyArmed = 0;
    return 0;
  }
  if (run.m_bKeyArmed) {
    // Still held from the match before: no new start, and the flow's group stays blocked for
    // the flows after it while the keys are held.
    const int group = run.FlagGroup();
    if (flow.m_byTrigger == TRIGGER_ALWAYS && group != 0) {
      m_vGroupBusy[group] = 1;
      m_vGroupRelease[group] = 1;
      m_nCmdState1 = 1;
    }
    return 0;
  }
  run.m_bKeyArmed = 1;
  return 1;
}

int cChara::MatchKeySequence(cFlowRun& run, const cVector<cKeyCondition*>& keys, int nLeniency) {
  const cInput* input = KeyInput();
  const int count = keys.Count();
  if (!input || count == 0) return 0;
  KEYCURSORS cursors(*input);
  int hold = 0;
  for (int k = count - 1;; --k) {
    if (k == count - 1) {
      if (!MatchKeyStep(*keys[k], cursors, hold)) return 0;
      // A recognised sequence stays true while its last key holds.
      if (run.m_pFlow->m_byKeyRepeat && run.m_bKeyHeld) return 1;
    } else if (!MatchKeyStep(*keys[k], cursors, hold)) {
      if (nLeniency == 0) return 0;
      int shifted = 0;
      bool found = false;
      while (shifted < nLeniency && !found) {
        ShiftKeyCursor(cursors, -1);
        ++shifted;
        found = MatchKeyStep(*keys[k], cursors, hold);
      }
      if (!found) {
        // One frame later than the key's own time, unless the following key already holds
        // there.
        ShiftKeyCursor(cursors, shifted);
        ShiftKeyCursor(cursors, 1);
        found = MatchKeyStep(*keys[k], cursors, hold) &&
                (OptCompatKeyRetry() || !MatchKeyStep(*keys[k + 1], cursors, hold));
        if (!found) return 0;
      }
    }
    if (k == 0) return 1;
    ShiftKeyCursor(cursors, -hold);
  }
}

int cChara::MatchKeyStep(const cKeyCondition& key, KEYCURSORS& cursors, int& nHold) const {
  nHold = 0;
  int matches = 0;
  int misses = 0;
  for (int i = 0; i < kKeyStateCount; ++i) {
    const int state = key.m_vState[i];
    if (state == KEY_ANY) continue;
    int list = i;
    if (i < kDirRunLists && key.m_byFacingRelative == 1 && m_nFacing == 0) list = kMirroredDir[i];
    const int frames = cursors.anHold[list];
    if (!TestKeyState(cursors.List(list)[cursors.anRun[list]], frames, key, state)) {
      ++misses;
      continue;
    }
    ++matches;
    if (key.m_byKeyMode == 0) {
      if (frames != 0 && (nHold == 0 || frames < nHold)) nHold = frames;
    } else if (key.m_byKeyMode == 1) {
      if (frames > nHold) nHold = frames;
    } else if (key.m_byKeyMode == 2) {
      nHold = frames;
    }
  }
  return KeyModeHolds(key.m_byKeyMode, matches, misses);
}

int cChara::TestKeyState(const INPUTRUN& run, int nFrames, const cKeyCondition& key, int nState) {
  if (nState == KEY_PRESSED) {
    if (!run.nState) return 0;
    return key.m_byAnyHold ? nFrames >= 1 : key.m_nHoldMin <= nFrames && nFrames <= key.m_nHoldMax;
  }
  if (nState == KEY_RELEASED) return !run.nState && nFrames >= 1;
  return 0;
}

int cChara::ShiftKeyCursor(KEYCURSORS& cursors, int nDelta) {
  for (int i = 0; i < kKeyStateCount; ++i) {
    const INPUTRUNLIST& list = cursors.List(i);
    const int last = list.Count() - 1;
    int& run = cursors.anRun[i];
    int& hold = cursors.anHold[i];
    hold = AddWrap(hold, nDelta);
    if (nDelta <= 0) {
      while (hold < 0 && run < last) hold = AddWrap(hold, list[++run].nFrames);
      if (hold == 0 && run < last) hold = list[++run].nFrames;
    } else {
      // Toward the present each run boundary crossed takes off the length of the newer run.
      while (hold > list[run].nFrames && run > 0) hold = SubWrap(hold, list[--run].nFrames);
    }
  }
  return 1;
}

int cChara::GetHeldDir(const cInput* pInput) {
  for (int i = 0; i < kDirRunLists; ++i)
    if (pInput->m_vDirRun[i][0].nState) return i;
  return 0;
}

int cChara::CheckKeyCondition(const cInput* pInput, const cKeyCondition& key) {
  const KEYCURSORS cursors(*pInput);
  int matches = 0;
  int misses = 0;
  for (int i = 0; i < kKeyStateCount; ++i) {
    const int state = key.m_vState[i];
    if (state == KEY_ANY) continue;
    const bool on = cursors.List(i)[0].nState != 0;
    if ((state == KEY_PRESSED && on) || (state == KEY_RELEASED && !on)) {
      ++matches;
      if (key.m_byKeyMode == 1) break;
    } else {
      ++misses;
    }
  }
  return KeyModeHolds(key.m_byKeyMode, matches, misses);
}
