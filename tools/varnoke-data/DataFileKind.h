#pragma once
// One kind of data or user file that varnoke-data understands, read and written with the
// program's own record classes. Each kind registers itself from its own source file.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "foundation/Record.h"

class cDataFileKind {
 public:
  virtual ~cDataFileKind() = default;
  virtual const char* Name() const = 0;
  // fileName: the file's name without its folder, in lower case.
  virtual bool Matches(const std::string& fileName) const = 0;
  // Loads the file named by the Shift-JIS game path; false with the program's own message.
  virtual bool Load(const std::string& gamePath, std::string& message) = 0;
  // Writes what was loaded at the current version; false when it cannot be written.
  virtual bool Save(const std::string& gamePath) = 0;
  // The format version and counts of what was loaded, one "name: value" per line.
  virtual void PrintInfo(std::ostream& out) = 0;
};

using DATAFILEKINDFACTORY = std::function<std::unique_ptr<cDataFileKind>()>;

bool RegisterDataFileKind(DATAFILEKINDFACTORY factory);
// The kind for a file name, or null.
std::unique_ptr<cDataFileKind> FindDataFileKind(const std::string& fileName);

// "%s の読み込みに失敗しました！" with the too-new line when the file was refused as newer.
std::string StandardLoadFailure(const std::string& gamePath);

// A kind whose file is one record, read with LoadFile and written with SaveFile; the kind names
// the file and prints the record's fields after the version.
template <class RECORD>
class cRecordFileKind : public cDataFileKind {
 public:
  bool Load(const std::string& gamePath, std::string& message) override {
    if (!m_record.LoadFile(gamePath.c_str())) {
      message = StandardLoadFailure(gamePath);
      return false;
    }
    m_nVersion = nFileVersion;
    return true;
  }

  bool Save(const std::string& gamePath) override { return m_record.SaveFile(gamePath.c_str()) == 1; }

  void PrintInfo(std::ostream& out) override {
    out << "version: " << m_nVersion << "\n";
    PrintFields(out);
  }

 protected:
  virtual void PrintFields(std::ostream& out) = 0;

  RECORD m_record;

 private:
  std::int32_t m_nVersion = 0;
};
