/*
 * Builds one trace line per frame as JSON text: the frame and loop kind, the scene's phase and
 * step, the player hero's position and state bits, object counts and a 64-bit hash of the play
 * state. With bAll it also adds every object and the effect and screen-colour state. The hash
 * takes scene counters, scroll positions, stage variables, every hero, chara, item and shot, and
 * every map cell, in a fixed order. Equal states give equal hashes. Reordering, adding or dropping
 * a hashed field changes every hash, so traces from before such a change no longer match.
 */
#include "play/PlayTrace.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "play/SceneGame.h"
#include "play/SceneMgr.h"

namespace {

class cHasher {
 public:
  static constexpr std::uint64_t kPrime = 0x100000001B3ull;

  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      // Each byte is xored into the low byte of the hash before the multiplication, and the result
      // wraps modulo 2^64.
      m_nHash ^= p[i];
      m_nHash *= kPrime;
    }
  }
  // count bytes of 0: the exclusive or leaves the hash as it is, so each is one multiplication.
  void Zeros(std::uint64_t count) {
    // Raises kPrime to count by square-and-multiply, so a run of zeros costs steps in proportion
    // to its bit length. Example: count 5 (binary 101) gives factor P times P^4, which is P^5, the
    // same as five single zero bytes.
    std::uint64_t factor = 1, power = kPrime;
    for (; count != 0; count >>= 1, power *= power)
      if (count & 1) factor *= power;
    m_nHash *= factor;
  }
  template <class T>
  void Value(const T& value) {
    // Hashes the value's bytes as they lie in memory, so for doubles 0.0 and -0.0 give different
    // hashes.
    Bytes(&value, sizeof(value));
  }
  void Rect(const DRECT& r) {
    Value(r.dLeft);
    Value(r.dTop);
    Value(r.dRight);
    Value(r.dBottom);
  }
  // The fields are hashed in this order; reordering them changes every hash.
  void Object(const cObj& obj) {
    Value(obj.m_nId);
    Value(obj.m_nLife);
    Value(obj.m_nFacing);
    Rect(obj.m_rcBody);
    Value(obj.m_dSpeedX);
    Value(obj.m_dSpeedY);
    Value(obj.m_dInertiaX);
    Value(obj.m_dInertiaY);
    Value(obj.m_bFlying);
    Value(obj.m_bActive);
    Value(obj.m_bOnScreen);
    Value(obj.m_Pattern.m_nPattern);
    Value(obj.m_Pattern.m_nStep);
    Value(obj.m_Pattern.m_nCount);
  }
  // The object part comes first, then the chara fields, then each chara variable in vector order.
  void Chara(const cChara& chara) {
    Object(chara);
    Value(chara.m_nHp);
    Value(chara.m_nSp);
    Value(chara.m_bDead);
    Value(chara.m_dImpactX);
    Value(chara.m_dImpactY);
    Value(chara.m_bAirborne);
    Value(chara.m_bJumping);
    Value(chara.m_bFallLock);
    Value(chara.m_bRiding);
    Value(chara.m_nInvincible);
    for (std::int32_t v : chara.m_vVars) Value(v);
  }
  std::uint64_t Result() const { return m_nHash; }

 private:
  // Starting value of every hash; an empty input returns it unchanged.
  std::uint64_t m_nHash = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t HashPlayState(const cSceneGame& scene) {
  cHasher h;
  const cSceneGame& s = scene;
  // Scene counters and scroll positions come first, then stage variables and the object lists in
  // list order.
  h.Value(s.Phase());
  h.Value(s.PhaseStep());
  h.Value(s.m_nFrame);
  h.Value(s.m_nSubStepTotal);
  h.Value(s.m_nTimeLeft);
  h.Value(s.m_nPlayTime);
  h.Value(s.m_nBannerCount);
  h.Value(s.m_nGoCount);
  h.Value(s.m_ScrollX.m_dPos);
  h.Value(s.m_ScrollY.m_dPos);
  for (std::int32_t v : s.m_vStageVar) h.Value(v);
  for (const cHero& hero : s.m_World.m_vHero) h.Chara(hero);
  for (const cNpc& chara : s.m_World.m_lstChara) h.Chara(chara);
  for (const cItem& item : s.m_World.m_lstItem) h.Object(item);
  for (const cShot& shot : s.m_World.m_lstShot) h.Object(shot);
  // Every cell of the map in index order; the cells of no kept chunk are empty, all their bytes 0.
  constexpr std::uint64_t kCellBytes = sizeof(cBlockCell::m_nGraphic) + sizeof(cBlockCell::m_byHitType) +
                                       sizeof(cBlockCell::m_nLatch);
  std::uint64_t next = 0;
  // Each kept chunk reports its first cell index and its cells. The gap since the end of the last
  // chunk is hashed as zero bytes, which needs chunks in ascending order without overlap.
  s.m_BlockMap.ForEachChunk([&](int first, const cBlockCell* cells, int n) {
    h.Zeros((static_cast<std::uint64_t>(first) - next) * kCellBytes);
    for (int i = 0; i < n; ++i) {
      const cBlockCell& cell = cells[i];
      // An all-zero cell goes through Zeros and gives the same result as hashing its bytes, so a
      // kept chunk of empty cells hashes like an absent one. kCellBytes must equal the bytes the
      // three Value calls hash.
      if (cell.m_nGraphic == 0 && cell.m_byHitType == 0 && cell.m_nLatch == 0) {
        h.Zeros(kCellBytes);
        continue;
      }
      h.Value(cell.m_nGraphic);
      h.Value(cell.m_byHitType);
      h.Value(cell.m_nLatch);
    }
    next = static_cast<std::uint64_t>(first) + static_cast<std::uint64_t>(n);
  });
  // Covers the cells after the last chunk. Example: 1000 cells with chunks at 0 to 255 and 512 to
  // 767 add zeros for 256 to 511 here in the lambda and for 768 to 999 here.
  h.Zeros((s.m_BlockMap.size() - next) * kCellBytes);
  return h.Result();
}

std::string FormatDouble(double d) {
  // Infinity and NaN become null so the line stays valid JSON. to_chars writes the shortest form
  // that reads back as the same double, which fits in 32 characters.
  if (!std::isfinite(d)) return "null";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof(text), d).ptr;
  return std::string(text, end);
}

// Bits: 1 dead, 2 flying, 4 standing on a cell, 8 riding, 16 airborne. A dead hero in the air
// gives 17.
int HeroStateBits(const cChara& hero) {
  return (hero.m_bDead ? 1 : 0) | (hero.m_bFlying ? 2 : 0) | (hero.m_pFootCell ? 4 : 0) | (hero.m_bRiding ? 8 : 0) |
         (hero.m_bAirborne ? 16 : 0);
}

std::string TraceAllFields(const cSceneGame& scene) {
  std::string objects;
  auto add = [&objects](const cObj& obj, const char* kind, int hp) {
    // A comma goes before every entry but the first.
    objects += objects.empty() ? "" : ",";
    objects += "{\"id\":" + std::to_string(obj.m_nId) + ",\"kind\":\"" + kind + "\",\"x\":" +
               FormatDouble(obj.m_rcBody.dLeft) + ",\"y\":" + FormatDouble(obj.m_rcBody.dTop) +
               ",\"hp\":" + std::to_string(hp) + "}";
  };
  // Items and shots have no hit points here, so they report 0.
  for (const cHero& hero : scene.m_World.m_vHero) add(hero, "hero", hero.m_nHp);
  for (const cNpc& chara : scene.m_World.m_lstChara) add(chara, "chara", chara.m_nHp);
  for (const cItem& item : scene.m_World.m_lstItem) add(item, "item", 0);
  for (const cShot& shot : scene.m_World.m_lstShot) add(shot, "shot", 0);
  const cScrEffect& effect = scene.m_ScrEffect;
  const cScreenColor& colour = scene.m_ScreenColor;
  // Starts with a comma, because TraceLine appends it after the hash field.
  return ",\"objects\":[" + objects + "],\"effects\":" + std::to_string(scene.m_lstEffect.size()) +
         ",\"pictures\":" + std::to_string(scene.m_Pictures.size()) + ",\"screffect\":{\"number\":" +
         std::to_string(effect.m_nNumber) + ",\"value\":" + FormatDouble(effect.m_dValue) +
         "},\"screencolor\":{\"running\":" + std::to_string(colour.m_bRunning) +
         ",\"level\":" + std::to_string(colour.m_nLevel) + "}";
}

std::string TraceLine(int nFrame, int nRan, const cSceneGame* pScene, int nLoop, bool bAll) {
  std::string line = "{\"frame\":" + std::to_string(nFrame) + ",\"ran\":" + std::to_string(nRan);
  if (nLoop == FRAMELOOP_PAUSE) line += ",\"loop\":\"pause\"";
  if (nLoop == FRAMELOOP_RANKING) line += ",\"loop\":\"ranking\"";
  // Without a game scene the line holds only the frame, the run count and the loop kind.
  if (!pScene) return line + ",\"phase\":null}";
  const cSceneGame& scene = *pScene;
  line += ",\"phase\":" + std::to_string(scene.Phase());
  line += ",\"step\":" + std::to_string(scene.PhaseStep());
  line += ",\"substeps\":" + std::to_string(scene.m_nSubStepTotal);
  if (const cHero* hero = scene.PlayerHero()) {
    line += ",\"hero\":{\"x\":" + FormatDouble(hero->m_rcBody.dLeft) + ",\"y\":" + FormatDouble(hero->m_rcBody.dTop) +
            ",\"vx\":" + FormatDouble(hero->m_dSpeedX) + ",\"vy\":" + FormatDouble(hero->m_dSpeedY) +
            ",\"hp\":" + std::to_string(hero->m_nHp) + ",\"state\":" + std::to_string(HeroStateBits(*hero)) + "}";
  } else {
    line += ",\"hero\":null";
  }
  line += ",\"view\":[" + FormatDouble(scene.m_ScrollX.m_dPos) + "," + FormatDouble(scene.m_ScrollY.m_dPos) + "]";
  line += ",\"charas\":" + std::to_string(scene.m_World.m_lstChara.size());
  line += ",\"shots\":" + std::to_string(scene.m_World.m_lstShot.size());
  line += ",\"items\":" + std::to_string(scene.m_World.m_lstItem.size());
  line += ",\"msgs\":" + std::to_string(scene.m_lstMsgWnd.size());
  char hash[24];
  // Sixteen zero-padded hex digits plus the terminating zero fit in the 24-byte buffer.
  std::snprintf(hash, sizeof(hash), "%016llx", static_cast<unsigned long long>(HashPlayState(scene)));
  line += ",\"hash\":\"" + std::string(hash) + "\"";
  if (bAll) line += TraceAllFields(scene);
  return line + "}";
}
