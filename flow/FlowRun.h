#pragma once
// The running instance of one flow of a chara, and the animation requests that the flow makes
// when it is installed. A run is a plain record: it is copied with its chara, and the chara then
// points the copy at its own flow definitions.
#include <cstdint>

#include "flow/CmdRun.h"
#include "foundation/List.h"
#include "foundation/Vector.h"
#include "stagedata/Flow.h"

class cChara;

// An animation that a command of the flow names, started when the flow's step count reaches the
// start step so that its lead-in frames end as the command starts.
struct ANIMEREQ {
  std::int32_t nStartStep;
  std::int32_t nStartStepCopy;
  std::int16_t nAnime;     // Anime database entry
  std::int16_t nSkipped;   // lead-in frames cut from the front: the flow began too late for them
  std::int16_t nLeadIn;    // lead-in frames to play before the command starts
  std::int16_t nCmdFrames; // the command's time in frames
  std::int32_t bStretch;   // the loop-start frame is held for the command's time
};

class cFlowRun {
 public:
  // Begins the flow from its first command. A flow of trigger 25 runs at once, with its owner as
  // the subject of its commands, and has ended when Start returns.
  void Start(cChara& owner);
  // One pass of the runner; 1 when the flow has finished.
  int Step();
  // Stops a running flow; its flag group is released after the owner's step.
  void End(cChara& owner);
  void Pause() { m_bPaused = 1; }
  void Resume() { m_bPaused = 0; }
  // The flow never runs or starts again.
  void StopForever(cChara& owner);

  // The flow's flag group (1-26), or 0 for none.
  int FlagGroup() const;
  int Trigger() const { return m_pFlow->m_byTrigger; }

  std::int32_t m_nSlot = 0;          // position in the owner's run vector and flow list
  std::int32_t m_nSerial = 0;        // install serial; the flow's animations carry it
  cFlow* m_pFlow = nullptr;          // points into the owner's flow list
  std::int8_t m_bCondLatched = 0;    // the start conditions have held once
  cVector<cKeyCondition*> m_vKeyConds;
  std::int32_t m_bKeyHeld = 0;       // a continuous key sequence matched at the last test
  std::int32_t m_bKeyArmed = 0;      // the key sequence matched at the previous test
  cVector<cCmdRun> m_vCmdRuns;
  cVector<ANIMEREQ> m_vAnimeReqs;
  std::int32_t m_bRunning = 0;
  std::int32_t m_bPaused = 0;
  std::int32_t m_bStopped = 0;
  std::int32_t m_bDeletePending = 0;
  std::int32_t m_nCurrent = 0;       // first command not yet passed
  std::int32_t m_nStepCount = 0;     // passes since the start that neither ended nor were cut short
  std::int32_t m_nStartDir = 0;      // direction run held by the player at the start
  std::int32_t m_bFiredThisFrame = 0;
  std::int32_t m_bStartedThisFrame = 0;
  std::int32_t m_bMsgHold = 0;       // the next message follows the last one without delay
  std::int32_t m_bAbortPass = 0;     // a command ends the current pass at once
  // Flow variables A and B: one array, since conditions and commands reach both through a
  // pointer to the first.
  std::int32_t m_nVar[2] = {};
  cList<cVector<std::int32_t>> m_lstArranges;  // for the next command to start
  // The stage-start run is in progress: a command that starts this flow again does nothing.
  std::int32_t m_bImmediate = 0;
};
