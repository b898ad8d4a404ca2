#pragma once
// The replay list, scene 5: the replay files of "user_data\rpl4\" in one of four orders; the
// chosen one plays in the game scene. Further buttons change the order, show the file in the
// desktop's file manager (windowed only) and read the folder again. The row chosen last and the
// order are kept in rlReplay ("user_data\Replay.dat").
#include <cstdint>

#include "app/FrontEndListScene.h"

// The buttons of input record 0 beyond decide and cancel.
enum eReplayListButton { REPLAYBTN_SORT = 4, REPLAYBTN_EXPLORER = 8, REPLAYBTN_REFRESH = 16 };

class cSceneReplay : public cFrontEndListScene {
 public:
  cSceneReplay();

 protected:
  void Build() override;
  void DrawWorkSurface(int n) override;
  void Draw() override;

 private:
  void List();
  void Choose(int nRow);
  void ShowFile(int nRow);
  // The folder read again in the current order, the cursor on the first row.
  void Rebuild();
  // A row inside the list whose file still exists.
  bool RowFileExists(int nRow) const;
};
