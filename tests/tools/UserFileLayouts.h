#pragma once
// A writer of the player's files of its own, byte by byte from their file layouts, without the
// program's record classes: saves, replays with their stage and save snapshot, rankings, the list
// positions, Boot.dat, Window.dat, Option.dat and KeyConfig.dat. Each file is a plain value that
// the tests fill, as a new game or a new project has it or at random from a seed, and then write
// as a format version holds it.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace user_file_layouts {

using testing_support::Bytes;

constexpr std::int32_t kLayoutVersion = 991;

// Random values from a fixed seed: the same seed gives the same files on every machine.
class cRandom {
 public:
  explicit cRandom(std::uint32_t seed) : m_Engine(seed) {}
  // A whole number from low to high, both included.
  std::int64_t In(std::int64_t low, std::int64_t high);
  std::int32_t Any32() { return static_cast<std::int32_t>(m_Engine()); }
  bool OneIn(int n) { return In(1, n) == 1; }
  // Text the program keeps as it reads it: letters, signs and double-byte characters, no NUL and
  // no carriage return.
  std::string Text(int nMaxLength);

 private:
  std::mt19937 m_Engine;
};

// The raw fields of a record, in registration order. A double holds an integer field exactly.
using FIELDS = std::vector<double>;

struct CONDITION {
  FIELDS vField;
};

struct KEYSTEP {
  FIELDS vField;
  Bytes vState;
};

// A flow without commands (the command records and their parameter tables are not written here).
struct FLOW {
  FIELDS vField;
  std::vector<CONDITION> vCondition;
  std::vector<KEYSTEP> vKey;
};

// The fields of a chara record that the tests set by name.
enum eCharaField {
  CHARA_PALETTE_KIND = 0,
  CHARA_GRAPHIC = 12,
  CHARA_GRAPHIC_KIND = 13,
  CHARA_CONTROL = 25,
  CHARA_PLAYER = 26,
  CHARA_GROUP = 27,
  kCharaFields = 53
};

struct CHARA {
  FIELDS vField;
  std::string strName;
  std::int32_t nX = 0, nY = 0, nHeldItem = 0;
  Bytes vInherit;
  std::vector<CONDITION> vCondition;
  std::vector<FLOW> vFlow;
};

struct BLOCK {
  FIELDS vField;
  std::string strName;
  std::int32_t nX = 0, nY = 0;
  Bytes vInherit;
  std::vector<CONDITION> vCondition;
};

// An item without commands.
struct ITEM {
  FIELDS vField;
  std::string strName;
  std::int32_t nX = 0, nY = 0;
  Bytes vInherit;
  std::vector<CONDITION> vCondition;
};

struct SAVECHARA {
  std::array<std::int32_t, 5> aValue{};  // HP, SP, time left, lives, music
  CHARA chara;
};

struct STAGESCORE {
  std::string strPath, strKey;
  std::int32_t nVariation = 0, nVariationNo = 0, nVariationValue = 0, nScore = 0;
};

// The raw fields of a save that the tests set by name.
enum eSaveField {
  SAVE_MAP_X = 1,
  SAVE_MAP_Y = 2,
  SAVE_CLEAR_ACTION = 3,
  SAVE_CHALLENGE_OPEN = 28,
  SAVE_SLOT = 31,
  kSaveFields = 40
};

struct SAVE {
  FIELDS vField;  // the forty of the current version; a file of an older one holds those it had
  std::string strStage, strStageKey, strNextStage, strRankingName;
  std::array<std::uint16_t, 8> aTime{};
  std::vector<std::int32_t> vCarryStored;
  std::vector<SAVECHARA> vChara;
  std::vector<STAGESCORE> vScore;
  std::vector<std::array<std::int32_t, 2>> vChallenge;
  std::vector<std::int32_t> vCleared, vCommonVar, vCommonVarBackup;
};

struct BACKGROUND {
  FIELDS vField;
  std::string strImage;
};

struct STAGE {
  FIELDS vField;
  std::string strName;
  std::vector<std::int32_t> vRankingKind;
  std::array<FIELDS, 5> aArea;
  std::vector<BLOCK> vPaletteBlock;
  std::vector<CHARA> vPaletteChara;
  std::vector<ITEM> vPaletteItem;
  std::vector<BLOCK> vBlock;
  std::vector<CHARA> vChara;
  std::vector<ITEM> vItem;
  std::vector<BACKGROUND> vBackground;
  std::vector<std::string> vVarName;
};

struct REPLAY {
  std::int32_t nSeed = 0, bCleared = 0;
  std::vector<std::int16_t> vDir, vButton;
  std::vector<std::int32_t> vChoice, vDirRun, vButtonRun;
};

struct RANKINGENTRY {
  std::int32_t bUsed = 0, nValue = 0;
  std::string strName;
};

struct RANKINGLIST {
  std::int32_t bHighFirst = 1;
  std::vector<RANKINGENTRY> vEntry;
};

struct KEYBINDING {
  std::int32_t nSource = 0;
  std::uint16_t nCode = 0, nReserved = 0;
};

struct KEYCONFIGFILE {
  std::array<KEYBINDING, 12> aBind{};
  std::int32_t nBindCount = 0, nPlayerCount = 0, bEnabled = 0;
};

// The project a save is made for: its world map's size and its number of challenge stages.
struct PROJECTSHAPE {
  std::int32_t nMapWidth = 1, nMapHeight = 1, nChallenges = 0;
};

CONDITION RandomCondition(cRandom& random);
FLOW RandomFlow(cRandom& random);
CHARA NewChara();
// Values the program keeps as it reads them: palette references that inherit nothing, no bitmap
// of the databases, database entries 0 (the tests' project has no databases).
CHARA RandomChara(cRandom& random);

// A new game: nothing stored, cleared or set but cleared flag 0, 1000 cleared flags and 1001
// common variables, the ranking name "aaa", no slot.
SAVE NewGameSave(const PROJECTSHAPE& project);
// Lists of random lengths, empty ones among them; the map cell and the challenge list inside the
// project.
SAVE RandomSave(cRandom& random, const PROJECTSHAPE& project);
// What a file of the version holding save is after reading, as the current version writes it: the
// fields and strings the version lacked as a new game has them, and the upgrades of older files.
// The charas of such a file hold no conditions or flows (their layouts changed with the versions).
SAVE UpgradedSave(const SAVE& save, std::int32_t version);

// A new stage of 20 x 15 cells with a hero placed.
STAGE NewStage();
STAGE RandomStage(cRandom& random);
REPLAY RandomReplay(cRandom& random);

std::vector<RANKINGLIST> NewRankings();
std::vector<RANKINGLIST> RandomRankings(cRandom& random);
KEYCONFIGFILE NewKeyConfig();
KEYCONFIGFILE RandomKeyConfig(cRandom& random);

// The files: the version word, then the body as that version holds it.
Bytes SaveBody(const SAVE& save, std::int32_t version);
Bytes SaveFile(const SAVE& save, std::int32_t version);
Bytes ReplayFile(const STAGE& stage, const REPLAY& replay, const SAVE& snapshot, std::int32_t version);
Bytes RankingsFile(const std::vector<RANKINGLIST>& lists);
// A file of one record of int32 fields and strings (Boot.dat, Window.dat, Free.dat, Replay.dat).
Bytes PlainRecordFile(const std::vector<std::int32_t>& fields, const std::vector<std::string>& strings);
Bytes OptionFile(const std::array<std::int32_t, 8>& fields, const std::string& rankingName);
// The 108 raw bytes, without a version word.
Bytes KeyConfigFile(const KEYCONFIGFILE& config);

}  // namespace user_file_layouts
