#pragma once
// What the sample project's sprite sheets hold, for the steps that write data referring to them.
// Graphic numbers follow the sheet layouts of the player: a sheet cell of graphic a is column
// a / 15 (blocks 32 dots, items 64), row a mod 15. The player draws a sheet's own picture for an
// object facing left and its mirror image for one facing right, so the art faces left on the
// sheets; the drawing functions of SpriteArt.h draw it facing right.
#include <cstdint>

namespace sample {

// Sheet kinds of a graphic: the sheet its number counts on.
inline constexpr std::uint8_t kBlockSheet = 0;
inline constexpr std::uint8_t kCharaSheet = 1;
inline constexpr std::uint8_t kItemSheet = 2;
inline constexpr std::uint8_t kSpecialSheet = 4;  // an entry of the chara bitmap database

// "bmp\Character1.bmp" to "bmp\Character8.bmp": 15 rows of 32 dots a sheet, each 20 frames of
// 32 x 32; chara graphic g is row g mod 15 of sheet g / 15.
enum eCharaFrame {
  FRAME_STAND = 0,   // 0-1: standing, breathing
  FRAME_WALK = 2,    // 2-5: walking
  FRAME_JUMP = 6,
  FRAME_FALL = 7,
  FRAME_ATTACK = 8,  // 8-9
  FRAME_HURT = 10,
  FRAME_DEATH = 11,  // 11-13: falling apart
  FRAME_FLY = 14,    // 14-15
  FRAME_CROUCH = 16,
  FRAME_CLIMB = 17,  // 17-18
  FRAME_CHEER = 19,
  FRAME_COUNT = 20
};

// The cast of the chara sheets. Graphic 0 is no chara, so the cast starts at graphic 1 and comes
// round every 15 graphics in other colours.
enum eCharaArt {
  CHARA_HERO,
  CHARA_SLIME,
  CHARA_BAT,
  CHARA_SKELETON,
  CHARA_KNIGHT,
  CHARA_GHOST,
  CHARA_FROG,
  CHARA_BIRD,
  CHARA_ROBOT,
  CHARA_MUSHROOM,
  CHARA_SNAKE,
  CHARA_WIZARD,
  CHARA_TURTLE,
  CHARA_FISH,
  CHARA_GOLEM,
  CHARA_ARTS
};
inline constexpr int kCharaSheetRows = 15;
inline constexpr int kCharaSheetCount = 8;

// The graphic of a cast member in a set of colours (0 the first).
constexpr std::int16_t CharaGraphic(int art, int colours = 0) {
  return static_cast<std::int16_t>(1 + art + CHARA_ARTS * colours);
}
// The cast member and the set of colours of a graphic from 1 on.
constexpr int CharaArtOf(int graphic) { return (graphic - 1) % CHARA_ARTS; }
constexpr int CharaColoursOf(int graphic) { return (graphic - 1) / CHARA_ARTS; }

// The Animation database's anime sets: the chara sheets' layout for the hero and for the other
// charas, the chara bitmaps' layout for the bosses.
enum eAnimeSet { ANIMESET_HERO, ANIMESET_BOSS, ANIMESET_ENEMY };

// "bmp\Block.bmp": 4 columns of 15 blocks (graphic 0 is empty).
enum eBlockGraphic {
  BLOCK_NONE, BLOCK_GRASS, BLOCK_DIRT, BLOCK_BRICK, BLOCK_STONE, BLOCK_ICE, BLOCK_CRATE, BLOCK_QUESTION,
  BLOCK_USED, BLOCK_SPIKES, BLOCK_LADDER, BLOCK_WATER, BLOCK_LAVA, BLOCK_CLOUD, BLOCK_METAL,
  BLOCK_SAND, BLOCK_SNOW, BLOCK_CASTLE, BLOCK_DOOR, BLOCK_PIPE_TOP, BLOCK_PIPE, BLOCK_BRIDGE, BLOCK_LEAVES,
  BLOCK_TRUNK, BLOCK_GLASS, BLOCK_SWITCH, BLOCK_CONVEYOR, BLOCK_GOAL, BLOCK_CHECKPOINT, BLOCK_TORCH,
  BLOCK_SPRING, BLOCK_CHEST, BLOCK_COUNT
};

// "bmp\Item.bmp": 2 columns of 15 items, each two 32-dot frames side by side; graphic 0 is no
// item, so its cell stays empty. "bmp\Item_Mini.bmp" holds the same items as 16-dot icons.
enum eItemGraphic {
  ITEM_NONE, ITEM_COIN, ITEM_HEART, ITEM_GEM, ITEM_KEY, ITEM_POTION, ITEM_STAR, ITEM_POWER, ITEM_LIFE,
  ITEM_CLOCK, ITEM_SHIELD, ITEM_SWORD, ITEM_APPLE, ITEM_BOMB, ITEM_FEATHER, ITEM_CROWN, ITEM_GOAL, ITEM_SWITCH,
  ITEM_FOUNTAIN, ITEM_SIGN, ITEM_COUNT
};

// "bmp\Shot.bmp": 16-dot cells, 4 groups of two animation frames side by side, 30 rows: shot
// graphic g is group g / 30, row g mod 30. Kinds repeat every 8 rows.
enum eShotKind { SHOT_FIREBALL, SHOT_ENERGY, SHOT_ARROW, SHOT_STAR, SHOT_BULLET, SHOT_ICE, SHOT_BUBBLE, SHOT_ROCK };
// The graphic of a kind in a colour ramp (eHue): row r of group g is drawn in ramp 4 g + r / 8.
// The last rows of a group hold only the first six kinds.
constexpr std::int16_t ShotGraphic(eShotKind kind, int hue) {
  return static_cast<std::int16_t>(30 * (hue / 4) + 8 * (hue % 4) + kind);
}

// The chara bitmap database's entries (kCharaSheets): a large monster in 4 x 4 frames of 32 dots,
// breathing in the first two rows, striking in the third and pale in the fourth.
enum eBossGraphic { BOSS_VIOLET = 1, BOSS_RED, BOSS_END };

// "bmp\Mark.bmp": 2 columns of 15 icons of 32 dots.
enum eMarkIcon {
  MARK_UP, MARK_DOWN, MARK_LEFT, MARK_RIGHT, MARK_EXCLAIM, MARK_QUESTION, MARK_KEY, MARK_LOCK, MARK_HEART,
  MARK_STAR, MARK_SKULL, MARK_FLAG, MARK_EXIT, MARK_COIN, MARK_NOTE
};

// "bmp\WorldMapChip.bmp": chips of 32 dots, 5 a row.
enum eMapChip {
  CHIP_GRASS, CHIP_WATER, CHIP_SAND, CHIP_FOREST, CHIP_MOUNTAIN, CHIP_ROAD_H, CHIP_ROAD_V, CHIP_BRIDGE,
  CHIP_CASTLE, CHIP_CAVE, CHIP_SNOW, CHIP_FLOWERS, CHIP_DEEP_WATER, CHIP_LAVA, CHIP_HOUSE, CHIP_TOWER,
  CHIP_CROSSING, CHIP_SWAMP, CHIP_ROCK, CHIP_DARK_GRASS, CHIP_COUNT
};

// "bmp\WorldEvent.bmp": one row of 32 dots per icon, open at x 0 and cleared at x 32.
enum eMapIcon { MAPICON_STAGE, MAPICON_CASTLE, MAPICON_CAVE, MAPICON_TOWER, MAPICON_SIGNPOST, MAPICON_COUNT };

// "bmp\GameMode.bmp": one 32-dot caption row per title-menu item type.
inline constexpr const char* kTitleMenuCaptions[] = {"NEW GAME", "CONTINUE", "CHALLENGE", "FREE PLAY",
                                                     "REPLAY",   "OPTIONS",  "EXIT"};

}  // namespace sample
