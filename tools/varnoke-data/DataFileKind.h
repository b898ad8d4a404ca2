#pragma once
// One kind of data or user file that varnoke-data understands, read and written with the
// program's own record classes. Each kind registers itself from its own source file.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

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
