#pragma once
// The options, scene 7: the entries of the project's option menu and the player's values of
// optUser beside them. A value is edited with up (+1) and down (-1), wrapping at its range;
// the colour set and the sound volume apply at once, the music volume when it is decided; the
// ranking name is asked for in the name dialog. Leaving releases or restarts the music system
// to suit the music volume and writes "user_data\Option.dat".
#include <cstdint>

#include "app/FrontEndScene.h"

// The option types: the entry index of the project's option menu.
enum eOptionType {
  OPT_COLOR = 0,
  OPT_GAMEPAD = 1,
  OPT_BGM = 2,
  OPT_SE = 3,
  OPT_RANKING_MODE = 4,
  OPT_RANKING_NAME = 5,
  OPT_REPLAY_SAVE = 6,
  OPT_REPLAY_ORDER = 7,
  OPT_MSG_PROGRESS = 8,
  OPT_BACK = 9,
};
constexpr int kOptionItemsMax = 10;

class cSceneOption : public cFrontEndScene {
 public:
  cSceneOption();

  int ItemCount() const { return m_nItem; }
  int Item(int row) const { return m_anItem[row]; }
  // Where the value of an option menu entry is drawn: max(224, 16 x (its caption's characters
  // + 6)).
  static int ValueX(int nType);
  // The text shown for the value of an option type.
  static cString ValueText(int nType);

 protected:
  void Build() override;
  void DrawWorkSurface(int n) override;
  void Draw() override;
  void FadedOut() override;

 private:
  void Options();
  void Choose();
  void Edit();
  // The colour set and the sound volume take effect at once.
  void Apply() const;
  void AskRankingName();

  std::int32_t m_nItem = 0;
  std::int32_t m_anItem[kOptionItemsMax] = {};
  std::int32_t m_nType = 0;
  std::int32_t m_nSaved = 0;
  std::int32_t* m_pValue = nullptr;
  std::int32_t m_nMin = 0;
  std::int32_t m_nMax = 0;
};

// Every loaded sound gets the volume of the player's "SE" level.
void ApplySeVolume();
