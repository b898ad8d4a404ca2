// The common palette, "default\CommonPalette.cplt4".
#include "SampleCommonPalette.h"

#include <cstdio>

#include "ReferenceCheck.h"
#include "SamplePalette.h"
#include "SampleStageKit.h"
#include "platform/TextCodec.h"
#include "stagedata/CmdTable.h"

namespace sample {

namespace {

cBlockParam Block(eBlockCast what, int hitType) {
  cBlockParam block;
  Cast(block, what);
  block.m_byHitType = static_cast<std::uint8_t>(hitType);
  return block;
}

// A ball of energy straight ahead, ten blocks far, with the strike anime and the shot sound.
cFlowCommand HeroShot() {
  cFlowCommand shot = CharaCommand(CMD_SHOT);
  cEdShot& block = *shot.m_pEdShot;
  block.m_byCount = 1;
  block.m_byDirection = 0;  // "前"
  block.m_nGraphic = ShotGraphic(SHOT_ENERGY, HUE_SKY);
  block.m_nSpeed = 80;
  block.m_byRangeOn = 1;
  block.m_nRange = 20;
  block.m_nPower = 1;
  block.m_nEffect = 1;  // "火花"
  shot.m_nSound = 2;
  shot.m_nAnime = 2;    // "攻撃"
  return shot;
}

cCharaParam Hero() {
  cCharaParam hero;
  Cast(hero, CAST_HERO);
  hero.m_byControl = CONTROL_PLAYER;
  hero.m_byGroup = 0;
  hero.m_nAnimeSet = ANIMESET_HERO;
  // Every stage places the hero at its left end: it starts facing right (any facing but 0),
  // towards the enemies, so that its first shot flies at them.
  hero.m_byFacing = 1;
  hero.m_byFixedFacing = 0;
  hero.m_nMaxHP = 3;
  hero.m_nDefeatEffect = 1;
  cFlowCommand jump = CharaCommand(CMD_JUMP, {1, 0, 6, 0, 0});
  jump.m_nSound = 1;
  // One shot a press of the shot button, at most three a second.
  hero.m_vFlow = {KeyFlow(kKeyLeft, {MoveCommand(kDirLeft, 25, 1)}),
                  KeyFlow(kKeyRight, {MoveCommand(kDirRight, 25, 1)}), KeyFlow(kKeyButton1, {jump}),
                  KeySequenceFlow({{kHeroShotButton}}, {HeroShot(), WaitCommand(3)})};
  static_assert(kHeroShotFlow == 3);
  return hero;
}

cCharaParam Walker() {
  cCharaParam walker;
  Cast(walker, CAST_SLIME);
  walker.m_nAnimeSet = ANIMESET_ENEMY;
  walker.m_nMaxHP = 2;
  walker.m_nBodyPower = 1;
  walker.m_nScore = 100;
  walker.m_nDefeatEffect = 1;
  walker.m_nEffect = 1;
  cFlowCommand patrol = CharaCommand(CMD_MOVE_GROUND);
  patrol.m_pEdMove->m_nSpeed = 8;
  patrol.m_nTime = 40;
  walker.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {patrol, WaitCommand(5)})};
  return walker;
}

cCharaParam Shooter() {
  cCharaParam shooter;
  Cast(shooter, CAST_BAT);
  shooter.m_nAnimeSet = ANIMESET_ENEMY;
  shooter.m_byFly = 1;
  shooter.m_nMaxHP = 3;
  shooter.m_nBodyPower = 1;
  shooter.m_nScore = 300;
  cFlowCommand shot = CharaCommand(CMD_SHOT);
  cEdShot& block = *shot.m_pEdShot;
  block.m_byCount = 1;
  block.m_byMoveType = 1;  // aimed at the hero
  block.m_nGraphic = SHOT_FIREBALL;
  block.m_byForce = 1;
  block.m_nSpeed = 30;
  block.m_nRange = 20;
  block.m_nLifetime = 50;
  block.m_byVanish = 1;
  block.m_nPower = 1;
  block.m_nEffect = 2;
  shot.m_nSound = 2;
  shooter.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {MoveCommand(kDirLeft, 10, 20), shot, MoveCommand(kDirRight, 10, 20),
                                                  WaitCommand(10)})};
  return shooter;
}

cItemParam Item(eItemCast what, std::initializer_list<cFlowCommand> commands) {
  cItemParam item;
  Cast(item, what);
  item.m_vCommand.assign(commands.begin(), commands.end());
  return item;
}

bool WriteCommonPalette(const SAMPLECONTEXT& context) {
  pltCommon = MakeSampleCommonPalette();
  if (!ReferencesHold(pltCommon, "the common palette")) return false;
  const std::filesystem::path path = context.root / "default" / "CommonPalette.cplt4";
  if (pltCommon.SaveFile(Utf8ToSjis(path.string()).c_str())) return true;
  std::fprintf(stderr, "varnoke-sample: cannot write %s\n", path.c_str());
  return false;
}

const bool sampleCommonPaletteRegistered = RegisterSampleStep({40, "common palette", WriteCommonPalette});

}  // namespace

cPalette MakeSampleCommonPalette() {
  cPalette palette;
  palette.m_vBlock = {cBlockParam(), Block(CAST_GROUND, 1), Block(CAST_BRICKS, 1), Block(CAST_SPIKES, 2)};
  palette.m_vChara = {cCharaParam(), Hero(), Walker(), Shooter()};
  // Ten points a coin, counted beside the star of the status bar; its pick-up sound is the chime.
  cFlowCommand points = ItemCommand(CMD_CODE - kItemCmdOffset);
  points.m_strText = "score = score + 10";
  cItemParam coin = Item(CAST_COIN, {points});
  coin.m_nPickUpSound = 1;
  cItemParam goal = Item(CAST_GOAL, {StageClearCommand(CMDSET_ITEM)});
  goal.m_byPickUpDisplay = 0;
  palette.m_vItem = {cItemParam(), coin, goal};
  return palette;
}

}  // namespace sample
