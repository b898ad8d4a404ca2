#pragma once
// The movement direction that the direction "入力方向" of a movement or a warp stands for.
#include <cstdint>

// Movement directions (`cEdMove` direction codes) in the order of the direction list.
enum eMoveDirection {
  MOVEDIR_FRONT = 0,
  MOVEDIR_BACK,
  MOVEDIR_LEFT,
  MOVEDIR_RIGHT,
  MOVEDIR_FRONT_Y,
  MOVEDIR_BACK_Y,
  MOVEDIR_UP,
  MOVEDIR_DOWN,
  MOVEDIR_UP_LEFT,
  MOVEDIR_DOWN_LEFT,
  MOVEDIR_UP_RIGHT,
  MOVEDIR_DOWN_RIGHT,
  MOVEDIR_INPUT,
  kMoveDirectionCount
};

// The direction run list that the input held (0 none, 1 left, 2 right, 3 up, 4 down, 5 up-left,
// 6 down-left, 7 up-right, 8 down-right, 9 any) as a movement direction. Code 0 faces the way
// the chara faces; code 9 does too when bFlag is 0 and gives "前" when it is set, except while a
// replay of an older format is played back, which keeps the rule of its own version (778 and
// 779: code 9 faces the way the chara faces; 777 and older: code 9 gives "前"). A code outside
// 0-9 gives "前".
std::int32_t RemapDirection(std::int32_t code, std::int32_t bFlag, std::int32_t bFacingRight);

// The format version of the replay being played back. The replay playback sets it when it
// starts to play a replay file and puts the current version back when the playback ends; while
// nothing is played back it is the current version, so the flag alone decides.
std::int32_t ReplayPlaybackVersion();
void SetReplayPlaybackVersion(std::int32_t version);
