#pragma once
// Shared by the stage data tests: a host with chosen database sizes, byte builders for bodies
// as older versions wrote them, and serialisation helpers.
#include <array>
#include <cstring>
#include <vector>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "foundation/Record.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"
#include "stagedata/StageDataHost.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace stagedata_test {

using testing_support::Bytes;

class cTestHost : public cStageDataHost {
 public:
  cTestHost() { m_anCount.fill(3); }
  int DatabaseCount(eDatabase database) const override { return m_anCount[database]; }
  cVector<std::int32_t> SwordFrameDurations(int swordType) const override {
    return swordType < m_vSwordFrames.Count() ? m_vSwordFrames[swordType] : cVector<std::int32_t>{1};
  }
  bool KeepTestPlayFlows() const override { return m_bKeep; }

  std::array<int, DB_COUNT> m_anCount;
  cVector<cVector<std::int32_t>> m_vSwordFrames;
  bool m_bKeep = false;
};

// Installs a host for the lifetime of the object.
class cScopedHost {
 public:
  explicit cScopedHost(const cStageDataHost& host) { SetStageDataHost(&host); }
  ~cScopedHost() { SetStageDataHost(nullptr); }
  cScopedHost(const cScopedHost&) = delete;
  cScopedHost& operator=(const cScopedHost&) = delete;
};

// One raw field of a hand-built body: its width in bytes and its value.
struct RAWFIELD {
  int nWidth;
  double dValue;
};

// Little-endian bytes, appended piece by piece.
class cBytes {
 public:
  cBytes& I8(int value) { return Raw(&value, 1); }
  cBytes& I16(int value) { return Raw(&value, 2); }
  cBytes& I32(std::int32_t value) { return Raw(&value, 4); }
  cBytes& F64(double value) { return Raw(&value, 8); }
  // A string as records store it.
  cBytes& Str(const std::string& text) {
    I32(static_cast<std::int32_t>(text.size() + 1));
    if (!text.empty()) m_bytes.insert(m_bytes.end(), text.c_str(), text.c_str() + text.size() + 1);
    return *this;
  }
  // A registered part: the field count, the fields, the string count and the strings.
  cBytes& Fields(std::initializer_list<RAWFIELD> fields, std::initializer_list<std::string> strings = {}) {
    I32(static_cast<std::int32_t>(fields.size()));
    for (const RAWFIELD& field : fields) {
      if (field.nWidth == 8) F64(field.dValue);
      else I32Bytes(static_cast<std::int64_t>(field.dValue), field.nWidth);
    }
    I32(static_cast<std::int32_t>(strings.size()));
    for (const std::string& text : strings) Str(text);
    return *this;
  }
  cBytes& Append(const Bytes& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  const Bytes& Get() const { return m_bytes; }

 private:
  cBytes& Raw(const void* value, int width) {
    const auto* p = static_cast<const std::uint8_t*>(value);
    m_bytes.insert(m_bytes.end(), p, p + width);
    return *this;
  }
  void I32Bytes(std::int64_t value, int width) { Raw(&value, width); }
  Bytes m_bytes;
};

// The body a record writes at the current version.
template <class T>
Bytes BodyOf(T& record) {
  cRecordFile file = cRecordFile::Writer();
  record.Write(file);
  return file.Bytes();
}

// Reads a body as a file of the given version wrote it; false when the read failed.
template <class T>
bool ReadBody(T& record, const Bytes& bytes, std::int32_t version = kFormatVersion) {
  nFileVersion = version;
  cRecordFile file = cRecordFile::Reader(bytes);
  record.Read(file);
  return !file.Failed();
}

// The fields of a block as the format stores them: width, first version, value of a new block.
struct FIELDLAYOUT {
  int nWidth;
  std::int32_t nFrom;
  double dDefault;
  int nGroup = -1;  // parameter records: the inheritance group, -1 none
};

inline const std::vector<FIELDLAYOUT> kEdMoveFields = {
    {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {1, 158, 1}, {1, 0, 1}, {1, 0, 1}, {2, 0, 0}, {2, 0, 0},
    {2, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 891, 0}, {1, 892, 0}, {1, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 1},
    {1, 0, 0}, {1, 0, 1}, {1, 0, 0}, {1, 162, 0}, {1, 0, 0}, {2, 0, 10}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0},
    {1, 159, 0}, {2, 0, 0}, {2, 0, 0}, {1, 0, 0}, {2, 0, 0}, {8, 0, 1.0}, {1, 162, 0}, {1, 767, 0},
};

// Width 6: a field of three int16 values.
inline const std::vector<FIELDLAYOUT> kEdShotFields = {
    {1, 0, 0},   {1, 0, 0},   {6, 0, 0},   {1, 671, 0}, {1, 0, 0},   {1, 0, 0},   {1, 767, 0}, {2, 0, 0},
    {2, 0, 0},   {1, 158, 1}, {2, 0, 0},   {1, 0, 0},   {1, 0, 0},   {2, 0, 0},   {2, 0, 0},   {2, 0, 0},
    {2, 0, 0},   {1, 0, 1},   {1, 0, 0},   {2, 0, 0},   {1, 0, 0},   {1, 0, 0},   {1, 0, 1},   {1, 0, 0},
    {1, 0, 0},   {1, 0, 1},   {1, 0, 0},   {1, 0, 0},   {6, 0, 0},   {1, 767, 0}, {1, 211, 0}, {2, 0, 0},
    {2, 0, 0},   {1, 213, 0}, {2, 213, 0}, {2, 213, 0}, {2, 0, 0},   {1, 0, 0},   {2, 0, 0},   {1, 0, 0},
    {1, 0, 0},   {2, 0, 0},   {2, 0, 0},   {1, 0, 0},   {1, 0, 0},   {1, 636, 0}, {1, 0, 0},   {1, 0, 0},
    {4, 0, 0},   {2, 0, 0},   {1, 0, 0},   {2, 0, 0},   {1, 0, 0},   {2, 0, 0},   {1, 0, 0},   {1, 0, 0},
    {1, 197, 0}, {1, 0, 0},   {2, 0, 0},   {1, 0, 0},   {1, 0, 0},   {1, 0, 0},   {1, 762, 0}, {1, 762, 0},
};

// cCondition; before 110 fields 3 to 16 are replaced by two discarded int16 words.
inline const std::vector<FIELDLAYOUT> kConditionFields = {
    {1, 0, 0},   {4, 0, 0},   {4, 110, 0}, {4, 110, 0}, {1, 110, 0}, {1, 110, 0}, {1, 110, 0}, {1, 110, 0},
    {2, 110, 0}, {1, 973, 0}, {1, 110, 0}, {1, 110, 0}, {1, 110, 0}, {1, 110, 0}, {2, 110, 0}, {1, 970, 0},
    {1, 0, 0},   {1, 43, 0},  {1, 883, 0}, {1, 883, 0}, {1, 893, 0}, {1, 893, 0}, {1, 0, 0},
};

inline const std::vector<FIELDLAYOUT> kBlockFields = {
    {1, 0, 0, -1}, {2, 0, 0, -1}, {1, 0, 0, 1},   {1, 0, 0, 1}, {2, 0, 0, 2}, {1, 0, 0, 2},
    {2, 0, 0, 2},  {1, 0, 0, 3},  {1, 0, 0, 4},   {1, 0, 0, 5}, {2, 0, 0, 5}, {1, 0, 1, 6},
    {1, 0, 255, 7}, {1, 0, 0, 8}, {4, 0, 0, 8},   {1, 0, 0, 9}, {2, 0, 0, 9}, {1, 0, 0, 10},
};

inline const std::vector<FIELDLAYOUT> kCharaFields = {
    {1, 0, 0, -1},   {2, 0, 0, -1},   {1, 0, 0, 4},    {1, 0, 0, 4},   {1, 0, 0, 5},   {1, 0, 0, 6},
    {2, 0, 0, 7},    {2, 0, 0, 7},    {2, 0, 0, 8},    {2, 0, 0, 8},   {1, 0, 0, 7},   {1, 0, 0, 8},
    {2, 0, 0, 9},    {1, 0, 1, 9},    {2, 0, 0, 9},    {2, 0, 0, 10},  {1, 0, 3, 11},  {1, 0, 0, 12},
    {2, 0, 0, 13},   {1, 196, 0, 13}, {1, 196, 1, 13}, {2, 0, 0, 14},  {1, 196, 0, 14}, {1, 196, 0, 15},
    {2, 0, 0, 15},   {1, 0, 1, 1},    {1, 0, 0, 1},    {1, 0, 1, 2},   {1, 0, 0, 3},   {1, 0, 0, 17},
    {1, 0, 1, 16},   {1, 0, 0, 18},   {1, 285, 0, 18}, {1, 0, 0, 19},  {1, 0, 1, 20},  {1, 210, 0, 21},
    {1, 0, 0, 22},   {1, 0, 0, 22},   {4, 0, 10, 23},  {4, 0, 0, 24},  {2, 0, 10, 31}, {1, 201, 0, 25},
    {4, 0, 0, 26},   {1, 0, 0, 27},   {2, 0, 0, 28},   {4, 168, 0, 29}, {1, 0, 0, 30},  {4, 0, 0, 34},
    {1, 0, 1, 35},   {1, 0, 0, 33},   {2, 0, 0, 33},   {1, 0, 0, 32},  {1, 0, 0, 32},
};

// The pick-up display (group 10) is registered before the pick-up mode (group 9).
inline const std::vector<FIELDLAYOUT> kItemFields = {
    {1, 0, 0, -1}, {2, 0, 0, -1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 2},  {2, 0, 0, 3},
    {2, 0, 0, 4},  {1, 0, 2, 4},  {2, 0, 0, 4}, {1, 0, 6, 5}, {1, 0, 0, 6},  {1, 0, 0, 7},
    {2, 0, 0, 7},  {1, 0, 1, 10}, {1, 0, 0, 9}, {1, 0, 1, 8}, {2, 0, 0, 11},
};

// The registered settings of a stage; the derived fields (88-94) are 0 in a new stage.
inline const std::vector<FIELDLAYOUT> kStageFields = [] {
  std::vector<FIELDLAYOUT> layout(99, FIELDLAYOUT{4, 0, 0});
  const auto set = [&layout](int field, int width, std::int32_t from, double value) {
    layout[static_cast<size_t>(field - 1)] = FIELDLAYOUT{width, from, value};
  };
  set(13, 4, 0, 60);
  set(15, 4, 0, 200);
  set(16, 4, 0, 20);
  set(21, 8, 0, 0.4);
  set(22, 4, 0, 10);
  set(25, 4, 166, 0);
  set(26, 4, 199, 0);
  set(27, 4, 0, 1);
  set(30, 4, 183, 1);
  set(31, 4, 184, 0);
  set(32, 4, 968, 0);
  set(34, 4, 225, 1);
  set(35, 4, 0, 1);
  set(36, 4, 0, 1);
  const double boxes[] = {16, 24, 16, 16, 16, 24, 16, 16, 12, 8, 16, 16};  // fields 37-48
  for (int i = 0; i < 12; ++i) set(37 + i, 4, i < 4 ? 200 : (i == 6 || i == 7) ? 155 : 0, boxes[i]);
  set(49, 4, 200, 1);
  set(50, 4, 200, 0);
  set(51, 4, 155, 1);
  set(52, 4, 155, 0);
  set(53, 4, 200, 0);
  set(57, 4, 200, 0);
  const double charaBoxes[] = {16, 24, 16, 16, 12, 24, 12, 16, 30, 30};  // fields 61-70
  for (int i = 0; i < 10; ++i) set(61 + i, 4, i < 4 ? 200 : (i == 6 || i == 7) ? 155 : 0, charaBoxes[i]);
  set(71, 4, 200, 1);
  set(72, 4, 200, 0);
  set(73, 4, 155, 1);
  set(74, 4, 155, 0);
  set(75, 4, 0, 28);
  set(76, 4, 0, 28);
  for (int field = 77; field <= 84; ++field) set(field, 4, 0, 16);
  set(85, 4, 0, 1);
  for (int field = 89; field <= 93; ++field) set(field, 8, 0, 0);
  set(95, 4, 0, 1);
  set(96, 4, 0, 30);
  set(98, 4, 0, 30);
  return layout;
}();

// A body as a file of the version wrote it, field n (from 1) holding values[n - 1].
inline Bytes BodyAt(const std::vector<FIELDLAYOUT>& layout, std::int32_t version, const std::vector<double>& values,
                    const std::vector<std::string>& strings = {}) {
  cBytes bytes;
  std::vector<RAWFIELD> fields;
  for (size_t i = 0; i < layout.size(); ++i)
    if (version >= layout[i].nFrom) fields.push_back({layout[i].nWidth, values[i]});
  bytes.I32(static_cast<std::int32_t>(fields.size()));
  for (const RAWFIELD& field : fields) {
    if (field.nWidth == 8) {
      bytes.F64(field.dValue);
    } else {
      const auto value = static_cast<std::int64_t>(field.dValue);
      for (int b = 0; b < field.nWidth; ++b) bytes.I8(static_cast<int>((value >> (8 * b)) & 0xFF));
    }
  }
  bytes.I32(static_cast<std::int32_t>(strings.size()));
  for (const std::string& text : strings) bytes.Str(text);
  return bytes.Get();
}

// The values of the registered fields of a body written at the current version (bytes
// unsigned, wider fields signed), by field
// number from 1; pos ends after them.
inline std::vector<double> RegisteredValues(const std::vector<FIELDLAYOUT>& layout, const Bytes& body, size_t& pos) {
  std::vector<double> values;
  pos = 4;
  for (const FIELDLAYOUT& field : layout) {
    if (field.nWidth == 8) {
      double d;
      std::memcpy(&d, &body[pos], 8);
      values.push_back(d);
    } else {
      std::int64_t v = 0;
      std::memcpy(&v, &body[pos], static_cast<size_t>(field.nWidth));
      if (field.nWidth == 1) v = static_cast<std::uint8_t>(v);
      if (field.nWidth == 2) v = static_cast<std::int16_t>(v);
      if (field.nWidth == 4) v = static_cast<std::int32_t>(v);
      values.push_back(static_cast<double>(v));
    }
    pos += static_cast<size_t>(field.nWidth);
  }
  return values;
}

// The same for a body that holds nothing but its fields.
inline std::vector<double> ValuesOf(const std::vector<FIELDLAYOUT>& layout, const Bytes& body) {
  size_t pos;
  std::vector<double> values = RegisteredValues(layout, body, pos);
  EXPECT_EQ(pos + 4, body.size());
  return values;
}

inline std::vector<double> Defaults(const std::vector<FIELDLAYOUT>& layout) {
  std::vector<double> values;
  for (const FIELDLAYOUT& field : layout) values.push_back(field.dDefault);
  return values;
}

// Distinct stored values: field n holds n + 10.
inline std::vector<double> Distinct(const std::vector<FIELDLAYOUT>& layout) {
  std::vector<double> values;
  for (size_t i = 0; i < layout.size(); ++i) values.push_back(static_cast<double>(i + 11));
  return values;
}

// A command body as a file of the version wrote it: no text, the blocks given (empty: none),
// no nested flows, the parameters given.
inline Bytes CommandAt(std::int32_t version, int set, int type, const std::vector<std::int32_t>& params,
                const Bytes& move = {}, const Bytes& shot = {}, const Bytes& conds = {}) {
  cBytes bytes;
  bytes.Fields({{1, double(set)}, {1, double(type)}, {2, 0}, {2, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 0}}, {""});
  for (const Bytes* block : {&move, &shot}) {
    bytes.I32(block->empty() ? 0 : 1);
    bytes.Append(*block);
  }
  if (version >= 764) bytes.I32(conds.empty() ? 0 : 1).Append(conds);
  bytes.I32(0).I32(static_cast<std::int32_t>(params.size()));
  for (std::int32_t p : params) bytes.I32(p);
  return bytes.Get();
}

// What follows the registered part of a record: x, y, (the held item,) the inherit flags, no
// conditions and, for charas and items, no flows or commands.
inline Bytes Tail(bool chara, bool list, const std::vector<std::uint8_t>& flags) {
  cBytes bytes;
  bytes.I16(3).I16(4);
  if (chara) bytes.I32(6);
  bytes.I32(static_cast<std::int32_t>(flags.size()));
  for (std::uint8_t flag : flags) bytes.I8(flag);
  bytes.I32(0);
  if (list) bytes.I32(0);
  return bytes.Get();
}

inline Bytes CharaAt(std::int32_t version, const std::vector<double>& values,
                     const std::vector<std::uint8_t>& flags = {}) {
  return cBytes().Append(BodyAt(kCharaFields, version, values, {"name"})).Append(Tail(true, true, flags)).Get();
}

// Every test starts from a clean state of the framework's globals.
inline void ResetGlobals() {
  nVersion = kFormatVersion;
  nFileVersion = kFormatVersion;
  bStripCR = 1;
  bFatalError = 0;
  bEditorLaunch = 0;
}

// A command of the set and type as the reader gives it: its parameters and blocks.
inline cFlowCommand ReadCommand(int type, int set = CMDSET_CHARA) {
  cFlowCommand command;
  command.m_byCmdSet = static_cast<std::uint8_t>(set);
  command.m_byType = static_cast<std::int8_t>(type);
  command.Validate();
  return command;
}

// A condition of a kind that compares the variable of that number.
inline cCondition VariableCondition(int kind, int number) {
  cCondition cond;
  cond.m_byKind = static_cast<std::uint8_t>(kind);
  cond.m_nVarNumber = static_cast<std::int16_t>(number);
  return cond;
}

// A flow that runs on every frame, with its conditions and commands.
inline cFlow EveryFrameFlow(std::initializer_list<cFlowCommand> commands,
                            std::initializer_list<cCondition> conditions = {}) {
  cFlow flow;
  flow.m_byTrigger = TRIGGER_ALWAYS;
  flow.m_vCommand.assign(commands);
  flow.m_vCondition.assign(conditions);
  return flow;
}

// A chara flow that runs type 7 of the item set, its status operation ("ステータスの操作"): the
// chara table's type 7 is the avoiding movement, which moves by a block the command lacks.
inline cFlow ItemStatusOperationFlow() {
  return EveryFrameFlow({ReadCommand(CMD_STATUS - kItemCmdOffset, CMDSET_ITEM)});
}

// Tests of records that read and write files: databases large enough for every reference, the
// common palette and the stage being played as constructed, and a temporary folder.
class cStageDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    m_host.m_anCount.fill(1000);
    pltCommon = cPalette();
    stgPlay.Reset();
  }
  // Saves the record into the temporary folder and gives its game path.
  template <class T>
  std::string Save(T& record, const char* name) {
    const std::string path = m_dir.Game(name);
    EXPECT_EQ(record.SaveFile(path.c_str()), 1);
    return path;
  }
  cTestHost m_host;
  cScopedHost m_scoped{m_host};
  testing_support::cTempDir m_dir;
};

}  // namespace stagedata_test
