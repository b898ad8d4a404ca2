#pragma once
// The command vocabulary: per command set, the name and the parameter count of every type.
#include <cstdint>

#include "foundation/String.h"

struct CMDINFO {
  cString strName;
  std::int32_t nParamCount;
};

// Command sets of cFlowCommand.
enum eCmdSet { CMDSET_CHARA = 0, CMDSET_ITEM = 1 };

// Chara command types; item type t of 2 and more is chara type t + 15.
enum eCharaCmd {
  CMD_NONE = 0,
  CMD_WAIT = 1,             // "ウエイト"
  CMD_MOVE_LINE = 2,        // "直線移動"
  CMD_MOVE_GROUND = 3,      // "地上折り返し移動"
  CMD_MOVE_CIRCLE = 4,      // "円移動"
  CMD_MOVE_CHARGE = 5,      // "突撃移動"
  CMD_MOVE_HOMING = 6,      // "誘導移動"
  CMD_MOVE_AVOID = 7,       // "画面外回避移動"
  CMD_MOVE_CANCEL = 8,      // "移動の無効化"
  CMD_TURN = 9,             // "向き変更"
  CMD_JUMP = 10,            // "ジャンプ"
  CMD_SHOT = 11,            // "ショット"
  CMD_SWORD = 12,           // "ソード"
  CMD_SUMMON_BLOCK = 13,    // "ブロック召喚"
  CMD_SUMMON_CHARA = 14,    // "キャラ召喚"
  CMD_SUMMON_ITEM = 15,     // "アイテム召喚"
  CMD_FLOW_OPERATION = 16,  // "フローの操作"
  CMD_STAGE_CLEAR = 17,     // "ステージクリア"
  CMD_GAME_WAIT = 18,       // "ゲームウエイト"
  CMD_MESSAGE = 19,         // "メッセージ"
  CMD_WARP = 20,            // "ワープ"
  CMD_TARGET = 21,          // "ターゲットの設定"
  CMD_STATUS = 22,          // "ステータスの操作"
  CMD_STATUS2 = 23,         // "ステータスの操作2"
  CMD_VANISH = 24,          // "消滅"
  CMD_GET_ITEM = 25,        // "アイテムの取得"
  CMD_GRAPHIC = 26,         // "グラフィックの変更"
  CMD_ANIME_SET = 27,       // "基本アニメセットの変更"
  CMD_ANIME = 28,           // "アニメの実行"
  CMD_EFFECT = 29,          // "エフェクトの実行"
  CMD_CHARA_EFFECT = 30,    // "キャラエフェクトの実行"
  CMD_SCR_EFFECT = 31,      // "画面エフェクトの実行"
  CMD_PICTURE = 32,         // "ピクチャーの表示"
  CMD_SCREEN_COLOR = 33,    // "画面の色を変更"
  CMD_BACKGROUND = 34,      // "背景の変更"
  CMD_SOUND = 35,           // "効果音の再生"
  CMD_BGM = 36,             // "BGMの再生"
  CMD_CODE = 37,            // "コードの実行"
  CMD_ARRANGE = 38,         // "アレンジ"
  CMD_LOOP = 39,            // "ループ"
  CHARA_CMD_COUNT = 40
};

// Item command types of their own; the others are chara types.
enum eItemCmd { ITEMCMD_NONE = 0, ITEMCMD_FLOW_CHANGE = 1, ITEM_CMD_COUNT = 25 };
constexpr int kItemCmdOffset = 15;  // item type = chara type - 15 from item type 2

extern const CMDINFO tblCharaCmd[CHARA_CMD_COUNT];
extern const CMDINFO tblItemCmd[ITEM_CMD_COUNT];

// The row of a command type, or null when the set has no such type. Set 0 is the chara set,
// every other set the item set.
const CMDINFO* FindCmdInfo(int cmdSet, int type);
