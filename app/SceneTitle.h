#pragma once
// The title menu, scene 0: the project's title menu over the title picture. It starts a story
// (new game or continue, with the save-slot lists), challenge mode, free mode, replay playback
// or the options, or closes the program. Every mode comes back here.
#include <cstdint>

#include "app/FrontEndScene.h"

// Item types: the index of an entry in the project's title menu.
enum eTitleItem {
  TITLE_NEW_GAME = 0,
  TITLE_CONTINUE = 1,
  TITLE_CHALLENGE = 2,
  TITLE_FREE = 3,
  TITLE_REPLAY = 4,
  TITLE_OPTIONS = 5,
  TITLE_QUIT = 6,
};
constexpr int kTitleItemsMax = 7;

class cSceneTitle : public cFrontEndScene {
 public:
  cSceneTitle();

  int ItemCount() const { return m_nItem; }
  int Item(int row) const { return m_anItem[row]; }
  int MenuX() const { return m_nMenuX; }

 protected:
  void Build() override;
  void DrawWorkSurface(int n) override;
  void Draw() override;

 private:
  void MainMenu();
  void NewGameSlots();
  void ContinueSlots();
  void Decide(int nType);
  // The play mode of the chosen item, with the project's ranking switch of that mode.
  static void SetPlayMode(int nMode);
  // svPlay from the challenge save, or a fresh challenge where there is none; false, after the
  // refusal, for a save that cannot be loaded.
  static bool LoadChallengeSave();
  // A save file that cannot be loaded: the message naming it, the refusal sound.
  static void RefuseSaveFile(const char* path);
  // Entering a slot list: the slots scanned, the cursor on the first.
  void OpenSlotList();
  // Each frame of both slot lists: the cursor, then 1 when a row is chosen, -1 cancelled.
  int SlotList();
  void DrawSlotList();

  std::int32_t m_nItem = 0;
  std::int32_t m_anItem[kTitleItemsMax] = {};
  std::int32_t m_nSlotTop = 0;
  std::int32_t m_nSlotRows = 0;
  std::int32_t m_nMenuX = 192;
};

// svPlay for a new story game: the walker on the world map's start cell in round 0, the lives
// of story mode.
void StartNewStory();
