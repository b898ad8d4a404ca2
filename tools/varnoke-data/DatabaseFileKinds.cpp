// The ten database files, each read and written with the program's own per-file reader.
#include <string>

#include "DataFileKind.h"
#include "project/Database.h"

namespace {

std::string FileName(const char* gamePath) {
  const std::string path = gamePath;
  return path.substr(path.find_last_of('\\') + 1);
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

class cDatabaseFileKind : public cDataFileKind {
 public:
  explicit cDatabaseFileKind(int database)
      : m_nDatabase(database),
        m_strFileName(Lower(FileName(DatabasePath(database)))),
        m_strName("database " + FileName(DatabasePath(database))) {}

  const char* Name() const override { return m_strName.c_str(); }
  bool Matches(const std::string& fileName) const override { return fileName == m_strFileName; }

  bool Load(const std::string& gamePath, std::string& message) override {
    // The player keeps its default entries for a count of 0; the tool starts empty so that such
    // a file is written back as it was.
    m_db.VisitList(m_nDatabase, [](auto& list) { list.clear(); });
    if (!m_db.LoadList(m_nDatabase, gamePath.c_str())) {
      message = StandardLoadFailure(gamePath);
      return false;
    }
    m_nFileVersion = nFileVersion;
    return true;
  }

  bool Save(const std::string& gamePath) override { return m_db.SaveList(m_nDatabase, gamePath.c_str()) == 1; }

  void PrintInfo(std::ostream& out) override {
    out << "version: " << m_nFileVersion << "\n";
    out << "entries: " << m_db.EntryCount(m_nDatabase) << "\n";
  }

 private:
  int m_nDatabase;
  std::string m_strFileName;
  std::string m_strName;
  cDatabase m_db;
  std::int32_t m_nFileVersion = 0;
};

bool RegisterDatabaseKinds() {
  for (int database = 0; database < kDatabaseCount; ++database)
    RegisterDataFileKind([database] { return std::make_unique<cDatabaseFileKind>(database); });
  return true;
}

const bool databaseFileKindsRegistered = RegisterDatabaseKinds();

}  // namespace
