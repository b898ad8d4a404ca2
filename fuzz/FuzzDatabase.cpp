/*
 * Fuzzes one database list: writes the input to a file and loads it over the defaults. A refused
 * load must leave the serialised list unchanged. An accepted load must survive a save and a
 * reload.
 */
#include "fuzz/FuzzDatabase.h"

#include "fuzz/FuzzRecords.h"
#include "project/Database.h"

namespace {

std::vector<std::uint8_t> ListBytes(eDatabase database) {
  cRecordFile file = cRecordFile::Writer();
  // The writer has no target and is never committed, so the bytes only serve for comparison.
  dbProject.VisitList(database, [&](auto& list) { WriteRecordVector(list, file); });
  return file.Bytes();
}

}  // namespace

int FuzzDatabase(eDatabase database, const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("Database.dat", data, size);
  dbProject.SetDefaults();
  const std::vector<std::uint8_t> before = ListBytes(database);
  if (dbProject.LoadList(database, path.c_str())) {
    FuzzCheckRoundTrip([&](const char* file) { return dbProject.SaveList(database, file); },
                       [&](const char* file) { return dbProject.LoadList(database, file); });
  } else if (ListBytes(database) != before) {
    FuzzFail("a refused database file changed the list");
  }
  FuzzCheckFatalError();
  return 0;
}
