#pragma once
// Database files built byte by byte, as a writer of a given format version laid them out, and
// read back through the program's own per-file reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/FatalError.h"
#include "foundation/Record.h"
#include "project/Database.h"
#include "support/TestSupport.h"

namespace db_fixture {

using testing_support::Bytes;

// One record body, or any run of bytes of a file.
class cBody {
 public:
  cBody& I32(std::int32_t value) { return Raw(&value, 4); }
  cBody& I16(std::int16_t value) { return Raw(&value, 2); }
  cBody& I8(std::uint8_t value) { return Raw(&value, 1); }
  // A string as records store it: length with the NUL, then the text and the NUL when not empty.
  cBody& Str(std::string_view text) {
    I32(static_cast<std::int32_t>(text.size() + 1));
    if (!text.empty()) {
      m_bytes.insert(m_bytes.end(), text.begin(), text.end());
      m_bytes.push_back(0);
    }
    return *this;
  }
  cBody& Add(const cBody& part) {
    m_bytes.insert(m_bytes.end(), part.m_bytes.begin(), part.m_bytes.end());
    return *this;
  }
  const Bytes& Data() const { return m_bytes; }

 private:
  cBody& Raw(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + size);
    return *this;
  }
  Bytes m_bytes;
};

// A database file: version word, entry count, the entry bodies.
inline Bytes DbFile(std::int32_t version, std::int32_t count, std::initializer_list<cBody> entries) {
  cBody file;
  file.I32(version).I32(count);
  for (const cBody& entry : entries) file.Add(entry);
  return file.Data();
}

inline Bytes DbFile(std::int32_t version, std::initializer_list<cBody> entries) {
  return DbFile(version, static_cast<std::int32_t>(entries.size()), entries);
}

// Runs each test with the framework's globals as start-up sets them.
class cDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nVersion = kFormatVersion;
    bStripCR = 1;
    bFatalError = 0;
  }

  // Reads bytes as the file of one database into a freshly built (default) database.
  bool Load(int database, const Bytes& bytes) {
    testing_support::WriteBytes(m_dir / "db.dat", bytes);
    return m_db.LoadList(database, m_dir.Game("db.dat").c_str()) == 1;
  }

  // The bytes of one entry as its Write gives them.
  static Bytes Body(cRecord& record) {
    cRecordFile file = cRecordFile::Writer();
    record.Write(file);
    return file.Bytes();
  }

  testing_support::cTempDir m_dir;
  cDatabase m_db;
};

}  // namespace db_fixture
