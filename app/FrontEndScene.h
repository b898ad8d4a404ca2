#pragma once
// The frame that every front-end scene follows (title, world map, map menu, challenge select,
// free list, replay list, options): its music slot and system images at Init, work surfaces in
// vSceneSurface, the fade in and out, the button mask of input record 0 and the decide and
// cancel bits. A scene adds its state handlers and says how it builds and draws itself.
#include <cstdint>

#include "media/Input.h"
#include "media/gfx/SurfaceData.h"
#include "play/Scene.h"
#include "project/Cmd.h"
#include "project/SystemBitmapSets.h"

// System sounds of the front end.
enum eFrontEndSound { SE_CURSOR = 0, SE_DECIDE = 1, SE_CANCEL = 2, SE_REFUSED = 3, SE_RANKING = 6 };
// The buttons of input record 0 beyond decide and cancel, in the scenes with a ranking box.
enum eRankingButton { RANKINGBTN_BOX = 4, RANKINGBTN_LIST = 8 };

class cFrontEndScene : public cScene {
 public:
  // The music slot the scene asks for, the system images it makes and the buttons that count
  // once per press.
  cFrontEndScene(int nType, int nMusicSlot, eSystemBitmapSet images, int nButtonMask);
  // Releases the scene's system images and every work surface.
  ~cFrontEndScene() override;

  void Run() override;
  // The scene's music, its system images (a failure takes the fatal-error path), a fresh
  // cursor stack, then Build.
  void Init() override;
  // Draws the scene (8-bit screens draw the work surfaces again first: their colours come from
  // the palette) and fades in one step; state 1 when the fade has ended.
  void FadeIn() override;
  // One fade-out step; the scene manager moves on when it has ended.
  void Leave() override;

 protected:
  // The scene's lists and work surfaces.
  virtual void Build() = 0;
  // Draws work surface n of vSceneSurface anew.
  virtual void DrawWorkSurface(int n) = 0;
  // The scene's picture in its first state, as FadeIn shows it.
  virtual void Draw() = 0;

  // Releases every work surface, then makes one of w x h, drawn once; false (after taking the
  // fatal-error path) when it cannot be made.
  bool MakeWorkSurface(int w, int h, int bColorKey);
  // Work surface n, drawn again first when a restore of the display has marked it.
  DDSURFACEDATA& WorkSurface(int n);
  // Work surface 0 over the back buffer, the palette animation, and the cursor of the top
  // cursor record: the nSize x nSize cell at (nCellX, 0) of the accessory sheet.
  void ShowListSurface(int nSize, int nCellX);

  // The indexes of the enabled entries of a project menu, at most nMax of them; when none is
  // enabled, nFallback alone. The count comes back.
  static int ShownItems(const cVector<cCmd>& menu, std::int32_t* pItems, int nMax, int nFallback);
  // A list scene's work surface: the frame of the large font's box around the screen and, centred
  // at its top, the caption of the title menu's entry the scene was chosen by.
  static void DrawHeadingBox(DDSURFACEDATA& sd, int nTitleEntry);
  // The ranking buttons of a play mode's scene, whose work surface 0 shows the ranking box: the
  // box shown or hidden (hidden without rankings), the next ranked list when the mode ranks two
  // or more.
  void RankingButtons(int nPlayMode);

  static std::uint16_t* Dir() { return &vInput[0].m_wDir; }
  static bool Decided() { return (vInput[0].m_wButton & 1) != 0; }
  static bool Cancelled() { return (vInput[0].m_wButton & 2) != 0; }

 private:
  static void ReleaseWorkSurfaces();

  int m_nMusicSlot;
  eSystemBitmapSet m_eImages;
  int m_nButtonMask;
};
