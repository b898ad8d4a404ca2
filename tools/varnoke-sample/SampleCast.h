#pragma once
// Who is who in the sample: the name of every chara, item and block of its palettes with the art
// drawn for it. The palettes take name and graphic together from here (Cast, SampleStageKit.h), so
// that a name always comes with its own art; the tests look a name up here to know what it must
// look like.
#include <cstdint>
#include <span>
#include <string_view>

#include "SampleSheets.h"

namespace sample {

struct CASTART {
  const char* pName;
  std::uint8_t bySheet;  // kBlockSheet, kCharaSheet, kItemSheet or kSpecialSheet
  std::int16_t nGraphic;
};

enum eCharaCast {
  CAST_HERO, CAST_SLIME, CAST_BAT, CAST_BOSS, CAST_GUIDE, CAST_SWORDSMAN, CAST_CHEST, CAST_REINFORCEMENT,
  CAST_PACK, CAST_FIGHTER, CAST_GATEKEEPER, CAST_CONDUCTOR, CAST_SPARRING_PARTNER, CAST_FLOATING_FLOOR,
  CAST_CARRIER, CAST_LOOKOUT, CAST_FROG, CAST_LIFT, CAST_PRESS, CAST_ARMOURED, CAST_KEEPER, CAST_NINJA,
  CAST_SUMMONER, CAST_FAMILIAR, CAST_TURRET, CAST_GUNNER, CAST_TURRET_BOSS, CAST_DUAL_BLADES, CAST_COIN_CANNON,
  CHARA_CAST_COUNT
};

inline constexpr CASTART kCharaCast[CHARA_CAST_COUNT] = {
    {"主人公", kCharaSheet, CharaGraphic(CHARA_HERO)},
    {"スライム", kCharaSheet, CharaGraphic(CHARA_SLIME)},
    {"コウモリ", kCharaSheet, CharaGraphic(CHARA_BAT)},
    {"ボス", kSpecialSheet, BOSS_VIOLET},
    {"案内人", kCharaSheet, CharaGraphic(CHARA_WIZARD)},
    {"剣士", kCharaSheet, CharaGraphic(CHARA_KNIGHT)},
    {"宝箱", kBlockSheet, BLOCK_CHEST},
    {"援軍", kCharaSheet, CharaGraphic(CHARA_SNAKE)},
    {"群れ", kCharaSheet, CharaGraphic(CHARA_SLIME)},
    {"格闘家", kCharaSheet, CharaGraphic(CHARA_HERO)},
    {"門番", kCharaSheet, CharaGraphic(CHARA_KNIGHT)},
    {"指揮者", kCharaSheet, CharaGraphic(CHARA_WIZARD)},
    {"スパーリング相手", kCharaSheet, CharaGraphic(CHARA_GOLEM)},
    {"浮き床", kBlockSheet, BLOCK_CLOUD},
    {"運び屋", kCharaSheet, CharaGraphic(CHARA_TURTLE)},
    {"見張り", kCharaSheet, CharaGraphic(CHARA_BAT)},
    {"カエル", kCharaSheet, CharaGraphic(CHARA_FROG)},
    {"リフト", kBlockSheet, BLOCK_METAL},
    {"プレス", kBlockSheet, BLOCK_STONE},
    {"鎧兵", kCharaSheet, CharaGraphic(CHARA_KNIGHT)},
    {"宝持ち", kCharaSheet, CharaGraphic(CHARA_MUSHROOM)},
    {"忍者", kCharaSheet, CharaGraphic(CHARA_GHOST)},
    {"召喚士", kCharaSheet, CharaGraphic(CHARA_WIZARD)},
    {"使い魔", kCharaSheet, CharaGraphic(CHARA_BAT)},
    {"砲台", kCharaSheet, CharaGraphic(CHARA_ROBOT)},
    {"連射兵", kCharaSheet, CharaGraphic(CHARA_BIRD)},
    {"砲台ボス", kSpecialSheet, BOSS_RED},
    {"二刀流", kCharaSheet, CharaGraphic(CHARA_SKELETON)},
    {"コイン砲", kCharaSheet, CharaGraphic(CHARA_FISH)},
};

enum eItemCast { CAST_COIN, CAST_GOAL, CAST_SWITCH, CAST_FOUNTAIN, CAST_SIGN, ITEM_CAST_COUNT };

inline constexpr CASTART kItemCast[ITEM_CAST_COUNT] = {
    {"コイン", kItemSheet, ITEM_COIN},   {"ゴール", kItemSheet, ITEM_GOAL}, {"スイッチ", kItemSheet, ITEM_SWITCH},
    {"泉", kItemSheet, ITEM_FOUNTAIN}, {"看板", kItemSheet, ITEM_SIGN},
};

enum eBlockCast {
  CAST_GROUND, CAST_BRICKS, CAST_SPIKES, CAST_CONVEYOR, CAST_SPRING, CAST_COIN_BLOCK, BLOCK_CAST_COUNT
};

inline constexpr CASTART kBlockCast[BLOCK_CAST_COUNT] = {
    {"地面", kBlockSheet, BLOCK_GRASS},         {"レンガ", kBlockSheet, BLOCK_BRICK},
    {"トゲ", kBlockSheet, BLOCK_SPIKES},        {"ベルトコンベア", kBlockSheet, BLOCK_CONVEYOR},
    {"バネ", kBlockSheet, BLOCK_SPRING},        {"コインブロック", kBlockSheet, BLOCK_QUESTION},
};

// Every entry of a table has its row (a table shorter than its enum leaves rows empty).
constexpr bool EveryEntryNamed(std::span<const CASTART> cast) {
  for (const CASTART& entry : cast)
    if (!entry.pName) return false;
  return true;
}
static_assert(EveryEntryNamed(kCharaCast) && EveryEntryNamed(kItemCast) && EveryEntryNamed(kBlockCast));

// The entry of a name in one of the tables, or null.
inline const CASTART* FindCast(std::span<const CASTART> cast, std::string_view name) {
  for (const CASTART& entry : cast)
    if (name == entry.pName) return &entry;
  return nullptr;
}

}  // namespace sample
