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
struct FIELDSPEC {
  int nWidth;
  std::int32_t nFrom;
  double dDefault;
};

inline const std::vector<FIELDSPEC> kEdMoveFields = {
    {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {1, 158, 1}, {1, 0, 1}, {1, 0, 1}, {2, 0, 0}, {2, 0, 0},
    {2, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 891, 0}, {1, 892, 0}, {1, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 1},
    {1, 0, 0}, {1, 0, 1}, {1, 0, 0}, {1, 162, 0}, {1, 0, 0}, {2, 0, 10}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0},
    {1, 159, 0}, {2, 0, 0}, {2, 0, 0}, {1, 0, 0}, {2, 0, 0}, {8, 0, 1.0}, {1, 162, 0}, {1, 767, 0},
};

// Width 6: a field of three int16 values.
inline const std::vector<FIELDSPEC> kEdShotFields = {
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
inline const std::vector<FIELDSPEC> kConditionFields = {
    {1, 0, 0},   {4, 0, 0},   {4, 110, 0}, {4, 110, 0}, {1, 110, 0}, {1, 110, 0}, {1, 110, 0}, {1, 110, 0},
    {2, 110, 0}, {1, 973, 0}, {1, 110, 0}, {1, 110, 0}, {1, 110, 0}, {1, 110, 0}, {2, 110, 0}, {1, 970, 0},
    {1, 0, 0},   {1, 43, 0},  {1, 883, 0}, {1, 883, 0}, {1, 893, 0}, {1, 893, 0}, {1, 0, 0},
};

// A body as a file of the version wrote it, field n (from 1) holding values[n - 1].
inline Bytes BodyAt(const std::vector<FIELDSPEC>& spec, std::int32_t version, const std::vector<double>& values) {
  cBytes bytes;
  std::vector<RAWFIELD> fields;
  for (size_t i = 0; i < spec.size(); ++i)
    if (version >= spec[i].nFrom) fields.push_back({spec[i].nWidth, values[i]});
  bytes.I32(static_cast<std::int32_t>(fields.size()));
  for (const RAWFIELD& field : fields) {
    if (field.nWidth == 8) {
      bytes.F64(field.dValue);
    } else {
      const auto value = static_cast<std::int64_t>(field.dValue);
      for (int b = 0; b < field.nWidth; ++b) bytes.I8(static_cast<int>((value >> (8 * b)) & 0xFF));
    }
  }
  bytes.I32(0);
  return bytes.Get();
}

// The values of a body written at the current version, by field number from 1.
inline std::vector<double> ValuesOf(const std::vector<FIELDSPEC>& spec, const Bytes& body) {
  std::vector<double> values;
  size_t pos = 4;
  for (const FIELDSPEC& field : spec) {
    if (field.nWidth == 8) {
      double d;
      std::memcpy(&d, &body[pos], 8);
      values.push_back(d);
    } else {
      std::int64_t v = 0;
      std::memcpy(&v, &body[pos], static_cast<size_t>(field.nWidth));
      if (field.nWidth == 1) v = static_cast<std::int8_t>(v);
      if (field.nWidth == 2) v = static_cast<std::int16_t>(v);
      if (field.nWidth == 4) v = static_cast<std::int32_t>(v);
      values.push_back(static_cast<double>(v));
    }
    pos += static_cast<size_t>(field.nWidth);
  }
  EXPECT_EQ(pos + 4, body.size());
  return values;
}

inline std::vector<double> Defaults(const std::vector<FIELDSPEC>& spec) {
  std::vector<double> values;
  for (const FIELDSPEC& field : spec) values.push_back(field.dDefault);
  return values;
}

// Distinct stored values: field n holds n + 10.
inline std::vector<double> Distinct(const std::vector<FIELDSPEC>& spec) {
  std::vector<double> values;
  for (size_t i = 0; i < spec.size(); ++i) values.push_back(static_cast<double>(i + 11));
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

// Every test starts from a clean state of the framework's globals.
inline void ResetGlobals() {
  nVersion = kFormatVersion;
  nFileVersion = kFormatVersion;
  bStripCR = 1;
  bFatalError = 0;
  bEditorLaunch = 0;
}

}  // namespace stagedata_test
