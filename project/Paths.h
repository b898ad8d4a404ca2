#pragma once
// The relative paths of every project and user file, picked by index, the file extensions, and
// the working folders that start-up creates.
#include "foundation/String.h"

constexpr int kPathCount = 56;
constexpr int kExtCount = 5;

extern const cString strPath[kPathCount];
extern const cString strExt[kExtCount];
// The working folders in creation order, closed by a null entry.
extern const char* const tblWorkFolder[];

// Indices into strPath that the program opens.
enum ePath {
  PATH_DATA = 0,
  PATH_DEFAULT = 1,
  PATH_STAGE_FOLDER = 2,
  PATH_COMMON_PALETTE = 12,
  PATH_WORLD_MAP = 18,
  PATH_DATABASE_FIRST = 20,  // the ten database files at 20, 22, ..., 38
  PATH_SYSTEM_DATA = 40,
  PATH_CHALLENGE_STAGE_PREFIX = 42,
  PATH_RANKING_FOLDER_FIRST = 43,  // + play mode 0, 1, 2
  PATH_REPLAY_FOLDER = 46,
  PATH_STORY_SAVE_PREFIX = 47,
  PATH_CHALLENGE_SAVE = 48,
  PATH_FREE_LIST = 49,
  PATH_REPLAY_LIST = 50,
  PATH_OPTION = 51,
  PATH_USER_DATA = 52,
  PATH_KEY_CONFIG = 53,
  PATH_BOOT = 54,
  PATH_WINDOW = 55,
};

enum eExt { EXT_COMMON_PALETTE = 0, EXT_STAGE = 1, EXT_PALETTE = 2, EXT_REPLAY = 3, EXT_RANKING = 4 };
