#pragma once
// The ten databases of a project, loaded from data\database\ at start and read-only afterwards.
// Stages, charas, items and flow commands refer to their entries by index; every list always
// holds at least one entry, so index 0 exists.
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "project/DbAnime.h"
#include "project/DbAnimeSet.h"
#include "project/DbBmpCharaExc.h"
#include "project/DbEffect.h"
#include "project/DbKindEffect.h"
#include "project/DbMediaFile.h"
#include "project/DbSwordType.h"
#include "stagedata/StageDataHost.h"

constexpr int kDatabaseCount = DB_COUNT;  // eDatabase gives their file order

// The data path of a database's file ("data\database\...").
const char* DatabasePath(int database);

class cDatabase : public cRecord {
 public:
  cDatabase();
  // The container itself has no fields; only its lists are loaded.
  void DefineFields(std::int32_t version) override;
  // The default entries of the ten lists; the working copies are left alone.
  void SetDefaults();
  // Reads the ten files in order. 1 when all were read; 0 at the first that is missing, too new
  // or damaged, after reporting it (the later files are not opened).
  int Load();
  // Chara effect 0 and screen effect 0 are no effect, whatever the files say.
  void FinishLoad();

  // Reads one database file into its list. 0, with the list as it was, when the file is missing,
  // too new or damaged. A count of 0 or below keeps what the list holds.
  int LoadList(int database, const char* path);
  // Writes one list as its database file at the current version.
  int SaveList(int database, const char* path);

  int EntryCount(int database) const;
  // The durations of a sword type's frames, in tenths of a second; empty for an index outside
  // the list.
  cVector<std::int32_t> SwordFrameDurations(int swordType) const;

  // Calls visit with the list of a database (by file order) and returns its result.
  template <class F>
  decltype(auto) VisitList(int database, F&& visit) {
    switch (database) {
      case DB_ANIME_SET: return visit(m_vAnimeSet);
      case DB_ANIME: return visit(m_vAnime);
      case DB_BMP_CHARA_EXC: return visit(m_vBmpCharaExc);
      case DB_SWORD_TYPE: return visit(m_vSwordType);
      case DB_EFFECT: return visit(m_vEffect);
      case DB_CHARA_EFFECT: return visit(m_vCharaEffect);
      case DB_SCR_EFFECT: return visit(m_vScrEffect);
      case DB_PICTURE: return visit(m_vPicture);
      case DB_SOUND: return visit(m_vSound);
      case DB_BGM: return visit(m_vBgm);
      default: throw std::out_of_range("no such database");
    }
  }
  template <class F>
  decltype(auto) VisitList(int database, F&& visit) const {
    return const_cast<cDatabase*>(this)->VisitList(
        database, [&](auto& list) -> decltype(auto) { return visit(std::as_const(list)); });
  }

  cVector<cDbAnimeSet> m_vAnimeSet;
  cVector<cDbAnime> m_vAnime;
  cVector<cDbBmpCharaExc> m_vBmpCharaExc;
  cVector<cDbSwordType> m_vSwordType;
  cVector<cDbEffect> m_vEffect;
  cVector<cDbCharaEffect> m_vCharaEffect;
  cVector<cDbScrEffect> m_vScrEffect;
  cVector<cDbPicture> m_vPicture;
  cVector<cDbSound> m_vSound;
  cVector<cDbBgm> m_vBgm;
  // Working copies that the start-up set-up prepares for playing effects in reverse.
  cVector<cDbCharaEffect> m_vCharaEffectWork;
  cVector<cDbScrEffect> m_vScrEffectWork;
};

extern cDatabase dbProject;

// "%s の読み込みに失敗しました！" with the path, and the line about newer files when the file was
// refused as too new; to the report file, the debug log and an error box.
void ReportLoadFailure(const char* path);
