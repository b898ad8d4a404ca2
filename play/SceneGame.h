#pragma once
// The game scene: the scene in which one stage is played. It owns the running stage's objects,
// the two scroll axes, the per-group object lists, the block map, the stage variables, the
// timers and the flow context. While it exists pGameScene points at it, so that every game
// object reaches the view, the lists and the flow context.
#include <cstdint>

#include "foundation/List.h"
#include "foundation/Vector.h"
#include "play/BlockCell.h"
#include "play/PlayWorld.h"
#include "play/Scroll.h"

class cCmdRun;
class cCondition;
class cFlowRun;
class cStage;
struct DDSURFACEDATA;

constexpr int kGroupLists = 8;
constexpr int kActivationGroups = 60;

class cSceneGame {
 public:
  cSceneGame();
  ~cSceneGame();
  cSceneGame(const cSceneGame&) = delete;
  cSceneGame& operator=(const cSceneGame&) = delete;

  // Takes the sub-steps, gravity and speed limit that the stage's hit level set.
  void TakeStageRates(const cStage& stage);

  // Conditions. nMode 0: every condition holds (an empty list holds); 1: one holds (an empty
  // list fails); other modes fail. pFlowVars: the two flow variables, or null.
  int TestConditionList(const cVector<cCondition>& list, int nMode, cChara* pSubject, std::int32_t* pFlowVars);
  int TestCondition(const cCondition& cond, cChara* pSubject, std::int32_t* pFlowVars);
  // The owners' existence tests: a list that once held stays held when the owner asks for it.
  int TestBlockConditions(cBlockCell& cell);
  int TestCharaConditions(cChara& chara);
  int TestItemConditions(cItem& item);
  int TestFlowConditions(cFlowRun& run, cChara& chara);

  // The activation pass: active and on-screen flags of every object, the activation groups and
  // whether each computer chara is awake.
  void UpdateActivation();
  // The time limit moves by nDelta once every 60 calls; 1 when it has run out.
  int TickTimeLimit(int nDelta);
  // The play time in hundredths of a second, up to 99:59.99.
  void TickPlayTime();

  // The block map cell at map column nCol, row nRow; null outside the map.
  cBlockCell* FindBlockCell(int nCol, int nRow);
  // Its hit type for block group nGroup; a cell outside the map is empty.
  std::uint8_t GetCellHitType(int nCol, int nRow, int nGroup);

  cHero* PlayerHero() { return m_World.PlayerHero(); }

  // Makes the hero's sight mask anew for its sight range and shape: the view stays dark but for
  // a square or a circle at the mask's centre. pWork is the surface a circle is cut with.
  void MakeSightMask(DDSURFACEDATA* pMask, DDSURFACEDATA* pWork);

  cScroll m_ScrollX;
  cScroll m_ScrollY;
  cPlayWorld m_World;
  cVector<cList<cChara*>> m_vCharaByGroup;
  cVector<cList<cShot*>> m_vShotByGroup;
  cVector<cBlockCell> m_vBlockMap;  // pitch x rows cells; index = column + (row << shift)

  // Flow context: the chara whose flows are fired or stepped, the run, its two variables and
  // the command in hand (cFlowContextGuard sets and restores them).
  cChara* m_pFlowObj = nullptr;
  cFlowRun* m_pFlowRun = nullptr;
  std::int32_t* m_pFlowVars = nullptr;
  cCmdRun* m_pFlowCmd = nullptr;

  // A status change may have brought a chara's HP to 0: the play frame checks HP before the next
  // object moves.
  std::int32_t m_bCheckHp = 0;
  std::int32_t m_nTimeLeft = 0;  // seconds; 999 without a limit
  std::int32_t m_bNoTimeLimit = 0;
  std::int32_t m_nPlayFrames = 0;
  std::int32_t m_nPlayTime = 0;  // hundredths of a second
  cVector<std::int32_t> m_vStageVar;
  cVector<std::uint8_t> m_vGroupInRange;  // activation groups with a chara in range
  std::int32_t m_nCharaId = 0;            // next id of the hero and the charas
  std::int32_t m_nItemId = 0;

  // The stage's rates per sub-step (from its hit level): sub-steps per frame N, as an integer,
  // a double and squared; gravity; speed limit; and the stage's gravity setting per frame.
  std::int32_t m_nSubSteps = 1;
  double m_dSubSteps = 1.0;
  double m_dSubStepsSquared = 1.0;
  double m_dGravity = 0.0;
  double m_dSpeedCap = 0.0;
  double m_dStageGravity = 0.0;

 private:
  // The rule shared by the owners' tests; bLatchNow says the owner's latch must be set.
  int TestOwnerList(const cVector<cCondition>& list, int nMode, int bOnce, int bLatched, cChara* pSubject,
                    std::int32_t* pFlowVars, bool& bLatchNow);
};

extern cSceneGame* pGameScene;

// Removes a computer chara from the scene's chara list (the scene's own list walk does it, at
// a point where no other walk holds the node): its links are cleared, its pointer leaves its
// group list, it is destroyed. Returns the next node.
cList<cNpc>::iterator RemoveCharaNode(cList<cNpc>& list, cList<cNpc>::iterator it);
