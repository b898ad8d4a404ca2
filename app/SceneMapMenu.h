#pragma once
// The map menu, scene 2, opened by cancel on the world map: the project's map-menu entries to
// save the game into a story slot, switch automatic saving on or off, go back to the map or
// return to the title, on a plain background.
#include <cstdint>

#include "app/FrontEndScene.h"

// The map menu's entries: the index of an entry in the project's map menu.
enum eMapMenuItem { MAPMENU_SAVE = 0, MAPMENU_AUTO_SAVE = 1, MAPMENU_BACK = 2, MAPMENU_TITLE = 3 };
constexpr int kMapMenuItemsMax = 4;

class cSceneMapMenu : public cFrontEndScene {
 public:
  cSceneMapMenu();

  int ItemCount() const { return m_nItem; }
  int Item(int row) const { return m_anItem[row]; }
  int SlotTop() const { return m_nSlotTop; }

 protected:
  void Build() override;
  // The scene has no work surfaces.
  void DrawWorkSurface(int) override {}
  void Draw() override;

 private:
  void Menu();
  void Save();
  void AutoSave();
  void BackToMap();
  void ToTitle();
  // Closes a sub-menu: the menu's cursor again, state 1.
  void Back();
  // The save slot list: 1 when a row is chosen.
  bool SlotList();
  void SlotConfirmation();
  // Each frame of a two-row question: its cursor; then 0 (nothing), 1 decided, -1 cancelled.
  int Question(int nCentreX, int nY, int nText, int nRows);
  // The menu box and the best-total box on the plain background.
  void DrawMenuScreen();
  // The plain background with a question box and the cursor.
  void DrawQuestion(int nY, int nText, int nRows, int bCursor);
  static void DrawCursor(int nSourceX, int x, int y);

  std::int32_t m_nItem = 0;
  std::int32_t m_anItem[kMapMenuItemsMax] = {};
  std::int32_t m_nSlotTop = 0;
  std::int32_t m_nSlotRows = 0;
};
