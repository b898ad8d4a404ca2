#pragma once
// The program's long-lived objects are constructed before main in one fixed order and destroyed
// at exit in exactly the reverse order, whichever library defines them. Each definition names
// its place: `cThread thGame GLOBAL_ORDER(GLOBAL_TH_GAME);`. Objects with a place are made
// before every object without one; the constant tables that their constructors may read (paths,
// label lists) take GLOBAL_TABLE, which comes before all places.

// Places in construction order.
enum eGlobalOrder {
  GLOBAL_WND_SHARED = 1,
  GLOBAL_WND_MAIN,
  GLOBAL_TH_GAME,
  GLOBAL_TH_PAUSE,
  GLOBAL_TH_RANKING,
  GLOBAL_TH_LOAD,
  GLOBAL_MENU_CURSOR,
  GLOBAL_INPUT,
  GLOBAL_CHARA_EXC_SD,  // four pairs of surface vectors and their creation records
  GLOBAL_CHARA_EXC_PARAM,
  GLOBAL_SWORD_SD,
  GLOBAL_SWORD_PARAM,
  GLOBAL_EFFECT_SD,
  GLOBAL_EFFECT_PARAM,
  GLOBAL_SCENE_SURFACE,
  GLOBAL_SCENE_SURFACE_PARAM,
  GLOBAL_PICTURE_SD,  // two pairs of surface lists and their creation records
  GLOBAL_PICTURE_PARAM,
  GLOBAL_MSG_SD,
  GLOBAL_MSG_PARAM,
  GLOBAL_SD_SYSTEM,
  GLOBAL_FT_SYSTEM,
  GLOBAL_SD_DIGIT,
  GLOBAL_BD_SYSTEM,
  GLOBAL_FD_SYSTEM,
  GLOBAL_BD_DIGIT,
  GLOBAL_SOUND_SET,
  GLOBAL_SOUND_FILE,
  GLOBAL_BGM_MANAGER,
  GLOBAL_PLT_COMMON,
  GLOBAL_SYS_PROJECT,
  GLOBAL_DB_PROJECT,
  GLOBAL_ANIME_PATTERN,
  GLOBAL_EFFECT_PATTERN,
  GLOBAL_CHARA_EFFECT,
  GLOBAL_SCR_EFFECT,
  GLOBAL_CHARA_EFFECT_REV,
  GLOBAL_SCR_EFFECT_REV,
  GLOBAL_RP_NOW,
  GLOBAL_RP_PREV,
  GLOBAL_HERO,
  GLOBAL_BLOCK_MAP,
  GLOBAL_CHARA_LIST,
  GLOBAL_ITEM_LIST,
  GLOBAL_STG_PLAY,
  GLOBAL_STG_INITIAL,
  GLOBAL_PRM_HERO,
  GLOBAL_WM_PROJECT,
  GLOBAL_SV_PLAY,
  GLOBAL_SV_REPLAY_NOW,
  GLOBAL_SV_REPLAY_PREV,
  GLOBAL_FREE_LIST_POS,
  GLOBAL_REPLAY_LIST_POS,
  GLOBAL_OPT_USER,
  GLOBAL_SAVE_SLOT,
  GLOBAL_RK_STAGE,
  GLOBAL_CMD_LINE_STAGE,
  kGlobalOrderCount = GLOBAL_CMD_LINE_STAGE
};

// Constructor priorities below 101 belong to the C++ runtime.
constexpr int kGlobalTablePriority = 1000;
constexpr int kGlobalOrderPriority = 1100;

#define GLOBAL_TABLE __attribute__((init_priority(kGlobalTablePriority)))
#define GLOBAL_ORDER(place) __attribute__((init_priority(kGlobalOrderPriority + (place))))
