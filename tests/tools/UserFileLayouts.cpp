/*
 * Writes byte images of the player's files from plain value structs, and builds those structs the
 * way a new game or project has them or at random. Each record's layout table gives every
 * registered field's width and the version that added it. Registered writes the count and values
 * of the fields a version holds, then its strings, and the Write functions nest these with
 * count-prefixed lists into one cWriter buffer. The file functions start a fresh cWriter, usually
 * write the version word first, then the body. UpgradedSave predicts the save that an older file
 * becomes after reading.
 */
#include "UserFileLayouts.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace user_file_layouts {

namespace {

// A raw field: its width in bytes (8 is a double) and the format version that added it (0: all).
struct FIELD {
  // Widths 1, 2 and 4 are written as integers; any other width, here 8, goes through F64 as a
  // double.
  int nWidth;
  // Registered writes the field only when the version is at least this, so 0 keeps it in every
  // version from 0 up.
  std::int32_t nFrom;
};
using LAYOUT = std::vector<FIELD>;

// There are 23 condition fields. At version 900 the two fields from 970 and 973 are left out, so
// Registered writes a count of 21.
const LAYOUT kConditionLayout = {
    {1, 0},   {4, 0},   {4, 110}, {4, 110}, {1, 110}, {1, 110}, {1, 110}, {1, 110},
    {2, 110}, {1, 973}, {1, 110}, {1, 110}, {1, 110}, {1, 110}, {2, 110}, {1, 970},
    {1, 0},   {1, 43},  {1, 883}, {1, 883}, {1, 893}, {1, 893}, {1, 0},
};
// Five key-step fields, present in every version.
const LAYOUT kKeyStepLayout = {{1, 0}, {2, 0}, {2, 0}, {1, 0}, {1, 0}};
// ID, flag group, test play only, condition mode, once, trigger, store partner, partner slot, key
// step allowance, key repeat.
const LAYOUT kFlowLayout = {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 762}, {1, 767}, {1, 0}, {1, 0}};
// Zero-based index of the test-play-only field in kFlowLayout, which is its third entry.
constexpr int kFlowTestPlayOnly = 2;

// 53 entries, addressed from 0 by eCharaField and eCharaFieldIndex.
const LAYOUT kCharaLayout = {
    {1, 0}, {2, 0},   {1, 0}, {1, 0}, {1, 0},   {1, 0}, {2, 0}, {2, 0},   {2, 0}, {2, 0},   {1, 0},
    {1, 0}, {2, 0},   {1, 0}, {2, 0}, {2, 0},   {1, 0}, {1, 0}, {2, 0},   {1, 196}, {1, 196}, {2, 0},
    {1, 196}, {1, 196}, {2, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0},   {1, 0}, {1, 0},   {1, 285},
    {1, 0}, {1, 0},   {1, 210}, {1, 0}, {1, 0}, {4, 0}, {4, 0}, {2, 0},   {1, 201}, {4, 0},   {1, 0},
    {2, 0}, {4, 168}, {1, 0}, {4, 0}, {1, 0}, {1, 0}, {2, 0}, {1, 0},   {1, 0},
};
// This checks only the header constant, not kCharaLayout.size(), so an entry added to the table
// also needs kCharaFields and this number raised by hand.
static_assert(kCharaFields == 53);
// Zero-based vField indexes used only in this file, alongside the header's eCharaField.
enum eCharaFieldIndex {
  CHARA_EXTRA_COPIES = 5,
  CHARA_ANIME_SET = 15,
  CHARA_Z = 16,
  CHARA_APPEAR_EFFECT = 18,
  CHARA_APPEAR_VALUE = 20,
  CHARA_DEFEAT_EFFECT = 21,
  CHARA_FIXED_FACING = 30,
  CHARA_BLOCK_CHARA = 33,
  CHARA_SCALE = 34,
  CHARA_MAX_HP = 38,
  CHARA_STOPPING = 40,
  CHARA_EFFECT = 44,
  CHARA_PARAM_49 = 48,
};
// Length of a new chara's inherit flags; RandomChara draws 1 to 40 flags instead.
constexpr int kCharaGroups = 37;

// 18 block fields, present in every version; NewBlock sets indexes 11 and 12, and RandomStage sets
// index 4.
const LAYOUT kBlockLayout = {{1, 0}, {2, 0}, {1, 0}, {1, 0}, {2, 0}, {1, 0}, {2, 0}, {1, 0}, {1, 0},
                             {1, 0}, {2, 0}, {1, 0}, {1, 0}, {1, 0}, {4, 0}, {1, 0}, {2, 0}, {1, 0}};
// Inherit flag counts of a new block and a new item.
constexpr int kBlockGroups = 11;
// 17 item fields, present in every version.
const LAYOUT kItemLayout = {{1, 0}, {2, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 0}, {1, 0}, {2, 0},
                            {1, 0}, {1, 0}, {1, 0}, {2, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0}};
constexpr int kItemGroups = 13;

// 40 int32 fields, matched to kSaveFields by the assert below; UpgradedSave zeroes the ones a
// version lacks.
const LAYOUT kSaveLayout = {
    {4, 0},   {4, 0},   {4, 0},   {4, 0},   {4, 0},   {4, 915}, {4, 758}, {4, 758}, {4, 758}, {4, 0},
    {4, 0},   {4, 0},   {4, 0},   {4, 0},   {4, 0},   {4, 0},   {4, 0},   {4, 0},   {4, 182}, {4, 182},
    {4, 0},   {4, 915}, {4, 0},   {4, 166}, {4, 194}, {4, 190}, {4, 191}, {4, 191}, {4, 0},   {4, 915},
    {4, 915}, {4, 0},   {4, 169}, {4, 0},   {4, 0},   {4, 678}, {4, 678}, {4, 678}, {4, 679}, {4, 944},
};
static_assert(kSaveFields == 40);
enum eSaveFieldIndex {
  SAVE_HP_SUM = 18,
  SAVE_SP_SUM = 19,
  SAVE_BGM_PARAM = 23,
  SAVE_MAP_DIR = 24,
  SAVE_MAP_RETURN = 25,
  SAVE_MAP_LAST_X = 26,
  SAVE_MAP_LAST_Y = 27,
  SAVE_AUTO_SAVE = 32,
};
// Length of a new game's stored-carry list, and of the all-ones list that UpgradedSave gives files
// before kCarryStoredVersion.
constexpr std::int32_t kCarryGroups = 25;
// Versions from which WriteSave emits, in order: the stage key string; the next-stage string with
// the common-variable backup; the stored-carry list; and the four-int, two-string score record.
// UpgradedSave clears or rebuilds each of these for older versions.
constexpr std::int32_t kStageKeyVersion = 724;
constexpr std::int32_t kStageProgressVersion = 915;
constexpr std::int32_t kCarryStoredVersion = 501;
constexpr std::int32_t kKeyedScoreVersion = 759;

// The settings of a stage: int32 but gravity (21) and four derived values (89-93), which are
// doubles.
LAYOUT StageLayout() {
  // 99 int32 fields by default. Field numbers in this function are 1-based, hence field - 1. The
  // loop makes fields 21 and 89 through 93 eight bytes wide.
  LAYOUT layout(99, FIELD{4, 0});
  for (const int field : {21, 89, 90, 91, 92, 93}) layout[field - 1].nWidth = 8;
  // Each pair is a field number and the version that added it; every other field keeps nFrom 0 and
  // is written in every version.
  const std::pair<int, std::int32_t> added[] = {
      {25, 166}, {26, 199}, {30, 183}, {31, 184}, {32, 968}, {34, 225}, {37, 200}, {38, 200}, {39, 200},
      {40, 200}, {43, 155}, {44, 155}, {49, 200}, {50, 200}, {51, 155}, {52, 155}, {53, 200}, {57, 200},
      {61, 200}, {62, 200}, {63, 200}, {64, 200}, {67, 155}, {68, 155}, {71, 200}, {72, 200}, {73, 155},
      {74, 155}};
  for (const auto& [field, from] : added) layout[field - 1].nFrom = from;
  return layout;
}
// Built once, when this file's statics are initialized.
const LAYOUT kStageLayout = StageLayout();
// Eight area fields; the second to fourth start at version 125. NewArea and RandomFields both give
// eight values.
const LAYOUT kAreaLayout = {{4, 0}, {4, 125}, {4, 125}, {4, 125}, {4, 0}, {4, 0}, {4, 0}, {4, 0}};
// Twelve background fields mixing int32 and double values; a version below 61 writes only the
// three with nFrom 0.
const LAYOUT kBackgroundLayout = {{4, 62}, {4, 0},   {4, 0},   {4, 0},  {8, 61},
                                  {8, 61}, {4, 61},  {4, 61},  {8, 876}, {8, 876},
                                  {8, 62}, {8, 62}};
// Ends a stage body from version 173 on; I32 writes it as 15 CD 5B 07.
constexpr std::int32_t kTrailer = 123456789;

// Builds a file image in memory with every number written low byte first; each file function uses
// one writer and copies Written() out at the end.
class cWriter {
 public:
  // Keeps only the low eight bits, so 300 is written as 0x2C.
  void U8(std::int64_t value) { m_Bytes.push_back(static_cast<std::uint8_t>(value)); }
  // Writes the low 16 bits in two's complement: -1 gives FF FF, and 70000 gives 70 11.
  void I16(std::int64_t value) {
    U8(value);
    U8(value >> 8);
  }
  void I32(std::int64_t value) {
    for (int shift = 0; shift < 32; shift += 8) U8(value >> shift);
  }
  // Copies the double's bit pattern unchanged, so 1.0 becomes 00 00 00 00 00 00 F0 3F.
  void F64(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8) U8(static_cast<std::int64_t>(bits >> shift));
  }
  void Raw(const Bytes& bytes) { m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end()); }
  // The length with its NUL, then the text and the NUL; an empty string is its length alone.
  void Str(const std::string& text) {
    // The length counts bytes, so a double-byte character counts as two; "ab" gives 03 00 00 00 61
    // 62 00.
    I32(static_cast<std::int64_t>(text.size()) + 1);
    if (text.empty()) return;
    Raw(Bytes(text.begin(), text.end()));
    U8(0);
  }
  template <class T>
  void Ints(const std::vector<T>& values) {
    I32(static_cast<std::int64_t>(values.size()));
    // After a four-byte count, an element whose type is two bytes wide takes two bytes; any other
    // type takes four.
    for (const T value : values) sizeof(T) == 2 ? I16(value) : I32(value);
  }
  template <class T, class F>
  void List(const std::vector<T>& records, F write) {
    I32(static_cast<std::int64_t>(records.size()));
    // The callback gets this same writer, so nested lists and records land inline right after the
    // count.
    for (const T& record : records) write(*this, record);
  }
  // Returns a reference into the writer; callers copy it into their returned Bytes.
  const Bytes& Written() const { return m_Bytes; }

 private:
  Bytes m_Bytes;
};

// The registered part of a body: the fields the version holds, then the strings it holds (each
// given with the version that added it).
void Registered(cWriter& out, std::int32_t version, const LAYOUT& layout, const FIELDS& values,
                const std::vector<std::pair<std::string, std::int32_t>>& strings) {
  // For example, kFlowLayout at version 700 counts 8, leaving out the fields from 762 and 767. The
  // field count, the fields, the string count and the strings form the shape that the save,
  // ranking and variable-name records below also write by hand.
  std::int64_t count = 0;
  for (const FIELD& field : layout) count += version >= field.nFrom ? 1 : 0;
  out.I32(count);
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (version < layout[i].nFrom) continue;
    // Values are indexed by layout position, including fields the version skips, so at() throws
    // std::out_of_range when a record has fewer values than its layout. Integer widths truncate
    // the double toward zero and then keep only their low bytes.
    const double value = values.at(i);
    switch (layout[i].nWidth) {
      case 1: out.U8(static_cast<std::int64_t>(value)); break;
      case 2: out.I16(static_cast<std::int64_t>(value)); break;
      case 4: out.I32(static_cast<std::int64_t>(value)); break;
      default: out.F64(value); break;
    }
  }
  std::int64_t heldStrings = 0;
  // Strings are filtered by version the same way, and their count is written before them.
  for (const auto& [text, from] : strings) heldStrings += version >= from ? 1 : 0;
  out.I32(heldStrings);
  for (const auto& [text, from] : strings)
    if (version >= from) out.Str(text);
}

void WriteCondition(cWriter& out, const CONDITION& condition, std::int32_t version) {
  // A condition is fields only, with a zero string count.
  Registered(out, version, kConditionLayout, condition.vField, {});
}

void WriteKeyStep(cWriter& out, const KEYSTEP& step, std::int32_t version) {
  Registered(out, version, kKeyStepLayout, step.vField, {});
  // The state bytes follow with their own int32 length, written in every version.
  out.I32(static_cast<std::int64_t>(step.vState.size()));
  out.Raw(step.vState);
}

void WriteFlow(cWriter& out, const FLOW& flow, std::int32_t version) {
  // The one empty string is held from version 676; the flow's conditions and then its key steps
  // follow.
  Registered(out, version, kFlowLayout, flow.vField, {{"", 676}});
  out.List(flow.vCondition, [version](cWriter& w, const CONDITION& c) { WriteCondition(w, c, version); });
  out.List(flow.vKey, [version](cWriter& w, const KEYSTEP& s) { WriteKeyStep(w, s, version); });
  out.I32(0);  // no commands
}

void WriteConditions(cWriter& out, const std::vector<CONDITION>& conditions, std::int32_t version) {
  // The count-prefixed condition list shared by charas, blocks and items.
  out.List(conditions, [version](cWriter& w, const CONDITION& c) { WriteCondition(w, c, version); });
}

void WriteInherit(cWriter& out, const Bytes& flags) {
  out.I32(static_cast<std::int64_t>(flags.size()));
  out.Raw(flags);
}

void WriteChara(cWriter& out, const CHARA& chara, std::int32_t version) {
  Registered(out, version, kCharaLayout, chara.vField, {{chara.strName, 0}});
  // Positions are written as int16, so only the low 16 bits of nX and nY survive; RandomChara
  // keeps them inside that range.
  out.I16(chara.nX);
  out.I16(chara.nY);
  out.I32(chara.nHeldItem);
  // After the name the order is fixed: position, held item, inherit flags, conditions, flows.
  WriteInherit(out, chara.vInherit);
  WriteConditions(out, chara.vCondition, version);
  out.List(chara.vFlow, [version](cWriter& w, const FLOW& f) { WriteFlow(w, f, version); });
}

void WriteBlock(cWriter& out, const BLOCK& block, std::int32_t version) {
  Registered(out, version, kBlockLayout, block.vField, {{block.strName, 0}});
  // A block has no held item and no flows; otherwise it follows the chara order.
  out.I16(block.nX);
  out.I16(block.nY);
  WriteInherit(out, block.vInherit);
  WriteConditions(out, block.vCondition, version);
}

void WriteItem(cWriter& out, const ITEM& item, std::int32_t version) {
  Registered(out, version, kItemLayout, item.vField, {{item.strName, 0}});
  out.I16(item.nX);
  out.I16(item.nY);
  WriteInherit(out, item.vInherit);
  WriteConditions(out, item.vCondition, version);
  out.I32(0);  // no commands
}

void WriteSave(cWriter& out, const SAVE& save, std::int32_t version) {
  // The stage key and next-stage strings are written only from their versions, so a file holds two
  // strings below 724, three below 915 and four from 915.
  Registered(out, version, kSaveLayout, save.vField,
             {{save.strStage, 0},
              {save.strStageKey, kStageKeyVersion},
              {save.strNextStage, kStageProgressVersion},
              {save.strRankingName, 0}});
  // Eight int16 time parts with no count in front.
  for (const std::uint16_t part : save.aTime) out.I16(part);
  if (version >= kCarryStoredVersion) out.Ints(save.vCarryStored);
  out.List(save.vChara, [version](cWriter& w, const SAVECHARA& c) {
    // Each saved chara is a record of five int32 values and no strings, followed by its chara
    // body.
    w.I32(5);
    for (const std::int32_t value : c.aValue) w.I32(value);
    w.I32(0);
    WriteChara(w, c.chara, version);
  });
  out.List(save.vScore, [version](cWriter& w, const STAGESCORE& s) {
    // From kKeyedScoreVersion a score is four ints and two strings; before that it is only the
    // score and the path.
    if (version >= kKeyedScoreVersion) {
      w.I32(4);
      for (const std::int32_t value : {s.nVariation, s.nVariationNo, s.nVariationValue, s.nScore}) w.I32(value);
      w.I32(2);
      w.Str(s.strPath);
      w.Str(s.strKey);
    } else {
      w.I32(1);
      w.I32(s.nScore);
      w.I32(1);
      w.Str(s.strPath);
    }
  });
  out.List(save.vChallenge, [](cWriter& w, const std::array<std::int32_t, 2>& entry) {
    // One record per challenge: two ints and no strings.
    w.I32(2);
    w.I32(entry[0]);
    w.I32(entry[1]);
    w.I32(0);
  });
  // None of these int lists depends on the version except the backup, which starts at
  // kStageProgressVersion.
  out.Ints(save.vCleared);
  out.Ints(save.vCommonVar);
  if (version >= kStageProgressVersion) out.Ints(save.vCommonVarBackup);
}

void WriteStage(cWriter& out, const STAGE& stage, std::int32_t version) {
  Registered(out, version, kStageLayout, stage.vField, {{stage.strName, 0}});
  // The ranking kinds come first, then all five areas through Registered with no strings.
  out.Ints(stage.vRankingKind);
  for (const FIELDS& area : stage.aArea) Registered(out, version, kAreaLayout, area, {});
  // Shared writers, so that palette objects and placed objects use the same body format.
  const auto block = [version](cWriter& w, const BLOCK& b) { WriteBlock(w, b, version); };
  const auto chara = [version](cWriter& w, const CHARA& c) { WriteChara(w, c, version); };
  const auto item = [version](cWriter& w, const ITEM& i) { WriteItem(w, i, version); };
  // Palette entries are written one after another with no leading word.
  out.List(stage.vPaletteBlock, block);
  out.List(stage.vPaletteChara, chara);
  out.List(stage.vPaletteItem, item);
  // Each placed object follows an int32 0.
  out.List(stage.vBlock, [&block](cWriter& w, const BLOCK& b) {
    w.I32(0);
    block(w, b);
  });
  out.List(stage.vChara, [&chara](cWriter& w, const CHARA& c) {
    w.I32(0);
    chara(w, c);
  });
  out.List(stage.vItem, [&item](cWriter& w, const ITEM& i) {
    w.I32(0);
    item(w, i);
  });
  out.List(stage.vBackground, [version](cWriter& w, const BACKGROUND& b) {
    // Each background is a registered record whose only string is its image.
    Registered(w, version, kBackgroundLayout, b.vField, {{b.strImage, 0}});
  });
  out.List(stage.vVarName, [](cWriter& w, const std::string& name) {
    // A record with no fields and one string, the same bytes Registered gives for an empty layout
    // and one string.
    w.I32(0);
    w.I32(1);
    w.Str(name);
  });
  // The same threshold as ReplayFile's save snapshot, which starts above 172.
  if (version >= 173) out.I32(kTrailer);
}

void WriteReplay(cWriter& out, const REPLAY& replay, std::int32_t version) {
  // Above 930 the replay record holds two ints, the seed and the cleared flag; at 930 and below it
  // holds only the seed. The 0 after it is the string count.
  if (version > 930) {
    out.I32(2);
    out.I32(replay.nSeed);
    out.I32(replay.bCleared);
  } else {
    out.I32(1);
    out.I32(replay.nSeed);
  }
  out.I32(0);
  out.Ints(replay.vDir);
  out.Ints(replay.vButton);
  // Choices are written only from 974; the run lists follow the direction and button lists.
  if (version >= 974) out.Ints(replay.vChoice);
  out.Ints(replay.vDirRun);
  out.Ints(replay.vButtonRun);
}

// A random value of a field of that width: a byte, an int16, an int32.
double RandomField(cRandom& random, int width) {
  // Width 8 falls to the default and gets an int32 value; RandomStage draws its doubles
  // separately.
  switch (width) {
    case 1: return static_cast<double>(random.In(0, 255));
    case 2: return static_cast<double>(random.In(-32768, 32767));
    default: return static_cast<double>(random.Any32());
  }
}

FIELDS RandomFields(cRandom& random, const LAYOUT& layout) {
  FIELDS fields;
  for (const FIELD& field : layout) fields.push_back(RandomField(random, field.nWidth));
  return fields;
}

Bytes RandomBytes(cRandom& random, std::int64_t low, std::int64_t high) {
  // The length falls in [low, high], and each byte is drawn from 0 to 255.
  Bytes bytes(static_cast<std::size_t>(random.In(low, high)));
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random.In(0, 255));
  return bytes;
}

template <class T>
std::vector<T> RandomInts(cRandom& random, std::int64_t nMin, std::int64_t nMax, std::int64_t low, std::int64_t high) {
  // The length and the values are both inclusive ranges; each value is cast to T after it is
  // drawn.
  std::vector<T> values(static_cast<std::size_t>(random.In(nMin, nMax)));
  for (T& value : values) value = static_cast<T>(random.In(low, high));
  return values;
}

KEYSTEP RandomKeyStep(cRandom& random) {
  // An empty list of states would keep the nineteen a new step has.
  return {RandomFields(random, kKeyStepLayout), RandomBytes(random, 1, 25)};
}

// A record of a palette kind that takes nothing from a palette: none, or one the program does
// not know (1 and 2 name the common and the stage palette).
double PaletteKindOfNone(cRandom& random) {
  // Draws 0 to 253 and moves the nonzero results up by two, so 1 becomes 3 and 253 becomes 255.
  // The values 1 and 2 never appear, and the result fits a byte.
  const std::int64_t kind = random.In(0, 253);
  return static_cast<double>(kind == 0 ? 0 : kind + 2);
}

BLOCK NewBlock() {
  BLOCK block;
  // All fields start at zero; the two set below are zero-based indexes into kBlockLayout.
  block.vField.assign(kBlockLayout.size(), 0);
  block.vField[11] = 1;    // hit type
  block.vField[12] = 255;  // no pass group
  block.vInherit.assign(kBlockGroups, 0);
  return block;
}

ITEM NewItem() {
  ITEM item;
  item.vField.assign(kItemLayout.size(), 0);
  item.vField[7] = 2;   // graphic kind
  item.vField[9] = 6;   // item parameter 10
  item.vField[13] = 1;  // pick-up display
  item.vField[15] = 1;  // scale
  item.vInherit.assign(kItemGroups, 0);
  return item;
}

FIELDS NewArea(int nArea) {
  // Areas are numbered 0 to 4; only areas 3 and 4 differ from all zeros.
  switch (nArea) {
    case 3: return {1, 1, 1, 1, 0, 0, 0, 0};
    case 4: return {1, 1, 1, 1, 10, 10, 10, 10};
    default: return FIELDS(8, 0);
  }
}

// Twelve values, one per kBackgroundLayout field, and an empty image name.
BACKGROUND NewBackground() { return {{1, 1, 16, 0, 0.1, 0.1, 0, 0, 0, 0, 0, 0}, ""}; }

// Settings 88-94 as the program derives them from the hit level and the gravity.
void DeriveSubSteps(FIELDS& settings) {
  // Index 21 is field 22, the hit level, and index 20 is field 21, the gravity. A level from 11 to
  // 19 means level - 10 steps with a limit of 60; any other level is its own step count with a
  // limit of 6 per step. NewStage's level 10 and gravity 0.4 give 10, 10, 100, 60, 0.004, 6 and 80
  // in fields 88 to 94. Level 15 gives 5 steps, 25, a limit of 60 and 12 per step.
  const int level = static_cast<int>(settings[21]);
  const int steps = level >= 11 && level <= 19 ? level - 10 : level;
  const double limit = level >= 11 && level <= 19 ? 60.0 : 6.0 * steps;
  settings[87] = steps;
  settings[88] = steps;
  settings[89] = static_cast<double>(steps) * steps;
  settings[90] = limit;
  settings[91] = settings[20] / (static_cast<double>(steps) * steps);
  settings[92] = limit / steps;
  settings[93] = 8.0 * steps;
}

}  // namespace

std::int64_t cRandom::In(std::int64_t low, std::int64_t high) {
  // Expects low <= high. Two engine outputs are joined into one 64-bit draw, which is reduced
  // modulo the span; In(-3, 2), for example, has a span of 6.
  const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
  const std::uint64_t draw = (static_cast<std::uint64_t>(m_Engine()) << 32) | m_Engine();
  return low + static_cast<std::int64_t>(draw % span);
}

std::string cRandom::Text(int nMaxLength) {
  // Two-byte sequences, each appended as one unit.
  static const char* const kDoubleByte[] = {"\x82\xA0", "\x83\x4C", "\x95\x5C", "\x81\x40"};
  std::string text;
  const std::int64_t length = In(0, nMaxLength);
  // A two-byte piece can be added when only one byte is missing, so the text may end one byte past
  // the drawn length, at most nMaxLength + 1.
  while (static_cast<std::int64_t>(text.size()) < length) {
    if (OneIn(4))
      text += kDoubleByte[In(0, 3)];
    else
      text += static_cast<char>(In(0x20, 0x7E));
  }
  return text;
}

// All 23 condition fields are drawn by width, with no adjustment.
CONDITION RandomCondition(cRandom& random) { return {RandomFields(random, kConditionLayout)}; }

FLOW RandomFlow(cRandom& random) {
  FLOW flow;
  flow.vField = RandomFields(random, kFlowLayout);
  // A flow for test plays only is dropped outside them.
  flow.vField[kFlowTestPlayOnly] = 0;
  // At least one condition: a flow with nothing in it is dropped.
  for (std::int64_t i = random.In(1, 2); i > 0; --i) flow.vCondition.push_back(RandomCondition(random));
  // Zero to two key steps.
  for (std::int64_t i = random.In(0, 2); i > 0; --i) flow.vKey.push_back(RandomKeyStep(random));
  return flow;
}

CHARA NewChara() {
  CHARA chara;
  // Starts from all-zero fields and then sets the ones a new chara has nonzero; NewStage changes
  // CHARA_CONTROL to 0 for its hero.
  chara.vField.assign(kCharaFields, 0);
  chara.vField[CHARA_GRAPHIC_KIND] = 1;
  chara.vField[CHARA_Z] = 3;
  chara.vField[CHARA_APPEAR_VALUE] = 1;
  chara.vField[CHARA_CONTROL] = 1;
  chara.vField[CHARA_GROUP] = 1;
  chara.vField[CHARA_FIXED_FACING] = 1;
  chara.vField[CHARA_SCALE] = 1;
  chara.vField[CHARA_MAX_HP] = 10;
  chara.vField[CHARA_STOPPING] = 10;
  chara.vField[CHARA_PARAM_49] = 1;
  chara.vInherit.assign(kCharaGroups, 0);
  return chara;
}

CHARA RandomChara(cRandom& random) {
  CHARA chara;
  chara.vField = RandomFields(random, kCharaLayout);
  // Byte fields are first drawn over 0 to 255, and the ones below are then overwritten.
  chara.vField[CHARA_PALETTE_KIND] = PaletteKindOfNone(random);
  // Graphic kind 4 never survives; it becomes 5.
  if (chara.vField[CHARA_GRAPHIC_KIND] == 4) chara.vField[CHARA_GRAPHIC_KIND] = 5;
  for (const int entry : {CHARA_ANIME_SET, CHARA_APPEAR_EFFECT, CHARA_DEFEAT_EFFECT, CHARA_EFFECT})
    chara.vField[entry] = 0;
  // Scale is never 0.
  chara.vField[CHARA_SCALE] = static_cast<double>(random.In(1, 127));
  // A player chara is never a block chara and has no copies.
  if (chara.vField[CHARA_CONTROL] == 0) chara.vField[CHARA_BLOCK_CHARA] = chara.vField[CHARA_EXTRA_COPIES] = 0;
  chara.strName = random.Text(10);
  // Positions stay inside the int16 range because WriteChara writes them as two bytes.
  chara.nX = static_cast<std::int32_t>(random.In(-32768, 32767));
  chara.nY = static_cast<std::int32_t>(random.In(-32768, 32767));
  chara.nHeldItem = random.Any32();
  // An empty list of flags would keep the 37 a new record has.
  chara.vInherit = RandomBytes(random, 1, 40);
  // Zero to two conditions and zero to two flows, so some charas have none.
  for (std::int64_t i = random.In(0, 2); i > 0; --i) chara.vCondition.push_back(RandomCondition(random));
  for (std::int64_t i = random.In(0, 2); i > 0; --i) chara.vFlow.push_back(RandomFlow(random));
  return chara;
}

SAVE NewGameSave(const PROJECTSHAPE& project) {
  SAVE save;
  save.vField.assign(kSaveFields, 0);
  // 0 when the project has no challenges, otherwise 1.
  save.vField[SAVE_CHALLENGE_OPEN] = std::min(1, project.nChallenges);
  save.vField[SAVE_SLOT] = -1;
  save.strRankingName = "aaa";
  save.vCarryStored.assign(kCarryGroups, 0);
  // One saved chara with five zero values and a new chara.
  save.vChara.push_back({{}, NewChara()});
  save.vChallenge.assign(static_cast<std::size_t>(project.nChallenges), {0, 0});
  // 1000 zero flags with flag 0 set; the backup list stays empty.
  save.vCleared.assign(1000, 0);
  save.vCleared[0] = 1;
  save.vCommonVar.assign(1001, 0);
  return save;
}

SAVE RandomSave(cRandom& random, const PROJECTSHAPE& project) {
  SAVE save;
  save.vField = RandomFields(random, kSaveLayout);
  // Needs nMapWidth and nMapHeight of at least 1, so that the range is not empty.
  save.vField[SAVE_MAP_X] = static_cast<double>(random.In(0, project.nMapWidth - 1));
  save.vField[SAVE_MAP_Y] = static_cast<double>(random.In(0, project.nMapHeight - 1));
  // Can fall below 0, down to -3, or reach nChallenges.
  save.vField[SAVE_CHALLENGE_OPEN] = static_cast<double>(random.In(-3, project.nChallenges));
  save.strStage = random.Text(30);
  save.strStageKey = random.Text(30);
  save.strNextStage = random.Text(30);
  save.strRankingName = random.Text(3);
  for (std::uint16_t& part : save.aTime) part = static_cast<std::uint16_t>(random.In(0, 65535));
  // 0 to 30 entries of 0 or 1, so the list can be shorter or longer than a new game's 25.
  save.vCarryStored = RandomInts<std::int32_t>(random, 0, 30, 0, 1);
  for (std::int64_t i = random.In(0, 2); i > 0; --i) {
    SAVECHARA chara;
    for (std::int32_t& value : chara.aValue) value = random.Any32();
    chara.chara = RandomChara(random);
    save.vChara.push_back(chara);
  }
  for (std::int64_t i = random.In(0, 4); i > 0; --i)
    save.vScore.push_back({random.Text(20), random.Text(24), random.Any32(), random.Any32(), random.Any32(),
                           random.Any32()});
  for (std::int32_t i = 0; i < project.nChallenges; ++i) save.vChallenge.push_back({random.Any32(), random.Any32()});
  // Up to 1200 flags and up to 1100 variables in each list, possibly none, around the new game's
  // 1000 and 1001.
  save.vCleared = RandomInts<std::int32_t>(random, 0, 1200, 0, 1);
  save.vCommonVar = RandomInts<std::int32_t>(random, 0, 1100, INT32_MIN, INT32_MAX);
  save.vCommonVarBackup = RandomInts<std::int32_t>(random, 0, 1100, INT32_MIN, INT32_MAX);
  return save;
}

SAVE UpgradedSave(const SAVE& save, std::int32_t version) {
  SAVE upgraded = save;
  // First every field the version predates is zeroed; the lines below then set particular ones,
  // some of them to nonzero values.
  for (std::size_t i = 0; i < kSaveLayout.size(); ++i)
    if (version < kSaveLayout[i].nFrom) upgraded.vField[i] = 0;
  // A file before 916 holds another field in the place of the clear action.
  if (version < 916) upgraded.vField[SAVE_CLEAR_ACTION] = 0;
  if (version < kStageKeyVersion) upgraded.strStageKey.clear();
  if (version < kStageProgressVersion) {
    upgraded.strNextStage.clear();
    upgraded.vCommonVarBackup.clear();
  }
  // This runs after the zeroing loop, so a file before 166 reads as 1 here even though the loop
  // cleared the field.
  if (version < 166) upgraded.vField[SAVE_BGM_PARAM] = 1;
  if (version < 169) upgraded.vField[SAVE_AUTO_SAVE] = 0;
  if (version < 182) upgraded.vField[SAVE_HP_SUM] = upgraded.vField[SAVE_SP_SUM] = 0;
  if (version < 190) upgraded.vField[SAVE_MAP_RETURN] = 0;
  if (version < 191) upgraded.vField[SAVE_MAP_LAST_X] = upgraded.vField[SAVE_MAP_LAST_Y] = 0;
  if (version < 194) upgraded.vField[SAVE_MAP_DIR] = 0;
  // A file before 501 gets 25 ones, not a new game's 25 zeros.
  if (version < kCarryStoredVersion) upgraded.vCarryStored.assign(kCarryGroups, 1);
  // This runs after the clear for files before 915, so a file before 754 ends with 1000 zero
  // backup values, and its variables are cut or padded to 1000.
  if (version < 754) {
    upgraded.vCommonVar.resize(1000, 0);
    upgraded.vCommonVarBackup.assign(1000, 0);
  }
  // Sets flag 0 for files before 804, unless the list is empty.
  if (version < 804 && !upgraded.vCleared.empty()) upgraded.vCleared[0] = 1;
  if (version < kKeyedScoreVersion) {
    for (STAGESCORE& score : upgraded.vScore) {
      // A score from before kKeyedScoreVersion gets its path copied as its key and its variation
      // values set to 0.
      score.strKey = score.strPath;
      score.nVariation = score.nVariationNo = score.nVariationValue = 0;
    }
  }
  return upgraded;
}

STAGE NewStage() {
  STAGE stage;
  FIELDS& s = stage.vField;
  s.assign(kStageLayout.size(), 0);
  // Field number and value of a new stage; the rest are 0.
  const std::pair<int, double> values[] = {
      {1, 20},  {4, 15},  {13, 60}, {15, 200}, {16, 20}, {21, 0.4}, {22, 10}, {27, 1},  {30, 1},  {34, 1},
      {35, 1},  {36, 1},  {37, 16}, {38, 24},  {39, 16}, {40, 16},  {41, 16}, {42, 24}, {43, 16}, {44, 16},
      {45, 12}, {46, 8},  {47, 16}, {48, 16},  {49, 1},  {51, 1},   {61, 16}, {62, 24}, {63, 16}, {64, 16},
      {65, 12}, {66, 24}, {67, 12}, {68, 16},  {69, 30}, {70, 30},  {71, 1},  {73, 1},  {75, 28}, {76, 28},
      {77, 16}, {78, 16}, {79, 16}, {80, 16},  {81, 16}, {82, 16},  {83, 16}, {84, 16}, {85, 1},  {95, 1},
      {96, 30}, {98, 30}};
  // Field numbers are 1-based; the derivation must come after this, since it reads fields 21 and
  // 22.
  for (const auto& [field, value] : values) s[field - 1] = value;
  DeriveSubSteps(s);
  stage.strName = "stage";
  // Five ranking kinds, the five areas by number, and two of each palette object.
  stage.vRankingKind.assign(5, 1);
  for (int area = 0; area < 5; ++area) stage.aArea[area] = NewArea(area);
  stage.vPaletteBlock.assign(2, NewBlock());
  stage.vPaletteChara.assign(2, NewChara());
  stage.vPaletteItem.assign(2, NewItem());
  CHARA hero = NewChara();
  hero.vField[CHARA_CONTROL] = 0;
  hero.vField[CHARA_GRAPHIC] = 1;
  // The hero sits at cell (2, 10) with control 0 and graphic 1.
  hero.nX = 2;
  hero.nY = 10;
  stage.vChara.push_back(hero);
  stage.vBackground.push_back(NewBackground());
  // 1000 empty variable names.
  stage.vVarName.assign(1000, "");
  return stage;
}

STAGE RandomStage(cRandom& random) {
  // Starts from NewStage, so every list that nothing below touches keeps its new-stage contents.
  STAGE stage = NewStage();
  for (std::size_t i = 0; i < kStageLayout.size(); ++i)
    stage.vField[i] = kStageLayout[i].nWidth == 8 ? static_cast<double>(random.In(-4000, 4000)) / 8
                                                   : RandomField(random, kStageLayout[i].nWidth);
  stage.strName = random.Text(20);
  stage.vRankingKind = RandomInts<std::int32_t>(random, 1, 8, 0, 1);
  for (FIELDS& area : stage.aArea) area = RandomFields(random, kAreaLayout);
  // The two palette charas are replaced and a third is added; palette blocks only get new names.
  for (CHARA& chara : stage.vPaletteChara) chara = RandomChara(random);
  stage.vPaletteChara.push_back(RandomChara(random));
  for (BLOCK& block : stage.vPaletteBlock) block.strName = random.Text(8);
  BLOCK placed = NewBlock();
  // One placed block at a random cell from 0 to 19 by 0 to 14, with one random condition.
  placed.vField[4] = 1;  // a graphic
  placed.nX = static_cast<std::int32_t>(random.In(0, 19));
  placed.nY = static_cast<std::int32_t>(random.In(0, 14));
  placed.vCondition.push_back(RandomCondition(random));
  stage.vBlock.push_back(placed);
  ITEM item = NewItem();
  item.strName = random.Text(8);
  // The placed item stays at (0, 0) with a random name; then one random chara is placed after the
  // hero, and a second background is added.
  stage.vItem.push_back(item);
  CHARA enemy = RandomChara(random);
  stage.vChara.push_back(enemy);
  BACKGROUND layer = NewBackground();
  layer.strImage = random.Text(12);
  // Index 8 is a double field, given quarters from -25 to 25.
  layer.vField[8] = static_cast<double>(random.In(-100, 100)) / 4;
  stage.vBackground.push_back(layer);
  for (std::string& name : stage.vVarName)
    if (random.OneIn(50)) name = random.Text(8);
  return stage;
}

REPLAY RandomReplay(cRandom& random) {
  REPLAY replay;
  replay.nSeed = random.Any32();
  replay.bCleared = static_cast<std::int32_t>(random.In(0, 1));
  replay.vDir = RandomInts<std::int16_t>(random, 0, 40, -32768, 32767);
  replay.vButton = RandomInts<std::int16_t>(random, 0, 40, -32768, 32767);
  replay.vChoice = RandomInts<std::int32_t>(random, 0, 5, -2, 8);
  // Every word lasts one frame or more.
  replay.vDirRun = RandomInts<std::int32_t>(random, replay.vDir.size(), replay.vDir.size(), 1, 600);
  // Because nMin and nMax are both the size, the run lists have exactly as many entries as their
  // word lists.
  replay.vButtonRun = RandomInts<std::int32_t>(random, replay.vButton.size(), replay.vButton.size(), 1, 600);
  return replay;
}

std::vector<RANKINGLIST> NewRankings() {
  // Five lists of 20 default entries; list 2 puts the lowest value first, and the others put the
  // highest first.
  std::vector<RANKINGLIST> lists(5);
  for (RANKINGLIST& list : lists) list.vEntry.assign(20, RANKINGENTRY());
  lists[2].bHighFirst = 0;  // the clear time: the smaller first
  return lists;
}

std::vector<RANKINGLIST> RandomRankings(cRandom& random) {
  // Zero to seven lists of zero to 25 entries; bHighFirst takes any int32, not only 0 or 1.
  std::vector<RANKINGLIST> lists(static_cast<std::size_t>(random.In(0, 7)));
  for (RANKINGLIST& list : lists) {
    list.bHighFirst = random.Any32();
    list.vEntry.resize(static_cast<std::size_t>(random.In(0, 25)));
    for (RANKINGENTRY& entry : list.vEntry) entry = {random.Any32(), random.Any32(), random.Text(6)};
  }
  return lists;
}

KEYCONFIGFILE NewKeyConfig() {
  KEYCONFIGFILE config;
  const std::uint16_t codes[] = {0x25, 0x27, 0x26, 0x28, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
  // Each of the twelve bindings gets source 8 and one code, in order.
  for (std::size_t i = 0; i < config.aBind.size(); ++i) config.aBind[i] = {8, codes[i], 0};
  config.nBindCount = 12;
  config.nPlayerCount = 1;
  return config;
}

KEYCONFIGFILE RandomKeyConfig(cRandom& random) {
  KEYCONFIGFILE config;
  for (KEYBINDING& bind : config.aBind)
    bind = {random.Any32(), static_cast<std::uint16_t>(random.In(0, 65535)), static_cast<std::uint16_t>(random.In(0, 65535))};
  // Counts inside the one player block of twelve bindings that the record holds.
  config.nBindCount = static_cast<std::int32_t>(random.In(0, 12));
  config.nPlayerCount = static_cast<std::int32_t>(random.In(0, 1));
  config.bEnabled = random.Any32();
  return config;
}

Bytes SaveBody(const SAVE& save, std::int32_t version) {
  // The body alone, with no version word.
  cWriter out;
  WriteSave(out, save, version);
  return out.Written();
}

Bytes SaveFile(const SAVE& save, std::int32_t version) {
  cWriter out;
  // The version word, then the body as that version holds it.
  out.I32(version);
  WriteSave(out, save, version);
  return out.Written();
}

Bytes ReplayFile(const STAGE& stage, const REPLAY& replay, const SAVE& snapshot, std::int32_t version) {
  cWriter out;
  out.I32(version);
  // The stage, then the replay, then from 173 on a save snapshot; all three use the same version.
  WriteStage(out, stage, version);
  WriteReplay(out, replay, version);
  if (version > 172) WriteSave(out, snapshot, version);
  return out.Written();
}

Bytes RankingsFile(const std::vector<RANKINGLIST>& lists) {
  cWriter out;
  // The version word is always kLayoutVersion, followed by two zero words before the list of
  // lists.
  out.I32(kLayoutVersion);
  out.I32(0);
  out.I32(0);
  out.List(lists, [](cWriter& w, const RANKINGLIST& list) {
    // Each list is one field with no strings, followed by its entries, each with two fields and
    // one string.
    w.I32(1);
    w.I32(list.bHighFirst);
    w.I32(0);
    w.List(list.vEntry, [](cWriter& e, const RANKINGENTRY& entry) {
      e.I32(2);
      e.I32(entry.bUsed);
      e.I32(entry.nValue);
      e.I32(1);
      e.Str(entry.strName);
    });
  });
  return out.Written();
}

Bytes PlainRecordFile(const std::vector<std::int32_t>& fields, const std::vector<std::string>& strings) {
  cWriter out;
  out.I32(kLayoutVersion);
  // Fields and strings each come with a count: the Registered shape with only int32 fields.
  out.Ints(fields);
  out.I32(static_cast<std::int64_t>(strings.size()));
  for (const std::string& text : strings) out.Str(text);
  return out.Written();
}

Bytes OptionFile(const std::array<std::int32_t, 8>& fields, const std::string& rankingName) {
  // Eight fields, with the ranking name as the only string.
  return PlainRecordFile(std::vector<std::int32_t>(fields.begin(), fields.end()), {rankingName});
}

Bytes KeyConfigFile(const KEYCONFIGFILE& config) {
  cWriter out;
  // Twelve bindings of eight bytes each plus three int32 words make the 108 bytes, with no count
  // or version word.
  for (const KEYBINDING& bind : config.aBind) {
    out.I32(bind.nSource);
    out.I16(bind.nCode);
    out.I16(bind.nReserved);
  }
  out.I32(config.nBindCount);
  out.I32(config.nPlayerCount);
  out.I32(config.bEnabled);
  return out.Written();
}

}  // namespace user_file_layouts
