/*
 * Keeps one ranking list as a record of its order flag followed by its entries. A new value is
 * entered by finding its place and shifting the lower places down by one.
 */
#include "project/RankingList.h"

cRankingEntry::cRankingEntry() { DefineFields(nVersion); }

void cRankingEntry::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_bUsed);
  AddField32(&m_nValue);
  AddString(&m_strName);
}

cRankingList::cRankingList() {
  DefineFields(nVersion);
  Reset();
}

void cRankingList::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_bHighFirst);
}

void cRankingList::Read(cRecordFile& file) {
  cRecord::Read(file);
  if (!file.Failed()) ReadRecordVector(m_vEntry, file);
}

void cRankingList::Write(cRecordFile& file) {
  cRecord::Write(file);
  WriteRecordVector(m_vEntry, file);
}

void cRankingList::Reset() {
  Clear();
  m_vEntry.resize(kRankingPlaces);
}

int cRankingList::FindInsertPos(std::int32_t nValue) const {
  for (int i = 0; i < m_vEntry.Count(); ++i) {
    const cRankingEntry& entry = m_vEntry[i];
    if (!entry.m_bUsed) return i;
    // The strict comparison puts a tie below the entry already there. In a larger-first list
    // holding 500, a new 500 passes it and takes the next place.
    if (m_bHighFirst ? entry.m_nValue < nValue : nValue < entry.m_nValue) return i;
  }
  return -1;
}

void cRankingList::Insert(const char* name, std::int32_t nValue) {
  cRankingEntry entry;
  entry.m_bUsed = 1;
  entry.m_strName = name;
  entry.m_nValue = nValue;
  const int pos = FindInsertPos(nValue);
  // With no place, the entry is pushed and popped straight off again, so the list is unchanged.
  // Otherwise insert grows the list by one and pop_back drops the last place, keeping the count at
  // its size.
  if (pos < 0) {
    m_vEntry.push_back(entry);
  } else {
    m_vEntry.insert(m_vEntry.begin() + pos, entry);
  }
  m_vEntry.pop_back();
}
