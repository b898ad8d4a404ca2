#pragma once
// Checks shared by the harnesses of record files.
#include <cstdint>
#include <vector>

#include "foundation/Record.h"
#include "fuzz/FuzzHarness.h"

// What the program writes it must read back as it was: the record is saved, loaded again and
// saved again, and the two files must be equal. save and load take a game path and give 1 on
// success.
template <class SAVE, class LOAD>
void FuzzCheckRoundTrip(SAVE save, LOAD load) {
  const std::string first = FuzzFolder() + "/RoundTrip1.dat", second = FuzzFolder() + "/RoundTrip2.dat";
  if (!save(first.c_str())) FuzzFail("a record that was read cannot be written");
  if (!load(first.c_str())) FuzzFail("a written record cannot be read back");
  if (!save(second.c_str())) FuzzFail("a record read back cannot be written");
  if (FuzzReadFile(first) != FuzzReadFile(second)) FuzzFail("a written record reads back differently");
}

// Loads the record from the input's file; a record read whole must write and read back the same.
// True when the load succeeded.
template <class RECORD>
bool FuzzLoadRecord(RECORD& record, const std::string& path) {
  if (!record.LoadFile(path.c_str())) return false;
  // Strings read from a file lose their carriage returns, but an upgrade may fill one with a
  // default text that holds them: the reader's own normalisation goes first.
  if (bStripCR) record.StripCR();
  FuzzCheckRoundTrip([&](const char* file) { return record.SaveFile(file); },
                     [&](const char* file) { return record.LoadFile(file); });
  return true;
}
