#include "project/Database.h"

#include "foundation/GlobalOrder.h"
#include "foundation/Report.h"
#include "project/Paths.h"

cDatabase dbProject GLOBAL_ORDER(GLOBAL_DB_PROJECT);

namespace {

// Sword-type files before version 828 could hold at most 128 types.
constexpr std::uint32_t kManySwordTypesVersion = 828;
constexpr int kOldSwordTypeLimit = 128;

// Reads a database list: a count, then that many entry bodies. The list is resized to the count
// and its existing entries read over (the members an older file lacks keep their values);
// appended entries start as the class's default entry. A count of 0 or below keeps the list.
// A count that the bytes left cannot hold is refused before any entry is made, and entries are
// made as they are read, so a damaged file costs no more than what it holds; nothing is kept of
// a file that turns out short or damaged.
template <class T>
bool ReadDbList(cVector<T>& list, cRecordFile& file) {
  const std::int32_t count = file.ReadInt32();
  if (file.Failed()) return false;
  if (count <= 0) return true;
  if (!file.CanHold(count, LeastBodySize(T()))) return false;
  cVector<T> read;
  for (std::int32_t i = 0; i < count; ++i) {
    read.push_back(i < list.Count() ? list[i] : T());
    read.back().Read(file);
    if (file.Failed()) return false;
  }
  list = std::move(read);
  return true;
}

template <class T>
void SetDefaultList(cVector<T>& list, int count) {
  list.assign(static_cast<std::size_t>(count), T());
}

}  // namespace

const char* DatabasePath(int database) { return strPath[PATH_DATABASE_FIRST + 2 * database].c_str(); }

cDatabase::cDatabase() {
  DefineFields(kFormatVersion);
  SetDefaults();
}

void cDatabase::DefineFields(std::int32_t) { ClearFields(); }

void cDatabase::SetDefaults() {
  Clear();
  SetDefaultList(m_vAnimeSet, 1);
  m_vAnime.clear();
  m_vAnime.emplace_back("なし");
  m_vAnime.emplace_back("アクションA");
  SetDefaultList(m_vBmpCharaExc, 2);
  SetDefaultList(m_vSwordType, 1);
  SetDefaultList(m_vEffect, 2);
  SetDefaultList(m_vCharaEffect, 2);
  SetDefaultList(m_vScrEffect, 2);
  SetDefaultList(m_vPicture, 2);
  SetDefaultList(m_vSound, 2);
  SetDefaultList(m_vBgm, 2);
}

int cDatabase::Load() {
  for (int database = 0; database < kDatabaseCount; ++database) {
    const char* path = DatabasePath(database);
    if (!LoadList(database, path)) {
      ReportLoadFailure(path);
      return 0;
    }
  }
  FinishLoad();
  return 1;
}

void cDatabase::FinishLoad() {
  m_vCharaEffect[0].m_nKind = 0;
  m_vScrEffect[0].m_nKind = 0;
}

int cDatabase::LoadList(int database, const char* path) {
  RECORDFILE file = OpenRecordFileForRead(path);
  if (!file) return 0;
  const bool read = VisitList(database, [&](auto& list) { return ReadDbList(list, *file); });
  CloseRecordFile(file);
  if (!read) return 0;
  if (database == DB_SWORD_TYPE && !VersionAtLeast(nFileVersion, kManySwordTypesVersion) &&
      m_vSwordType.Count() > kOldSwordTypeLimit)
    m_vSwordType.resize(kOldSwordTypeLimit);
  return 1;
}

int cDatabase::SaveList(int database, const char* path) {
  RECORDFILE file = OpenRecordFileForWrite(path);
  if (!file) return 0;
  VisitList(database, [&](auto& list) { WriteRecordVector(list, *file); });
  return CloseRecordFile(file);
}

int cDatabase::EntryCount(int database) const {
  return VisitList(database, [](const auto& list) { return list.Count(); });
}

cVector<std::int32_t> cDatabase::SwordFrameDurations(int swordType) const {
  cVector<std::int32_t> durations;
  if (swordType < 0 || swordType >= m_vSwordType.Count()) return durations;
  for (const cDbSwordTypeEntry& frame : m_vSwordType[swordType].m_vFrame) durations.push_back(frame.m_nDuration);
  return durations;
}

void ReportLoadFailure(const char* path) {
  if (bFileTooNew)
    ReportPrintfBox("%s の読み込みに失敗しました！\n実行ファイル(.exe)より上位のバージョンのファイルは使用できません。", path);
  else
    ReportPrintfBox("%s の読み込みに失敗しました！", path);
}
