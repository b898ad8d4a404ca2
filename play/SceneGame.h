#pragma once
// The game scene: the scene in which one stage is played. It owns the running stage's objects,
// the two scroll axes, the per-group object lists, the block map, the stage variables, the
// timers and the flow context. While it exists pGameScene points at it, so that every game
// object reaches the view, the lists and the flow context.
#include <atomic>
#include <cstdint>

#include "foundation/List.h"
#include "foundation/Vector.h"
#include "play/BlockCell.h"
#include "play/BlockMap.h"
#include "play/Effect.h"
#include "play/GameSceneLink.h"
#include "play/MsgWnd.h"
#include "play/PauseReq.h"
#include "play/Picture.h"
#include "play/PlayWorld.h"
#include "play/Scene.h"
#include "play/Scroll.h"
#include "play/ScrEffect.h"
#include "play/ScreenColor.h"
#include "project/Cmd.h"
#include "project/RankingFile.h"
#include "project/SaveData.h"

class cBlockParam;
class cCharaParam;
class cCmdRun;
class cCondition;
class cEdShot;
class cFlowRun;
class cItemParam;
class cStage;
struct DDSURFACEDATA;

constexpr int kGroupLists = 8;

// How a step of the play frame goes on.
enum eFrameFlow { FRAME_GO_ON = 0, FRAME_END = 1 };

// The title items that start a play.
enum eEntryItem { ENTRY_NEW_STORY = 0, ENTRY_CONTINUE_STORY = 1, ENTRY_CHALLENGE = 2, ENTRY_FREE = 3, ENTRY_REPLAY = 4 };

// Requests of the stage-clear and item commands, answered by the play frame.
enum eEndRequest { END_NONE = 0, END_CLEAR = 1, END_HERO_DIES = 2 };
constexpr int kActivationGroups = 60;

// Per sub-step of a frame of nSubSteps, whether shots are tested against charas: nTests of them
// spread evenly over the frame, or every one for nTests 0.
cVector<std::int32_t> ShotTestSteps(int nSubSteps, int nTests);

// The phases of the scene, the indices of its state table.
enum eGamePhase {
  PHASE_FADE_IN = 0,
  PHASE_READY = 1,
  PHASE_PLAY = 2,
  PHASE_PAUSE_MENU = 3,
  PHASE_CLEAR = 4,
  PHASE_GAME_OVER_MENU = 5,
  PHASE_GAME_OVER = 6,
  PHASE_LEAVE = 7,
};

// The entries of the pause menu.
enum ePauseEntry {
  PAUSE_QUIT = 0,
  PAUSE_CONTINUE,
  PAUSE_RETRY,
  PAUSE_BACK_TO_MAP,
  PAUSE_NEXT_REPLAY,
  PAUSE_PREV_REPLAY,
  PAUSE_REPLAY_LIST,
  kPauseEntries
};

class cSceneGame : public cScene, public cGameSceneLink {
 public:
  cSceneGame();
  ~cSceneGame() override;

  // Once a frame: Init on the first run, then the handler of the phase.
  void Run() override;
  void Init() override;
  void FadeIn() override;
  void Leave() override;
  void Ready();
  void Play();
  void PauseMenu();
  void StageClear();
  void GameOverMenu();
  void WaitKey();

  int StageFrameRate() const override;
  void SetMeasuredFps(int nFps) override { m_nMeasuredFps = nFps; }
  bool IsInPlayPhase() const override { return m_nState == PHASE_PLAY; }
  void Abort() override { m_bAbort = 1; }
  cString& RankingName() override { return m_strRankName; }

  int Phase() const { return m_nState; }
  void SetPhase(int nPhase) { SetState(nPhase); }
  // The phases' step counter.
  std::int32_t& PhaseStep() { return cScene::m_nSubStep; }
  std::int32_t PhaseStep() const { return cScene::m_nSubStep; }
  // The frame rate the manager paces to.
  static int TargetFrameRate();

  // A new play: lives, score and totals from the save record's stage entry, the view, the
  // counters and the replays reset.
  void ResetPlayRecords();
  // A life is used: 1 while the play goes on (a test play and unlimited lives never lose one),
  // 0 when none was left.
  static int UseLife(cSaveData& save);
  // The part of a story series that the save record was saved in, into stgPlay; 1 loaded, 0
  // after the message and the fatal-error path.
  int LoadResumedStage();
  // The rankings file of the save record's stage, when the play keeps rankings.
  void LoadStageRankings();
  // Reads player 0's input of a frame of play, live or from the replay; FRAME_END when the
  // replay has ended (the stage is set up again).
  int ReadPlayInput();
  // Space, when pausing is allowed: 1 after remembering the phase and step to return to.
  int CheckPauseKey();
  // The stage end: the scene that follows a cleared stage, the ranking entry, the next replay.
  int FinishStage();
  void EnterRanking();
  void StepReplay(int bExplicit, int nDir);
  // The stage's results into the play totals; an extra life (each with its notice) for every
  // step of the project's extra-life score that the total score passed.
  void AddStageTotals();
  // The file of part n of the stage series in play, its newest numbered version: 1 when it
  // exists (out emptied otherwise, unless bKeepName).
  int GetSeriesStageFile(cString& out, std::int32_t n, int bKeepName) const;
  // 1 when the series has no part n (a stage outside a series is its own last part).
  int IsLastSeriesStage(std::int32_t n) const;
  // Builds the play state of the loaded stage. bRestart: the stage was played before in this
  // scene and comes back as loaded; bBgmRestart: the stage music is asked for even when it plays
  // already, unless the stage keeps it.
  void SetupStage(int bRestart, int bBgmRestart);
  // Asks the UI thread for stage music nBgm (0 stops the music) and waits for its answer.
  static void RequestStageBgm(int nBgm, int bLoop);

  // A whole frame into the back buffer. bLive: a frame of play; bFrozen: the game stands still
  // and nothing advances; bTimeSound: the time-limit warning may sound; bShowLabel: the
  // test-play label may show.
  void Draw(int bLive, int bFrozen, int bTimeSound, int bShowLabel);
  // The passes of the frame. The backgrounds' automatic scroll advances once a frame, outside
  // the pause menu.
  void ScrollBackgrounds();
  // The background layers of nLayer (0 behind the objects, 1 in front); layer 0 fills the
  // screen with colour 16 when it draws nothing.
  void DrawBackgrounds(DDSURFACEDATA* pTarget, int nLayer);
  void DrawBlocks(DDSURFACEDATA* pTarget, int nLayer);
  void DrawStatus(DDSURFACEDATA* pTarget);
  void DrawTimeLimit(DDSURFACEDATA* pTarget, int bSound);
  // The two 32-dot shot sheets from the shot sheet and its mirrored copy: each shot centred in
  // a 32 x 32 cell.
  void RebuildShotSheets();
  // The message windows in list order; a window that has finished leaves the list.
  void DrawMsgWnds(DDSURFACEDATA* pTarget, int bFrozen);
  // The pictures and effects of nLayer (0 behind the objects, 1 in front) in list order; one
  // that has finished leaves its list (a picture with its surface).
  void DrawPictures(DDSURFACEDATA* pTarget, int nLayer, int bFrozen);
  void DrawEffects(DDSURFACEDATA* pTarget, int nLayer, int bFrozen);
  // The images of the databases, made at scene start: four surfaces per special chara bitmap
  // entry 1 ... n-1 and per sword type, two per effect entry 1 ... n-1. An image that cannot be
  // loaded is left out after a debug-log line.
  void LoadCharaExcImages();
  void LoadSwordImages();
  void LoadEffectImages();
  // Every picture with its surface; every message window's text surface.
  void ReleasePictures();
  void ReleaseMsgSurfaces();
  // Takes the window out of the list when it is still there.
  void RemoveMsgWnd(const cMsgWnd* pWnd);
  // The running screen effect over the finished frame (bFrozen: nothing advances); the effect
  // ends when its handler answers 1.
  void RunScrEffect(int bFrozen);
  // The handlers of screen effect kinds 0-13, each 1 when the effect has finished.
  int ScrEffectNone(int bFrozen);
  int ScrEffectMove(int bFrozen);
  int ScrEffectShakeX(int bFrozen);
  int ScrEffectShakeY(int bFrozen);
  int ScrEffectSplitX(int bFrozen);
  int ScrEffectSplitY(int bFrozen);
  int ScrEffectWaveX(int bFrozen);
  int ScrEffectWaveY(int bFrozen);
  int ScrEffectBlink(int bFrozen);
  int ScrEffectRotate(int bFrozen);
  int ScrEffectCircle(int bFrozen);
  int ScrEffectEnlarge(int bFrozen);
  int ScrEffectLens(int bFrozen);
  int ScrEffectMosaic(int bFrozen);
  // The game stops while a sub-loop runs on its own thread: the pause loop over m_PauseReq
  // (bHandshake posts the start message first, as the message and the extra-life notice do), or
  // the ranking display.
  void RunPauseLoop(int bHandshake);
  void RunRankingLoop();
  // The hero's drawing; it also ends a hero's death when its display is over.
  void DrawHero(int bFrozen);
  // The items on the screen of priority nPass (-1: of every priority).
  void DrawItems(int nPass, int bFrozen);
  // A chara's drawing; 1 when its death display is over (the caller removes it).
  int DrawChara(cNpc& chara, int bFrozen);
  // Under Direct3D the charas of a pass are drawn in one grouped layer: this opens it with its
  // sources registered in drawing order.
  static void BeginCharaLayer();
  // The context of the save record's stage-start rules for this play.
  static ePlayContext PlayContext();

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

  // The block map. Every cell empty (block 0, hit type 0), then the stage's placed blocks in
  // list order; 0 (after the out-of-memory report) when the map cannot be made, or would take
  // more than qwCeiling bytes (by default ProcessMemoryCeiling: no more than half the machine,
  // and less under a lower limit): then nothing large is made.
  int FillBlockMap(const cStage& stage);
  int FillBlockMap(const cStage& stage, std::uint64_t qwCeiling);
  // A copy of a placed chara record and its extra copies, at the centre of stage cell (nCol,
  // nRow) (pHeld: the item it holds, or null). A copy outside the map is dropped and takes no
  // id, so the ids stay consecutive.
  void PlaceChara(cList<cNpc>& list, int nCol, int nRow, std::int32_t& nNextId, const cCharaParam& record,
                  const cItem* pHeld);
  void PlaceItem(cList<cItem>& list, int nCol, int nRow, std::int32_t& nNextId, const cItemParam& record);
  // Summons at (dX, dY) in map dots, the top-left corner of a 32-dot cell.
  void SummonChara(cList<cNpc>& list, double dX, double dY, int nGroup, int nFacing, const cEdShot& summon,
                   const cCharaParam& record, std::int32_t& nNextId, cChara* pParent);
  void SummonItem(cList<cItem>& list, double dX, double dY, const cEdShot& summon, const cItemParam& record,
                  std::int32_t& nNextId);
  // Summons, erases or toggles the block of the cell under (dX + 16.5, dY + 16.5).
  void SummonBlock(double dX, double dY, const cEdShot& summon, const cBlockParam& block);
  // Every object that the new block of cell nIndex (map column nCol, row nRow) stops gets two
  // sub-steps of crush grace; 1 when one of them is protected by the summon.
  int TestBlockPlaceHit(int nIndex, int nCol, int nRow, const cEdShot& summon);
  // The floor effect of the block under the hero; an item block's answer (1 stage clear, 2 the
  // hero dies) or 0.
  int ApplyHeroBlockEffect(cHero& hero);
  // The item of the block under the hero, once per cell or per second of standing.
  int CheckHeroItemBlock(cHero& hero);

  // One sub-step k of the play frame; FRAME_END when the frame ends there without drawing.
  int RunSubStep(int k);
  // The passes of a sub-step: the block charas (bBlockCharas 1), the hero, the other charas.
  int RunCharaPass(int bBlockCharas);
  int RunHero(cHero& hero);
  // The shots' and swords' step of sub-step k: trajectory, gravity, moves, the screen-out areas
  // (shots, sub-step 1) and the blocks.
  void StepShots(int k);
  // A new shot (nKind 11) or sword (12) of owner at the end of the shot list, set up from the
  // parameters and the spawn record, entered in its group's list and linked; it takes the next
  // object id.
  cShot& AddShotToList(cChara& owner, int nKind, const cEdShot& param, const SHOTSPAWN& spawn);
  // Enters the shot at it of the shot list into the list of its group.
  void ListShot(cList<cShot>::iterator it);
  // Out of its group's list and destroyed; the next node.
  cList<cShot>::iterator RemoveShot(cList<cShot>::iterator it);
  // Every shot whose body overlaps the view (with layered drawing, those of priority nPass), in
  // one ungrouped layer.
  void DrawShots(int bLayered, int nPass, int bFrozen);
  // Charas and items beyond the stage's screen-out areas leave play.
  void RemoveOutOfArea();
  // The two exits of the play frame: the stage is cleared (phase 4), or the hero dies.
  int ExitStageClear();
  int ExitHeroDies();
  // An answer 1 clears the stage, 2 kills the hero, another non-zero one ends the frame.
  int ExitByResult(int nResult);
  // The chara removal: links cleared, out of its group list, destroyed; the next node.
  cList<cNpc>::iterator RemoveChara(cList<cNpc>::iterator it);
  // Charas of the group lists that are in play (conditions holding, not vanishing, HP above 0),
  // and shots of the group lists not marked for removal.
  int CountLiveCharas();
  int CountLiveShots() const;

  // HP at 0: 1 when the frame must end (the hero died, the stage is cleared or a death was
  // handled).
  int CheckHp();
  // The death of a chara: 0, 1 (it clears the stage) or 2 (the hero must die), with the hero's
  // death or the clear already begun.
  int HandleCharaDeath(cChara& chara);
  // 2 for a player-controlled chara; else its death, unless it is dying already.
  int KillChara(cChara& chara);
  void BeginStageClear();
  // The hits of a sub-step between objects of different groups: 0, 1 (the stage is cleared),
  // 2 (the hero dies) or an item's answer.
  int HitShotsAndBodies();
  // A chara against the block charas once a sub-step: pushed out, touching, landing, riding;
  // 2 when it is crushed, or touches one while it dies on blocks.
  int ResolveBodyContacts(cChara& chara);
  int ResolveFlyingContacts(cChara& chara);
  int ResolveWalkingContacts(cChara& chara);
  // Squeezed from both sides: the chara goes under the first body that meets its upper half.
  void SqueezeUnderBody(cChara& chara, const DRECT& upper, bool bTouchTop);
  // Steps of 0.1 dot back out of the blocks, for each direction the chara was pushed in.
  void NudgeOutOfBlocks(cChara& chara, bool bLeft, bool bRight, bool bUp, bool bDown);
  // The hero's no-jump floor ends when it stands on a body; no other chara has one.
  void ClearNoJumpFloor(cChara& chara);
  int PickUpItems(cHero& hero);

  // Number of stage cells holding a block whose conditions hold.
  int CountActiveBlocks();

  // Stage contacts. A hero that a scrolling view (or its flying) carries is pushed back inside
  // the view; 2 when a walking hero is pushed out at the bottom.
  int PushByViewX(cHero& hero);
  int PushByViewY(cHero& hero);
  // A rider takes the last move of the block chara it rides as its speed.
  int FollowPlatform(cChara& rider);
  // The chara's body overlaps a solid body (an active block chara other than itself).
  int OverlapsBody(cChara& chara);
  // A solid body for obj: an active block chara of the chara list, not dying, not obj itself.
  static bool IsSolidBody(const cNpc& body, const cObj& obj);
  // The block charas of the chara list, in list order: the charas that can be solid bodies.
  // Gathered anew once a chara has been made, destroyed or given its record since.
  const cVector<cNpc*>& BlockCharas();
  // The body of obj overlaps a solid body other than the one of id nExceptId; never for an
  // object that flies through blocks.
  int OverlapsBodyExcept(const cObj& obj, int nExceptId);
  // Moves the chara out of the solid bodies it overlaps, sideways (bVertical 0) or vertically,
  // with the touch flags of the sides they meet.
  void PushOutOfBodies(cChara& chara, int bVertical);
  // The ridden body when it is still in the strip under the chara's feet / the first body there;
  // null when there is none.
  cNpc* FindRiddenBody(const cChara& chara);
  cNpc* FindBodyBelow(const cChara& chara);
  // Each corner of the chara's body, or the same corner of rc, lies in some solid body.
  int IsBodyEnclosed(const cChara& chara, const DRECT& rc);
  // A solid block at a corner cell of the chara, or a solid body, takes its place.
  int IsCharaPlaceBlocked(cChara& chara);
  // Hands an item to the hero (an item of the stage only while active): its sound, then its
  // commands' answer; 0 for no item.
  int GiveItem(cItem* pItem, cHero& hero);

  // Block contact. Block-map indices of the most solid cell: along a vertical (x1 = x2) or
  // horizontal (y1 = y2) edge (0 for another pair); under the feet and of four corners (-1 when
  // the winner lies outside the map).
  int FindEdgeCell(cChara& chara, int x1, int y1, int x2, int y2);
  int FindFootCell(cChara& chara);
  int FindCornerCell(int nLeft, int nTop, int nRight, int nBottom, int nGroup);
  // 0, or 2 when the block kills the chara.
  int BlockContactX(cChara& chara);
  int BlockContactY(cChara& chara);
  int TouchBlocksX(cChara& chara);
  int TouchBlocksY(cChara& chara);
  int HitBlockLeft(cChara& chara);
  int HitBlockRight(cChara& chara);
  int HitBlockTop(cChara& chara);
  int HitBlockBottom(cChara& chara);
  // Keeps a walker on the ground after its horizontal move.
  void SnapToGround(cChara& chara);
  // The index of the cell holding dot (x, y); -1 outside the map.
  int CellIndex(int x, int y) const;
  // The hit type of cell nIndex for block group nGroup; 0 outside the map.
  std::uint8_t CellHitType(int nIndex, int nGroup);
  // The cell, for a chara to stand on; null outside the map.
  cBlockCell* CellAt(int nIndex);

  // The block map cell at map column nCol, row nRow; null outside the map.
  cBlockCell* FindBlockCell(int nCol, int nRow);
  // The same for reading: null as well where the map keeps no cell because it is empty.
  cBlockCell* KeptBlockCell(int nCol, int nRow);
  // Its hit type for block group nGroup; a cell outside the map is empty.
  std::uint8_t GetCellHitType(int nCol, int nRow, int nGroup);

  cHero* PlayerHero() { return m_World.PlayerHero(); }
  const cHero* PlayerHero() const { return m_World.PlayerHero(); }

  // Makes the hero's sight mask anew for its sight range and shape: the view stays dark but for
  // a square or a circle at the mask's centre. pWork is the surface a circle is cut with.
  void MakeSightMask(DDSURFACEDATA* pMask, DDSURFACEDATA* pWork);

  cScroll m_ScrollX;
  cScroll m_ScrollY;
  cPlayWorld m_World;
  cVector<cList<cChara*>> m_vCharaByGroup;
  cVector<cList<cShot*>> m_vShotByGroup;
  cVector<cNpc*> m_vBlockCharas;  // BlockCharas() as of chara generation m_nBlockCharasGeneration
  std::uint64_t m_nBlockCharasGeneration = 0;
  cList<cMsgWnd> m_lstMsgWnd;  // the open message windows
  cList<cEffect> m_lstEffect;  // the running effects
  cList<cPicture> m_Pictures;  // the shown pictures, element n drawn from element n of lstPictureSD
  std::int32_t m_nPictureSerial = 0;
  cBlockMap m_BlockMap;  // pitch x rows cells; index = column + (row << shift)

  // Flow context: the chara whose flows are fired or stepped, the run, its two variables and
  // the command in hand (cFlowContextGuard sets and restores them).
  cChara* m_pFlowObj = nullptr;
  cFlowRun* m_pFlowRun = nullptr;
  std::int32_t* m_pFlowVars = nullptr;
  cCmdRun* m_pFlowCmd = nullptr;

  std::int32_t m_nSavedPhase = 0;  // phase and step to return to when the pause menu closes
  std::int32_t m_nSavedStep = 0;
  std::int32_t m_nEndRequest = END_NONE;
  cScrEffect m_ScrEffect;
  cScreenColor m_ScreenColor;
  cPauseReq m_PauseReq;            // what the pause sub-loop shows
  std::atomic<std::int32_t> m_bAbort{0};  // a close came while a sub-loop ran (set by the UI thread)
  std::int32_t m_nItemFlowState = 0;
  std::int32_t m_nHeroCount = 0;
  std::int32_t m_nSubStep = 0;       // 1-based sub-step of this frame
  std::int32_t m_nSubStepTotal = 0;  // sub-steps since the set-up
  cVector<std::int32_t> m_vShotTestStep;  // per sub-step: shots are tested against charas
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
  std::int32_t m_nBannerCount = 0;
  std::int32_t m_nGoCount = 0;
  std::int32_t m_nSeed = 0;
  std::int32_t m_bButtonMask = 0;  // the live buttons read as none until all are released
  std::int32_t m_bOutArea1 = 0;    // screen-out areas 1-3 have an enabled side
  std::int32_t m_bOutArea2 = 0;
  std::int32_t m_bOutArea3 = 0;
  std::int32_t m_nFrame = 0;  // frames of play since the set-up
  std::int32_t m_bClearCommand = 0;
  std::int32_t m_bRankIn = 0;
  cVector<std::int32_t> m_vRankPos;
  cVector<std::int32_t> m_vResult;
  cString m_strRankName;
  std::int32_t m_bRankDone = 0;
  std::int32_t m_bShowStatus = 0;
  std::int32_t m_bInShotPass = 0;
  cVector<cCmd> m_vPauseMenu;
  std::int32_t m_nMeasuredFps = 0;
  // Stepping through the replays chose another file: the next restart reads it as a new stage.
  std::int32_t m_bReplayChosen = 0;

  // The stage's rates per sub-step (from its hit level): sub-steps per frame N, as an integer,
  // a double and squared; gravity; speed limit; and the stage's gravity setting per frame.
  std::int32_t m_nSubSteps = 1;
  double m_dSubSteps = 1.0;
  double m_dSubStepsSquared = 1.0;
  double m_dGravity = 0.0;
  double m_dSpeedCap = 0.0;
  double m_dStageGravity = 0.0;
  std::int32_t m_nAirborneSteps = 8;  // sub-steps without ground before a chara is in the air
  cVector<std::int32_t> m_vToggledCells;  // cells a toggling block summon has changed

 private:
  // Parts of the set-up: the stage as loaded (or the replay read again), the random seed (and
  // the replay records), the stage music, the scroll axes, the hero and the view on it, the
  // placed charas and items with the group lists, the stage-start flows.
  void RestoreAtRestart();
  void SeedPlay();
  void RequestStageMusic(int bBgmRestart);
  void SetupScrollAxes();
  void SetupHero();
  void PlaceStageObjects();
  void FireStageStartFlows();
  // The parts of the hit pass: each shot against the charas of the other groups (bVanish: a
  // shot that does not pierce hit one), the body contacts of each pair of groups, one pair of
  // bodies, the shots that cancel each other.
  int HitShotsAgainstCharas();
  int HitShotAgainstGroup(cShot& shot, cList<cChara*>& charas, bool& bVanish);
  int HitBodiesAgainstBodies();
  int HitBodyPair(cChara& j, cChara& l);
  void HitShotsAgainstShots();
  // Parts of the screen effect handlers: the advance toward the end value of the entry's row, or
  // through its time (nothing when bFrozen); the shaking kinds' advance; the waves.
  int StepScrEffect(int bFrozen);
  int StepScrEffectTime();
  int AdvanceShake(int bFrozen);
  int DrawWave(int bFrozen, int bColumns);
  // The hero and the charas (and what else has a drawing priority) in the priority passes.
  void DrawPriorityPasses(int bFrozen);
  // The pause menu: its entries for the play mode, the chosen entry, the way back.
  void BuildPauseMenu();
  void ChoosePauseEntry(int nEntry);
  void ResumeFromPause();
  // The stage end by the title item: story, challenge.
  int FinishStoryStage();
  int FinishChallengeStage();
  // The series' next part into stgPlay; 1 when it is loaded and is now the part in play.
  int LoadNextSeriesStage();
  // Every hero's status into the save record, for the next stage.
  void StoreHeroStatus();
  // The HP check when a status changed.
  int RunCheckHp();
  // A chara killed by its moves or flows: its death handled, and its removal when that is due.
  int EndCharaByDeath(cList<cNpc>::iterator& it);
  int EndCharaByFlows(cList<cNpc>::iterator& it, bool& bRemoved);
  // One side of a chara against the wall cells there: 0 left, 1 right.
  int HitBlockSide(cChara& chara, int nSide);
  // The rule shared by the owners' tests; bLatchNow says the owner's latch must be set.
  int TestOwnerList(const cVector<cCondition>& list, int nMode, int bOnce, int bLatched, cChara* pSubject,
                    std::int32_t* pFlowVars, bool& bLatchNow);
};

extern cSceneGame* pGameScene;

// Removes a computer chara from the scene's chara list (the scene's own list walk does it, at
// a point where no other walk holds the node): its links are cleared, its pointer leaves its
// group list, it is destroyed. Returns the next node.
cList<cNpc>::iterator RemoveCharaNode(cList<cNpc>& list, cList<cNpc>::iterator it);
