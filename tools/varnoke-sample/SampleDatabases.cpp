// The ten databases of the sample project, written under default\database\. Every entry names
// only files of the sample manifest; entry 0 of a media list, which the player does not use,
// names the list's first file so that no reference points at a missing file.
#include <cstdio>
#include <iterator>
#include <string>

#include "SampleManifest.h"
#include "SampleSheets.h"
#include "SampleStep.h"
#include "platform/TextCodec.h"
#include "project/Database.h"
#include "project/Paths.h"
#include "stagedata/ParamDescTables.h"

namespace {

constexpr int kCellsPerRow = 4;  // chara bitmaps and strips hold 4 cells of 32x32 a row
constexpr int kCell = 32;

cDbAnime Animation(const char* name, std::initializer_list<cDbAnimeFrame> frames) {
  cDbAnime anime(name);
  anime.m_vFrame.assign(frames.begin(), frames.end());
  return anime;
}

cDbAnimeFrame Frame(std::int32_t cell, std::int32_t duration, std::int32_t actionPoint = 0) {
  cDbAnimeFrame frame;
  frame.m_nCell = cell;
  frame.m_nDuration = duration;
  frame.m_nActionPoint = actionPoint;
  return frame;
}

// The four actions the charas pick from: standing, walking, hovering and flying, each frame's
// cell counted from the given cells.
cDbAnimeSet AnimeSet(const char* name, std::int32_t stand, std::int32_t walk, std::int32_t hover) {
  cDbAnimeSet set;
  set.m_strName = name;
  set.m_vAction[0].m_vFrame = {Frame(stand, 5), Frame(stand + 1, 5)};
  set.m_vAction[1].m_vFrame = {Frame(walk, 1), Frame(walk + 1, 1), Frame(walk + 2, 1), Frame(walk + 3, 1)};
  set.m_vAction[2].m_vFrame = {Frame(hover, 3)};
  set.m_vAction[3].m_vFrame = {Frame(hover, 1), Frame(hover + 1, 1)};
  return set;
}

// The chara sheets' rows: a flying chara takes its frames from the flying ones.
cDbAnimeSet CharaSheetSet(const char* name) {
  cDbAnimeSet set = AnimeSet(name, sample::FRAME_STAND, sample::FRAME_WALK, 0);
  set.m_nInvincibleOffset = 0;
  set.m_nSecondOffset = 0;
  set.m_nFlyingOffset = sample::FRAME_FLY;
  return set;
}

// The chara bitmaps have four rows: normal, invincible, second state and flying.
cDbAnimeSet BitmapSet(const char* name) {
  cDbAnimeSet set = AnimeSet(name, 0, 0, 2);
  set.m_nInvincibleOffset = kCellsPerRow;
  set.m_nSecondOffset = 2 * kCellsPerRow;
  set.m_nFlyingOffset = 3 * kCellsPerRow;
  return set;
}

template <class T>
T MediaEntry(const char* name, const char* file) {
  T entry;
  entry.m_strName = name;
  entry.m_strFile = file;
  return entry;
}

// Entry 0 "なし" and one entry per file, named after it.
template <class T, std::size_t N>
cVector<T> MediaList(const char* const (&files)[N]) {
  cVector<T> list;
  list.push_back(MediaEntry<T>("なし", files[0]));
  for (const char* file : files) {
    std::string name = file;
    name = name.substr(name.find_last_of('\\') + 1);
    list.push_back(MediaEntry<T>(name.substr(0, name.find('.')).c_str(), file));
  }
  return list;
}

cDbSwordType SwordType(const char* name, std::int32_t placement, std::initializer_list<std::int32_t> durations) {
  cDbSwordType sword;
  sword.m_strName = name;
  // The first image is drawn for facing 0 (the editor's "right"), which faces left in play, as a
  // chara sheet is drawn facing left: the strip whose hilt is on the right, on the owner's side.
  sword.m_strFileRight = sample::kSwordStrips[1];
  sword.m_strFileLeft = sample::kSwordStrips[0];
  sword.m_vFrame.clear();
  int cell = 0;
  for (std::int32_t duration : durations) {
    cDbSwordTypeEntry frame;
    frame.m_nPlacement = placement;
    frame.m_nSrcX = kCell * cell++;
    frame.m_nWidth = kCell;
    frame.m_nHeight = kCell;
    frame.m_nDuration = duration;
    sword.m_vFrame.push_back(frame);
  }
  return sword;
}

cDbEffect Effect(const char* name, const char* file, std::int32_t scalable) {
  cDbEffect effect;
  effect.m_strName = name;
  effect.m_strFile = file;
  effect.m_bScalable = scalable;
  effect.m_vFrame.clear();
  for (int cell = 0; cell < kCellsPerRow; ++cell) effect.m_vFrame.emplace_back(cell, 1);
  return effect;
}

// An effect of a kind with the kind's default parameters.
template <class T>
T KindEffect(const char* name, std::int32_t kind, const PARAMDESC* descriptors) {
  T effect;
  effect.m_strName = name;
  effect.m_nKind = kind;
  for (int i = 0; i < kEffectParams; ++i) effect.m_anParam[i] = descriptors[kind * kParamsPerEffect + i].nDefault;
  return effect;
}

void Fill(cDatabase& db) {
  // Entries in the order of eAnimeSet.
  db.m_vAnimeSet = {CharaSheetSet("主人公"), BitmapSet("ボス"), CharaSheetSet("敵")};
  // Cells of the chara sheets: a crouch before a jump, and a strike.
  db.m_vAnime = {Animation("なし", {Frame(0, 1)}),
                 Animation("アクションA", {Frame(sample::FRAME_CROUCH, 2), Frame(sample::FRAME_CROUCH, 2, 1),
                                           Frame(sample::FRAME_JUMP, 2)}),
                 Animation("攻撃", {Frame(sample::FRAME_ATTACK, 1), Frame(sample::FRAME_ATTACK + 1, 1, 1),
                                    Frame(sample::FRAME_ATTACK, 3)}),
                 Animation("回転", {Frame(0, 1), Frame(1, 1), Frame(2, 1), Frame(3, 1)})};
  db.m_vBmpCharaExc = MediaList<cDbBmpCharaExc>(sample::kCharaSheets);
  db.m_vSwordType = {SwordType("剣", 0, {1, 1, 1, 1}), SwordType("大剣", 2, {1, 1, 2, 2}), SwordType("二段斬り", 0, {2, 3})};
  db.m_vEffect = {Effect("なし", sample::kEffectStrips[0], 0), Effect("火花", sample::kEffectStrips[0], 0),
                  Effect("煙", sample::kEffectStrips[1], 1)};
  db.m_vCharaEffect = {KindEffect<cDbCharaEffect>("なし", 0, tblCharaEffectParam),
                       KindEffect<cDbCharaEffect>("点滅", 6, tblCharaEffectParam),
                       KindEffect<cDbCharaEffect>("破裂", 1, tblCharaEffectParam),
                       KindEffect<cDbCharaEffect>("波", 4, tblCharaEffectParam)};
  db.m_vScrEffect = {KindEffect<cDbScrEffect>("なし", 0, tblScrEffectParam),
                     KindEffect<cDbScrEffect>("振動", 2, tblScrEffectParam),
                     KindEffect<cDbScrEffect>("点滅", 8, tblScrEffectParam),
                     KindEffect<cDbScrEffect>("モザイク", 13, tblScrEffectParam)};
  db.m_vPicture = MediaList<cDbPicture>(sample::kPictures);
  db.m_vSound = MediaList<cDbSound>(sample::kSounds);
  db.m_vBgm = MediaList<cDbBgm>(sample::kMusic);
  db.m_vBgm.back().m_nVolume = 80;
}

bool WriteDatabases(const SAMPLECONTEXT& context) {
  cDatabase db;
  Fill(db);
  const std::string root = Utf8ToSjis(context.root.string());
  for (int database = 0; database < kDatabaseCount; ++database) {
    const std::string path = root + "\\" + strPath[PATH_DATABASE_FIRST + 2 * database + 1];
    if (!db.SaveList(database, path.c_str())) {
      std::fprintf(stderr, "varnoke-sample: cannot write %s\n", SjisToUtf8(path).c_str());
      return false;
    }
  }
  return true;
}

const bool sampleDatabasesRegistered = RegisterSampleStep({30, "databases", WriteDatabases});

}  // namespace
