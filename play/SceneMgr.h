#pragma once
// The scene manager: one frame of the game thread (pacing, lost surfaces, input, the current
// scene, the frame-rate display, the present) and the values scenes hand to each other. The
// scene objects are made by creators that the shell registers per type at start-up; the
// current scene is made on the first frame in which it is current, and every other scene is
// deleted then, so two scenes never live at the same time.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "foundation/Vector.h"
#include "media/Input.h"
#include "play/FrameObserver.h"
#include "play/GameSceneLink.h"
#include "play/Scene.h"
#include "play/UiRequests.h"
#include "platform/WinTypes.h"

enum eSceneType {
  SCENE_TITLE = 0,
  SCENE_MAP = 1,
  SCENE_MAP_MENU = 2,
  SCENE_CHALLENGE = 3,
  SCENE_FREE = 4,
  SCENE_REPLAY = 5,
  SCENE_GAME = 6,
  SCENE_OPTION = 7,
};
constexpr int kSceneTypeCount = 8;

enum ePlayMode { PLAYMODE_STORY = 0, PLAYMODE_CHALLENGE = 1, PLAYMODE_FREE = 2, PLAYMODE_REPLAY = 3 };

// The frame loop that draws now: the game thread's, or a sub-loop of the game scene.
enum eFrameLoop { FRAMELOOP_GAME = 0, FRAMELOOP_PAUSE = 1, FRAMELOOP_RANKING = 2 };

using SCENECREATOR = std::unique_ptr<cScene> (*)();

class cSceneMgr {
 public:
  // One frame; 0 only when lost DirectDraw surfaces cannot be restored.
  int Frame();
  // Deletes every other scene (in type order 0, 2, 1, 3, 4, 5, 6, 7) and makes the scene of
  // that type when it does not exist; a type outside 0-7 makes nothing.
  void EnsureScene(int nType);
  // Deletes every scene in field order (title, map, map menu, challenge, free, replay, options,
  // game).
  void DeleteAll();
  // DirectDraw: holds the frame until the frame timer lets it start.
  void WaitFrame();
  // Shows the back buffer: Direct3D through DDPresent (a windowed loss asks the main window to
  // restore the device); DirectDraw by copying it to the primary surface, in full screen by a
  // flip unless start-up chose copying or the game scene plays a stage faster than 60 frames a
  // second.
  void Present();
  // DirectDraw: after a loss of the primary surface, the library's restore, then the surfaces
  // the scenes keep (special chara images, effects, swords, pictures, front-end surfaces,
  // message windows) and the digit strips; 0 when one cannot be loaded again.
  int RestoreLostSurfaces();
  void PollInput(cVector<cInput>& inputs);
  // Scene music: asks the main window to play the slot's music unless the same looping music
  // already plays (not forced, number not 0).
  void RequestBgm(int nBgm, BYTE bLoop, int nSlot, int bForce);

  void RegisterScene(int nType, SCENECREATOR creator);
  cScene* Scene(int nType) const;
  // The game scene while it exists.
  cGameSceneLink* GameScene() const { return m_pGameScene.load(); }

  // Read by the UI thread for its close question.
  std::atomic<std::int32_t> m_nCurrentType{SCENE_TITLE};
  std::int32_t m_nNextType = 0;
  std::int32_t m_nPrevType = 0;
  std::int32_t m_nEntryItem = 0;  // the title item that started the current mode (4: replay)
  std::int32_t m_nPlayMode = 0;
  std::int32_t m_anChallengeCursor[2] = {};
  std::int32_t m_bRanking = 0;  // the current play records rankings
  std::int32_t m_nFps = 0;      // target frames per second
  std::int32_t m_nFadeStep = 0;  // degrees per fade step
  std::int32_t m_nLastBgm = 0;
  std::int32_t m_nLastBgmLoop = 0;
  // Frames run as fast as they can and are not shown (the headless runner).
  std::int32_t m_bUnpaced = 0;
  // The loop running frames now; the sub-loops set it while they run.
  std::int32_t m_nLoop = FRAMELOOP_GAME;
  // Told of every poll and present; null: none.
  cFrameObserver* m_pObserver = nullptr;

 private:
  void DrawFrameRate(int nFps, int nFrameTime);
  // The back buffer to the screen.
  void ShowFrame();

  std::array<std::unique_ptr<cScene>, kSceneTypeCount> m_apScene;  // by type
  std::array<SCENECREATOR, kSceneTypeCount> m_afnCreate{};
  std::atomic<cGameSceneLink*> m_pGameScene{nullptr};  // also read by the UI thread
  std::int32_t m_bPolled = 0;
  std::uint32_t m_adwWorkTime[16] = {};
  std::int32_t m_nWorkTimeIndex = 0;
  std::uint32_t m_dwWorkTimeAverage = 0;
};

extern cSceneMgr smMain;

// DirectDraw full screen shows its frames by copying instead of flipping (start-up decides).
extern std::int32_t bCopyPresent;
// Frames run so far.
extern std::int32_t nFrameCount;
