// What each place of a formation receives: a shot, a sword, or a summoned block, chara or item.
#include "flow/CmdRun.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "play/ShotFormations.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"

namespace {

// Values of the command's type byte that SpawnByKind switches on; any other type makes nothing.
enum eSpawnKind { SPAWN_SHOT = 11, SPAWN_SWORD = 12, SPAWN_BLOCK = 13, SPAWN_CHARA = 14, SPAWN_ITEM = 15 };

// A summon palette byte of 0 picks the common palette, any other value the palette of the stage in
// play; every summon looks up its record there by m_nSummon.
const cPalette& SummonPalette(const cEdShot& param) {
  return param.m_bySummonPalette == 0 ? pltCommon : stgPlay.m_pltStage;
}

// The record index of a summon inside a list of nCount records.
bool InPalette(const cEdShot& param, int nCount) { return param.m_nSummon >= 0 && param.m_nSummon < nCount; }

// A scale byte of 0 counts as 1, so an unscaled summon is one 32-dot cell: scale 3 gives 96.
int ScaleOf(std::uint8_t byScale) { return byScale ? byScale : 1; }

// The spawn record of a summon: one object per place, of the given size.
SHOTSPAWN SummonSpawn(const cChara& owner, const cEdShot& param, int nSize) {
  SHOTSPAWN spawn;
  spawn.dSpeed = 1.0;
  spawn.nW = spawn.nH = nSize;
  spawn.nDirCode = ShotDirectionCode(param.m_byDirection, owner);
  spawn.nOffsetX = param.OffsetX(0, owner.m_nFacing);
  spawn.nOffsetY = param.OffsetY(0, owner.m_nFacing);
  return spawn;
}

// The owner's screen rectangle is refreshed before RunFormation lays out the places from the spawn
// record.
void Summon(cChara& owner, cCmdRun* pRun, const cEdShot& param, int nSize) {
  SHOTSPAWN spawn = SummonSpawn(owner, param, nSize);
  owner.UpdateScreenRect();
  RunFormation(owner, pRun, param, spawn);
}

// Group mode 0 takes the summoned record's own group, 1 the owner's block group, and any other
// value the command's force byte.
int SummonGroup(const cChara& owner, const cEdShot& param, const cCharaParam& record) {
  switch (param.m_bySummonGroupMode) {
    case 0: return record.m_byGroup;
    case 1: return owner.m_nBlockGroup;
    default: return param.m_byForce;
  }
}

}  // namespace

// Shots and swords receive the whole spawn record; the three summons use only its nX and nY, with
// their record taken from the palette SummonPalette picks.
void SpawnByKind(SHOTSPAWN& spawn, cChara& owner, cCmdRun* pRun, const cEdShot& param) {
  cSceneGame& scene = *pGameScene;
  const int kind = pRun->m_pCmd->m_byType;
  switch (kind) {
    case SPAWN_SHOT:
    case SPAWN_SWORD:
      scene.AddShotToList(owner, kind, param, spawn);
      break;
    case SPAWN_BLOCK:
      scene.SummonBlock(spawn.nX, spawn.nY, param, SummonPalette(param).m_vBlock[param.m_nSummon]);
      break;
    case SPAWN_CHARA: {
      const cCharaParam& record = SummonPalette(param).m_vChara[param.m_nSummon];
      // With m_bySummonFacing set the summon faces away from the owner; either way the facing
      // comes out as 0 or 1.
      const int facing = param.m_bySummonFacing ? !owner.m_nFacing : owner.m_nFacing != 0;
      scene.SummonChara(scene.m_World.m_lstChara, spawn.nX, spawn.nY, SummonGroup(owner, param, record), facing, param,
                        record, scene.m_nCharaId, &owner);
      break;
    }
    case SPAWN_ITEM:
      scene.SummonItem(scene.m_World.m_lstItem, spawn.nX, spawn.nY, param, SummonPalette(param).m_vItem[param.m_nSummon],
                       scene.m_nItemId);
      break;
    default:
      break;
  }
}

void SummonBlockByFormation(cChara& owner, cCmdRun* pRun, const cEdShot& param) {
  // An index outside the block list summons nothing; the other two summons check their lists the
  // same way.
  if (!InPalette(param, SummonPalette(param).m_vBlock.Count())) return;
  // Within one command a toggled cell toggles once.
  if (param.m_bySummonMode == 2) pGameScene->m_vToggledCells.clear();
  Summon(owner, pRun, param, 32);
}

void SummonCharaByFormation(cChara& owner, cCmdRun* pRun, const cEdShot& param) {
  const cVector<cCharaParam>& records = SummonPalette(param).m_vChara;
  if (!InPalette(param, records.Count())) return;
  const cCharaParam& record = records[param.m_nSummon];
  // Only records whose control byte is 1 are summoned; any other record leaves the command without
  // effect.
  if (record.m_byControl != 1) return;
  Summon(owner, pRun, param, 32 * ScaleOf(record.m_byScale));
}

void SummonItemByFormation(cChara& owner, cCmdRun* pRun, const cEdShot& param) {
  const cVector<cItemParam>& records = SummonPalette(param).m_vItem;
  if (!InPalette(param, records.Count())) return;
  Summon(owner, pRun, param, 32 * ScaleOf(records[param.m_nSummon].m_byScale));
}
