// The free stages: each with the status bar, a time limit and vines in front of it; a run, a boss
// whose flows attack and whose death clears the stage in time, a stage whose charas show the
// presentation commands, a run under an automatic scroll with a chara that a switch calls up and a
// pack that wakes together, a stage of key inputs, flag groups, loops and stage-start flows (and a
// chara whose flow pauses and resumes its other flows), a
// sparring partner driven by code texts and status and distance conditions, a stage of blocks with
// floor effects, an item and spikes, a stage of computer charas that move in the ways the
// movement commands offer, a stage of lifts, presses and enemies that resist damage or carry an
// item, a stage of warps, summons that vanish with their summoner, a turret that picks its
// target and a volley that an arrangement grows, and a stage of shots in formations and
// trajectories, swords and summons. The showcase runs one sub-step a frame (hit level 1), the
// others ten.
#include <vector>

#include "SampleCommonPalette.h"
#include "SampleManifest.h"
#include "SampleStageKit.h"
#include "stagedata/CmdTable.h"

namespace sample {

namespace {

// A flying block chara that passes blocks and takes no damage: a platform to ride.
cCharaParam FloatingBlock(eCharaCast who) {
  cCharaParam param;
  Cast(param, who);
  param.m_nAnimeSet = ANIMESET_ENEMY;
  param.m_byBlockChara = 1;
  param.m_byFly = 1;
  param.m_byInvincible = 2;
  return param;
}

cStage TimeAttack() {
  cStage stage = BaseStage("タイムアタック", 60, 15, 1, kBackgrounds[0]);
  stage.m_bTimeLimit = 1;
  stage.m_nTimeLimit = 120;
  stage.m_nTimeWarning = 30;
  AddBlocks(stage, kBlockBricks, 10, 14, 10);
  AddBlocks(stage, kBlockBricks, 24, 27, 9);
  // A single spike: a full jump carries the hero's body over it from any of 17 take-off frames,
  // over two spikes from 4.
  AddBlocks(stage, kBlockSpikes, 37, 37, 13);
  PlaceChara(stage, kCharaHero, 2, 13);
  PlaceChara(stage, kCharaWalker, 16, 13);
  PlaceChara(stage, kCharaWalker, 31, 13);
  PlaceChara(stage, kCharaShooter, 44, 7);
  for (int x = 11; x <= 13; ++x) PlaceItem(stage, kItemCoin, x, 9);
  PlaceItem(stage, kItemCoin, 25, 8);
  PlaceItem(stage, kItemGoal, 57, 13);
  stage.m_vVarName[0].m_strName = "コイン";
  return stage;
}

// The boss lives in the stage palette: it announces itself, walks and shoots, and its death
// clears the stage, which must happen within the time limit.
cStage Boss() {
  cStage stage = BaseStage("ボス", 40, 15, 2, kBackgrounds[1]);
  stage.m_bTimeLimit = 1;
  stage.m_nTimeLimit = 180;
  // A second after each hit the hero cannot be hurt again: the boss's three shots of one volley
  // take one hit point, not all three.
  stage.m_nPlayerInvincible = 60;
  cCharaParam boss = pltCommon.m_vChara[kCharaShooter];
  Cast(boss, CAST_BOSS);
  boss.m_nAnimeSet = ANIMESET_BOSS;
  boss.m_byFly = 0;
  boss.m_byScale = 4;
  boss.m_nMaxHP = 10;
  boss.m_nScore = 5000;
  // "破裂" played backward and once: the pieces come together into the boss as it comes into view,
  // and it is then whole for as long as it is fought.
  boss.m_nAppearEffect = 2;
  boss.m_byAppearReverse = 1;
  boss.m_byAppearValue = 0;
  cFlowCommand message = CharaCommand(CMD_MESSAGE, {0, 0, 0, 0, 0, 1, 2, 20});
  message.m_strText = "ボスを倒せ！";
  cFlowCommand shot = pltCommon.m_vChara[kCharaShooter].m_vFlow[0].m_vCommand[1];
  shot.m_pEdShot->m_byCount = 3;
  shot.m_pEdShot->m_byFormation = 2;
  shot.m_pEdShot->m_nSpread = 30;
  cFlowCommand patrol = CharaCommand(CMD_MOVE_GROUND);
  patrol.m_nTime = 30;
  cFlow angry = TriggerFlow(TRIGGER_ALWAYS, {CharaCommand(CMD_SCREEN_COLOR, {255, 0, 0, 30, 0, 0, 0, 0})});
  cCondition hurt;
  hurt.m_byKind = COND_STATUS;
  hurt.m_byLeftStatus = 1;  // HP
  hurt.m_byOperator = 3;    // at most
  hurt.m_nValue = 3;
  angry.m_vCondition = {hurt};
  angry.m_byOnce = 1;
  boss.m_vFlow = {TriggerFlow(TRIGGER_STAGE_START, {message, CharaCommand(CMD_BGM, {2, 1})}),
                  TriggerFlow(TRIGGER_ALWAYS, {patrol, shot, WaitCommand(10)}), angry,
                  FallFlow(400, {CharaCommand(CMD_SOUND, {2}), StageClearCommand(CMDSET_CHARA)})};
  stage.m_pltStage.m_vChara = {cCharaParam(), boss};

  PlaceChara(stage, kCharaHero, 3, 13);
  PlaceChara(stage, kCharaShooter, 18, 6);
  PlaceChara(stage, kCharaShooter, 24, 5);
  PlaceStageChara(stage, 1, 34, 12);
  AddBlocks(stage, kBlockBricks, 12, 16, 10);
  return stage;
}

// A guide that shows effects, pictures and sounds when the stage starts, then every two seconds
// a smoke at twice its size over its head and the vines in front switched on or off, and once
// screen effects and a colour flash; a swordsman, and a chest that summons coins.
cStage Showcase() {
  cStage stage = BaseStage("ショーケース", 30, 20, 1, kBackgrounds[0]);
  cCharaParam guide;
  Cast(guide, CAST_GUIDE);
  guide.m_nAnimeSet = ANIMESET_HERO;
  guide.m_byGroup = 2;
  // A stage-start flow runs its parallel commands at once: a spark over the screen centre, the
  // guide's wave and the sign over the screen centre, in front, for three seconds of play.
  cFlowCommand spark = CharaCommand(CMD_EFFECT, {1, 0, 0, 0, 0, 0, 1, 100, 0, 0});
  // "波" there and back: it grows and dies away, rather than ending at its strongest.
  cFlowCommand wave = CharaCommand(CMD_CHARA_EFFECT, {3, 2, 0});
  cFlowCommand picture = CharaCommand(CMD_PICTURE, {1, 0, 0, 0, 0, -120, 1, 100, 2, 30});
  picture.m_nTime = 20;
  for (cFlowCommand* command : {&spark, &wave, &picture}) command->m_byParallel = 1;
  // The free stages add the vines as their last layer.
  const std::int32_t vines = stage.m_vBackground.Count() + 1;
  guide.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {WaitCommand(20), CharaCommand(CMD_EFFECT, {2, 1, 0, 0, 0, -40, 1, 200}),
                                                CharaCommand(CMD_BACKGROUND, {vines, 2})}),
                   TriggerFlow(TRIGGER_STAGE_START,
                               {spark, CharaCommand(CMD_SCR_EFFECT, {1, 0, 0}), wave, picture,
                                CharaCommand(CMD_ANIME, {1, 0}), CharaCommand(CMD_SOUND, {1}),
                                CharaCommand(CMD_BACKGROUND, {1, 0}), CharaCommand(CMD_GAME_WAIT, {5}),
                                CharaCommand(CMD_ANIME_SET, {ANIMESET_ENEMY})})};
  // Once the play runs: the screen shakes, flashes white twice, then turns to a mosaic and back.
  cFlow show = TriggerFlow(TRIGGER_ALWAYS, {WaitCommand(10), CharaCommand(CMD_SCR_EFFECT, {1, 0, 0}), WaitCommand(20),
                                            CharaCommand(CMD_SCREEN_COLOR, {255, 255, 255, 100, 0, 1, 1, 2}),
                                            WaitCommand(10), CharaCommand(CMD_SCR_EFFECT, {3, 2, 0}),
                                            WaitCommand(600)});
  show.m_byOnce = 1;
  guide.m_vFlow.push_back(show);
  cCharaParam swordsman = pltCommon.m_vChara[kCharaWalker];
  Cast(swordsman, CAST_SWORDSMAN);
  cFlowCommand sword = CharaCommand(CMD_SWORD);
  sword.m_pEdShot->m_byMoveType = 1;  // sword type 1
  sword.m_pEdShot->m_nPower = 1;
  swordsman.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {CharaCommand(CMD_TURN, {1}), sword, WaitCommand(15)})};
  cCharaParam chest;
  Cast(chest, CAST_CHEST);
  chest.m_byGroup = 2;
  cFlowCommand summon = CharaCommand(CMD_SUMMON_ITEM);
  summon.m_pEdShot->m_byCount = 3;
  // A row over the chest ("上"): a line across the chest's front would stand half in the floor.
  summon.m_pEdShot->m_byDirection = 6;
  summon.m_pEdShot->m_nSummon = kItemCoin;
  summon.m_pEdShot->m_nRange = 100;
  // "ステータスの操作2", removal of the chest itself.
  chest.m_vFlow = {TriggerFlow(TRIGGER_CHARA_HIT, {summon, CharaCommand(CMD_STATUS2, {0, 0, 0, 0, 0, 0})})};
  stage.m_pltStage.m_vChara = {cCharaParam(), guide, swordsman, chest};

  AddBlocks(stage, kBlockBricks, 5, 24, 14);
  PlaceChara(stage, kCharaHero, 2, 18);
  for (int i = 1; i <= 3; ++i) PlaceStageChara(stage, i, 6 + 6 * i, 18);
  PlaceItem(stage, kItemGoal, 27, 18);
  return stage;
}

// The view scrolls right on its own between scroll limits. A switch sets stage variable 1; a
// chara exists from then on, even if the variable changes again; three walkers of one
// activation group wake together as soon as the first of them comes into view.
cStage AutoScroll() {
  cStage stage = BaseStage("オートスクロール", 80, 15, 1, kBackgrounds[0]);
  stage.m_nScrollTypeX = 1;
  stage.m_nAutoScrollX = 15;
  stage.m_nLimitLeft = 2;
  stage.m_nLimitRight = 77;
  cFlowCommand setVariable = ItemCommand(CMD_STATUS - kItemCmdOffset, {1, 1, 1, 0, 0, 0, 0, 0, 1});
  cItemParam switchItem;
  Cast(switchItem, CAST_SWITCH);
  switchItem.m_vCommand = {setVariable};
  switchItem.m_nPickUpSound = 1;
  stage.m_pltStage.m_vItem = {cItemParam(), switchItem};
  cCharaParam latecomer = pltCommon.m_vChara[kCharaWalker];
  Cast(latecomer, CAST_REINFORCEMENT);
  cCondition called;
  called.m_byKind = COND_STAGE_VAR;
  called.m_nVarNumber = 1;
  called.m_byOperator = 2;  // at least
  called.m_nValue = 1;
  latecomer.m_vCondition = {called};
  latecomer.m_byCondOnce = 1;
  cCharaParam packWalker = pltCommon.m_vChara[kCharaWalker];
  Cast(packWalker, CAST_PACK);
  packWalker.m_byActivationGroupOn = 1;
  packWalker.m_nActivationGroup = 3;
  stage.m_pltStage.m_vChara = {cCharaParam(), latecomer, packWalker};
  stage.m_vVarName[1].m_strName = "スイッチ";

  PlaceChara(stage, kCharaHero, 4, 13);
  PlaceStageItem(stage, 1, 10, 13);
  PlaceStageChara(stage, 1, 24, 13);
  for (int x : {40, 46, 52}) PlaceStageChara(stage, 2, x, 13);
  AddBlocks(stage, kBlockBricks, 30, 33, 10);
  for (int x = 31; x <= 32; ++x) PlaceItem(stage, kItemCoin, x, 9);
  PlaceItem(stage, kItemGoal, 76, 13);
  return stage;
}

// Blocks that act on the hero: a conveyor to the left, a spring, a block that gives a coin to
// whoever stands on it, and spikes that kill the hero.
cStage Gimmicks() {
  cStage stage = BaseStage("ギミック", 40, 15, 1, kBackgrounds[1]);
  cBlockParam conveyor = pltCommon.m_vBlock[kBlockBricks];
  Cast(conveyor, CAST_CONVEYOR);
  conveyor.m_byEffect = 4;
  conveyor.m_nEffectValue = 15;  // 1.5 dots a frame
  cBlockParam spring = pltCommon.m_vBlock[kBlockBricks];
  Cast(spring, CAST_SPRING);
  spring.m_byEffect = 1;
  spring.m_nEffectValue = 8;  // four blocks high
  cBlockParam coinBlock = pltCommon.m_vBlock[kBlockBricks];
  Cast(coinBlock, CAST_COIN_BLOCK);
  coinBlock.m_byItemKind = 1;
  coinBlock.m_nItem = kItemCoin;
  stage.m_pltStage.m_vBlock = {cBlockParam(), conveyor, spring, coinBlock};

  PlaceChara(stage, kCharaHero, 2, 13);
  AddStageBlocks(stage, 1, 6, 9, 14);
  AddStageBlocks(stage, 2, 12, 12, 14);
  AddStageBlocks(stage, 3, 16, 17, 14);
  AddBlocks(stage, kBlockSpikes, 21, 22, 14);
  AddBlocks(stage, kBlockBricks, 11, 13, 9);
  PlaceItem(stage, kItemGoal, 37, 13);
  return stage;
}

// The hero throws a fireball on down, down-forward, then forward with button 1 (up to ten frames
// after forward, forward still held), and either dashes (button 2) or guards (button 3): one flag
// group keeps the two apart. A guard patrols by a loop and greets the hero before the stage starts.
cStage KeyInputs() {
  cStage stage = BaseStage("コマンド入力", 40, 15, 2, kBackgrounds[1]);
  cCharaParam hero = pltCommon.m_vChara[kCharaHero];
  Cast(hero, CAST_FIGHTER);
  // The fighter dashes on the hero's shot button instead.
  hero.m_vFlow.erase(hero.m_vFlow.begin() + kHeroShotFlow);
  cFlowCommand fireball = pltCommon.m_vChara[kCharaShooter].m_vFlow[0].m_vCommand[1];
  fireball.m_pEdShot->m_byMoveType = 0;   // straight on
  fireball.m_pEdShot->m_byDirection = 0;  // "前"
  cFlowCommand dash = MoveCommand(kDirRight, 60, 3);
  dash.m_pEdMove->m_byDirection = 0;  // "前"
  cFlow dashFlow = KeySequenceFlow({{kKeyButton2}}, {dash});
  dashFlow.m_byFlagGroup = 1;
  // The guard's "破裂" there and back: the hero flies apart and comes together again.
  cFlow guardFlow = KeySequenceFlow({{kKeyButton3}}, {CharaCommand(CMD_CHARA_EFFECT, {2, 2, 0}), WaitCommand(5)});
  guardFlow.m_byFlagGroup = 1;
  cFlow fireballFlow =
      KeySequenceFlow({{kKeyDown}, {kKeyDownRight}, {kKeyRight, kKeyButton1}}, {fireball, WaitCommand(3)});
  // The last step counts from the button's press, its shortest hold, so the frames that forward is
  // held before the button lie between down-forward and that step: ten let a hand press the button
  // a moment after forward.
  fireballFlow.m_byKeyStep = 10;
  hero.m_vFlow.push_back(fireballFlow);
  hero.m_vFlow.push_back(dashFlow);
  hero.m_vFlow.push_back(guardFlow);

  cCharaParam guard = pltCommon.m_vChara[kCharaWalker];
  Cast(guard, CAST_GATEKEEPER);
  cFlowCommand greeting = CharaCommand(CMD_SOUND, {1});
  greeting.m_byParallel = 1;
  cFlowCommand glow = CharaCommand(CMD_CHARA_EFFECT, {1, 0, 0});
  glow.m_byParallel = 1;
  guard.m_vFlow = {TriggerFlow(TRIGGER_STAGE_START, {greeting, glow}),
                   TriggerFlow(TRIGGER_ALWAYS, {LoopCommand(3, 2), MoveCommand(kDirLeft, 10, 10),
                                                MoveCommand(kDirRight, 10, 10), WaitCommand(20)})};
  // A conductor paces to and fro; every two seconds its second flow holds the pacing for one.
  cCharaParam conductor = pltCommon.m_vChara[kCharaWalker];
  Cast(conductor, CAST_CONDUCTOR);
  // "一時停止" and "再開" of "このフロー以外全て".
  const cFlowCommand pauseOthers = CharaCommand(CMD_FLOW_OPERATION, {2, 1, 0, 0, 0});
  const cFlowCommand resumeOthers = CharaCommand(CMD_FLOW_OPERATION, {3, 1, 0, 0, 0});
  conductor.m_vFlow = {
      TriggerFlow(TRIGGER_ALWAYS, {MoveCommand(kDirLeft, 10, 10), MoveCommand(kDirRight, 10, 10)}),
      TriggerFlow(TRIGGER_ALWAYS, {WaitCommand(20), pauseOthers, WaitCommand(10), resumeOthers})};
  stage.m_pltStage.m_vChara = {cCharaParam(), hero, guard, conductor};

  PlaceStageChara(stage, 1, 3, 13);
  PlaceStageChara(stage, 2, 20, 13);
  PlaceStageChara(stage, 3, 32, 13);
  AddBlocks(stage, kBlockBricks, 26, 29, 10);
  PlaceItem(stage, kItemGoal, 37, 13);
  return stage;
}

// A sparring partner: every bump counts in stage variable 1 and costs it one HP, which stage
// variable 2 shows; at 30 % of its HP it turns its back on the hero once; while the hero stands
// within three blocks in front of it, it charges.
cStage Sparring() {
  cStage stage = BaseStage("コードと条件", 40, 15, 1, kBackgrounds[0]);
  cCharaParam partner = pltCommon.m_vChara[kCharaWalker];
  Cast(partner, CAST_SPARRING_PARTNER);
  partner.m_nMaxHP = 10;
  partner.m_nBodyPower = 0;
  cFlowCommand count = CharaCommand(CMD_CODE);
  count.m_strText = "S1 = S1 + 1";
  cFlowCommand wear = CharaCommand(CMD_CODE);
  wear.m_strText = "(my.hp = my.hp - 1) S2 = my.hp";
  cFlow bumped = TriggerFlow(TRIGGER_CHARA_HIT, {count, wear, WaitCommand(10)});

  cCondition weak;
  weak.m_byKind = COND_STATUS;
  weak.m_byLeftStatus = 1;  // HP
  weak.m_byOperator = 3;    // at most
  weak.m_nValue = 30;
  weak.m_byPercent = 1;
  cFlow turn = TriggerFlow(TRIGGER_ALWAYS, {CharaCommand(CMD_TURN, {3})});  // away from target 1
  turn.m_vCondition = {weak};
  turn.m_byOnce = 1;

  cCondition near;
  near.m_byKind = COND_DISTANCE;
  near.m_byLeftSubject = 0;    // the hero
  near.m_byDistanceArea = 1;   // in front
  near.m_nValue = 6;           // half blocks
  cFlowCommand charge = CharaCommand(CMD_MOVE_CHARGE);
  charge.m_pEdMove->m_nSpeed = 40;
  charge.m_nTime = 10;
  cFlow rush = TriggerFlow(TRIGGER_ALWAYS, {charge, WaitCommand(20)});
  rush.m_vCondition = {near};
  partner.m_vFlow = {bumped, turn, rush};
  stage.m_pltStage.m_vChara = {cCharaParam(), partner};
  stage.m_vVarName[1].m_strName = "命中数";
  stage.m_vVarName[2].m_strName = "相手のHP";

  PlaceChara(stage, kCharaHero, 3, 13);
  PlaceStageChara(stage, 1, 16, 13);
  AddBlocks(stage, kBlockBricks, 24, 27, 10);
  PlaceItem(stage, kItemGoal, 37, 13);
  return stage;
}

// A fountain that stays and counts in stage variable 1 each time the hero touches it again, and a
// sign that cannot be taken, on cells (x0, 12) and (x1, 12) of the stage's item palette.
void AddPickUpModes(cStage& stage, int x0, int x1) {
  cItemParam fountain;
  Cast(fountain, CAST_FOUNTAIN);
  fountain.m_byPickUpMode = 1;
  fountain.m_byPickUpDisplay = 0;
  fountain.m_nPickUpSound = 2;
  cFlowCommand count = ItemCommand(CMD_CODE - kItemCmdOffset);
  count.m_strText = "S1 = S1 + 1";
  fountain.m_vCommand = {count};
  cItemParam sign;
  Cast(sign, CAST_SIGN);
  sign.m_byPickUpMode = 2;
  sign.m_vCommand = {StageClearCommand(CMDSET_ITEM)};
  stage.m_pltStage.m_vItem = {cItemParam(), fountain, sign};
  PlaceStageItem(stage, 1, x0, 12);
  PlaceStageItem(stage, 2, x1, 12);
  stage.m_vVarName[1].m_strName = "泉";
}

// Computer charas on the move: a block chara circles over a pit as a platform; a walker that
// flashes as it appears carries a coin and bursts when beaten; a bat flies off to the right but
// keeps itself in view; a frog plays an anime as it crouches, then jumps; walkers turn at the
// ledges of a raised floor.
cStage Movers() {
  cStage stage = BaseStage("敵の動き", 40, 15, 1, kBackgrounds[1]);
  cCharaParam platform = FloatingBlock(CAST_FLOATING_FLOOR);
  cFlowCommand circle = CharaCommand(CMD_MOVE_CIRCLE);
  circle.m_pEdMove->m_nHoming = 4;      // a radius of two blocks
  circle.m_pEdMove->m_nDistance = 360;  // one whole turn
  circle.m_nTime = 60;
  platform.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {circle})};

  cCharaParam carrier = pltCommon.m_vChara[kCharaWalker];
  Cast(carrier, CAST_CARRIER);
  carrier.m_nAppearEffect = 1;  // "点滅", once: it flashes as it appears, then stays plain
  carrier.m_byAppearValue = 0;
  carrier.m_nDefeatEffect = 2;  // "破裂"

  cCharaParam bat = pltCommon.m_vChara[kCharaShooter];
  Cast(bat, CAST_LOOKOUT);
  cFlowCommand stay = CharaCommand(CMD_MOVE_AVOID);
  stay.m_pEdMove->m_byDirection = kDirRight;
  stay.m_pEdMove->m_nSpeed = 30;
  stay.m_nTime = 10;
  bat.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {MoveCommand(kDirRight, 30, 10), stay})};

  cCharaParam frog = pltCommon.m_vChara[kCharaWalker];
  Cast(frog, CAST_FROG);
  cFlowCommand crouch = WaitCommand(6);
  crouch.m_nAnime = 1;  // "アクションA"
  cFlowCommand jump = CharaCommand(CMD_JUMP, {0, 0, 6});  // three blocks high
  frog.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {crouch, jump, WaitCommand(10)})};
  stage.m_pltStage.m_vChara = {cCharaParam(), platform, carrier, bat, frog};

  PlaceChara(stage, kCharaHero, 2, 13);
  AddBlocks(stage, kBlockBricks, 8, 14, 11);
  PlaceChara(stage, kCharaWalker, 10, 10);
  PlaceItem(stage, kItemCoin, 18, 13);
  PlaceStageChara(stage, 2, 18, 13);
  stage.m_vChara.back().m_nHeldItem = 0;  // the coin: the first placed item
  // A pit of four cells that only the circling platform crosses.
  std::erase_if(stage.m_vBlock,
                [](const cBlockParam& block) { return block.m_nY == 14 && block.m_nX >= 22 && block.m_nX <= 25; });
  PlaceStageChara(stage, 1, 23, 11);
  PlaceStageChara(stage, 3, 30, 6);
  PlaceStageChara(stage, 4, 33, 13);
  PlaceItem(stage, kItemGoal, 37, 13);
  AddPickUpModes(stage, 4, 5);
  return stage;
}

// Block charas as lifts and presses, and enemies that take damage: a lift carries the hero up to
// a ledge, a pair of presses comes down in turn and crushes whoever stands under them, an
// armoured walker resists damage and knock-back, and a walker gives its coin when defeated.
cStage LiftsAndPresses() {
  constexpr std::uint8_t kDirUp = 6;
  constexpr std::uint8_t kDirDown = 7;
  cStage stage = BaseStage("リフトとプレス", 40, 15, 1, kBackgrounds[0]);
  cCharaParam lift = FloatingBlock(CAST_LIFT);
  lift.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {WaitCommand(10), MoveCommand(kDirUp, 20, 12), WaitCommand(10),
                                               MoveCommand(kDirDown, 20, 12)})};
  cCharaParam press = FloatingBlock(CAST_PRESS);
  press.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {WaitCommand(10), MoveCommand(kDirDown, 40, 5), WaitCommand(5),
                                                MoveCommand(kDirUp, 40, 5)})};
  cCharaParam latePress = press;
  latePress.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {WaitCommand(20), MoveCommand(kDirDown, 40, 5), WaitCommand(5),
                                                    MoveCommand(kDirUp, 40, 5), WaitCommand(10)})};

  cCharaParam armoured = pltCommon.m_vChara[kCharaWalker];
  Cast(armoured, CAST_ARMOURED);
  armoured.m_nMaxHP = 30;
  armoured.m_nDefence = 5;
  armoured.m_byImpactResist = 3;
  armoured.m_nScore = 100;
  cCharaParam keeper = pltCommon.m_vChara[kCharaWalker];
  Cast(keeper, CAST_KEEPER);
  keeper.m_nScore = 50;
  stage.m_pltStage.m_vChara = {cCharaParam(), lift, press, latePress, armoured, keeper};

  PlaceChara(stage, kCharaHero, 2, 13);
  PlaceStageChara(stage, 4, 8, 13);
  PlaceStageChara(stage, 1, 14, 13);
  AddBlocks(stage, kBlockBricks, 16, 21, 8);
  PlaceStageChara(stage, 2, 25, 9);
  PlaceStageChara(stage, 3, 28, 9);
  PlaceItem(stage, kItemCoin, 33, 13);
  PlaceStageChara(stage, 5, 33, 13);
  stage.m_vChara.back().m_nHeldItem = 0;  // the coin: the first placed item
  PlaceItem(stage, kItemGoal, 38, 13);
  return stage;
}

// Charas that act on other charas: an enemy that warps behind the hero, a summoner whose
// children vanish when it dies, a turret that aims at the nearest chara of the hero's group, and
// a gunner whose volleys grow by stage variable 1 each time its flow comes round.
cStage WarpsAndTargets() {
  constexpr std::uint8_t kWarpFromTarget1 = 1;
  constexpr std::uint8_t kDirBack = 1;
  constexpr std::int32_t kHeroGroup = 0;
  cStage stage = BaseStage("ワープと消滅", 40, 15, 1, kBackgrounds[1]);
  cCharaParam warper = pltCommon.m_vChara[kCharaWalker];
  Cast(warper, CAST_NINJA);
  cFlowCommand warp = CharaCommand(CMD_WARP, {0});
  warp.m_pEdMove->m_byDestMode = kWarpFromTarget1;
  warp.m_pEdMove->m_byDirection = kDirBack;  // behind the hero, as the hero faces
  warp.m_pEdMove->m_nDistance = 4;           // two blocks
  warper.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {WaitCommand(30), warp})};

  cCharaParam child = pltCommon.m_vChara[kCharaShooter];
  Cast(child, CAST_FAMILIAR);
  cCharaParam summoner = pltCommon.m_vChara[kCharaWalker];
  Cast(summoner, CAST_SUMMONER);
  cFlowCommand summon = CharaCommand(CMD_SUMMON_CHARA);
  summon.m_pEdShot->m_byCount = 1;
  summon.m_pEdShot->m_bySummonPalette = 1;
  summon.m_pEdShot->m_nSummon = 3;  // the child below
  summon.m_pEdShot->m_nOffsetY = -64;
  cFlowCommand vanishFamily = CharaCommand(CMD_VANISH, {5, 0, 1, 0});
  summoner.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {summon, WaitCommand(40)}),
                      TriggerFlow(TRIGGER_DEATH, {vanishFamily})};

  cCharaParam turret = pltCommon.m_vChara[kCharaShooter];
  Cast(turret, CAST_TURRET);
  turret.m_byFly = 0;
  cFlowCommand aim = CharaCommand(CMD_TARGET);
  aim.m_vParam[1] = 2;  // the nearest chara
  aim.m_vParam[2] = kHeroGroup;
  aim.m_vParam[4] = 1;   // on the screen or not
  aim.m_vParam[15] = 1;  // only when one is found
  cFlowCommand aimedShot = pltCommon.m_vChara[kCharaShooter].m_vFlow[0].m_vCommand[1];
  aimedShot.m_pEdShot->m_byMoveType = 3;  // "ターゲットを狙う"
  turret.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {aim, aimedShot, WaitCommand(20)})};

  cCharaParam gunner = pltCommon.m_vChara[kCharaShooter];
  Cast(gunner, CAST_GUNNER);
  cFlowCommand one = CharaCommand(CMD_CODE);
  one.m_byParallel = 1;
  one.m_strText = "S1 = 1";
  cFlowCommand more = CharaCommand(CMD_ARRANGE, {CMD_SHOT, 5, 1, 1, 1});  // "発射数" + stage variable 1
  cFlowCommand volley = pltCommon.m_vChara[kCharaShooter].m_vFlow[0].m_vCommand[1];
  volley.m_pEdShot->m_byCount = 1;
  volley.m_pEdShot->m_byFormation = 2;
  volley.m_pEdShot->m_anFormation[0] = 15;
  gunner.m_vFlow = {TriggerFlow(TRIGGER_STAGE_START, {one}),
                    TriggerFlow(TRIGGER_ALWAYS, {more, volley, WaitCommand(50)})};
  stage.m_pltStage.m_vChara = {cCharaParam(), warper, summoner, child, turret, gunner};
  stage.m_vVarName[1].m_strName = "増える弾";

  PlaceChara(stage, kCharaHero, 3, 13);
  PlaceStageChara(stage, 1, 12, 13);
  PlaceStageChara(stage, 2, 18, 13);
  AddBlocks(stage, kBlockBricks, 24, 26, 10);
  PlaceStageChara(stage, 4, 25, 9);
  PlaceStageChara(stage, 5, 32, 6);
  PlaceItem(stage, kItemGoal, 37, 13);
  return stage;
}

// A shot that homes on the hero, waves, or gives the hero a coin when it hits: the shooter's
// shot command with another trajectory.
cFlowCommand ShotOf(int nMoveType, int nValue1, int nValue2, int nValue3) {
  cFlowCommand shot = pltCommon.m_vChara[kCharaShooter].m_vFlow[0].m_vCommand[1];
  cEdShot& p = *shot.m_pEdShot;
  p.m_byMoveType = static_cast<std::uint8_t>(nMoveType);
  p.m_anMoveType[0] = static_cast<std::int16_t>(nValue1);
  p.m_anMoveType[1] = static_cast<std::int16_t>(nValue2);
  p.m_anMoveType[2] = static_cast<std::int16_t>(nValue3);
  p.m_byTimeOn = 1;
  p.m_nLifetime = 40;
  return shot;
}

// A boss that fans its shots out and calls rain from the top of the view, then fires homing and
// waving shots; a swordsman whose sword strikes twice; a summoner that calls walkers and notes
// in its first flow variable how many came; and a shooter whose shots give a coin.
cStage Missiles() {
  constexpr int kTwoStrokeSword = 2;
  cStage stage = BaseStage("飛び道具", 40, 15, 2, kBackgrounds[1]);
  cCharaParam boss = pltCommon.m_vChara[kCharaShooter];
  Cast(boss, CAST_TURRET_BOSS);
  boss.m_nAnimeSet = ANIMESET_BOSS;
  boss.m_byFly = 0;
  boss.m_byScale = 2;
  boss.m_nMaxHP = 20;
  cFlowCommand fan = ShotOf(0, 0, 0, 0);
  fan.m_pEdShot->m_byFormation = 2;  // "拡散"
  fan.m_pEdShot->m_byCount = 5;
  fan.m_pEdShot->m_anFormation[0] = 15;
  cFlowCommand rain = ShotOf(0, 0, 0, 0);
  rain.m_pEdShot->m_byFormation = 3;  // "落雷" over the hero, from the top of the view
  rain.m_pEdShot->m_byAimOrigin = 1;
  rain.m_pEdShot->m_byDirection = 7;
  rain.m_pEdShot->m_byCount = 2;
  rain.m_pEdShot->m_anFormation[0] = 2;
  rain.m_pEdShot->m_anFormation[1] = 3;
  rain.m_pEdShot->m_anFormation[2] = 2;
  cFlowCommand homing = ShotOf(4, 2, 30, 0);
  cFlowCommand wave = ShotOf(8, 2, 8, 0);
  boss.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {fan, WaitCommand(10), rain, WaitCommand(10), homing, WaitCommand(5),
                                               wave, WaitCommand(10)})};

  cCharaParam swordsman = pltCommon.m_vChara[kCharaWalker];
  Cast(swordsman, CAST_DUAL_BLADES);
  cFlowCommand sword = CharaCommand(CMD_SWORD);
  sword.m_pEdShot->m_byMoveType = kTwoStrokeSword;
  sword.m_pEdShot->m_nPower = 1;
  swordsman.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {CharaCommand(CMD_TURN, {1}), sword, WaitCommand(15)})};

  cCharaParam summoner = pltCommon.m_vChara[kCharaWalker];
  Cast(summoner, CAST_SUMMONER);
  cFlowCommand call = CharaCommand(CMD_SUMMON_CHARA, {1});
  call.m_pEdShot->m_byCount = 2;
  call.m_pEdShot->m_byFormation = 1;
  call.m_pEdShot->m_anFormation[0] = 1;
  call.m_pEdShot->m_nSummon = kCharaWalker;
  call.m_pEdShot->m_byRangeOn = 1;
  call.m_pEdShot->m_nRange = 50;
  summoner.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {call, WaitCommand(60)})};

  cCharaParam giver = pltCommon.m_vChara[kCharaShooter];
  Cast(giver, CAST_COIN_CANNON);
  cFlowCommand coinShot = ShotOf(1, 0, 0, 0);
  coinShot.m_pEdShot->m_byItemPalette = 1;
  coinShot.m_pEdShot->m_nItem = kItemCoin;
  coinShot.m_pEdShot->m_nPower = 0;
  giver.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {coinShot, WaitCommand(20)})};
  stage.m_pltStage.m_vChara = {cCharaParam(), boss, swordsman, summoner, giver};

  // Everyone within the first view, so that all of them act from the start.
  PlaceChara(stage, kCharaHero, 2, 13);
  PlaceStageChara(stage, 4, 7, 13);
  PlaceStageChara(stage, 2, 10, 13);
  AddBlocks(stage, kBlockBricks, 12, 15, 9);
  PlaceStageChara(stage, 3, 13, 8);
  PlaceStageChara(stage, 1, 18, 12);
  PlaceItem(stage, kItemGoal, 38, 13);
  return stage;
}

// What every free stage shows: the status bar, a time limit (five minutes unless the stage sets
// its own) and a front layer that moves a little faster than the view.
cStage FreeStage(cStage stage) {
  stage.m_bStatusDisplay = 1;
  if (!stage.m_bTimeLimit) {
    stage.m_bTimeLimit = 1;
    stage.m_nTimeLimit = 300;
  }
  cBackground front;
  front.m_nLayer = 1;
  front.m_dFactorX = 1.2;
  front.m_dFactorY = 0.0;
  front.m_strImage = kFrontBackground;
  stage.m_vBackground.push_back(front);
  return stage;
}

bool WriteFreeStages(const SAMPLECONTEXT& context) {
  pltCommon = MakeSampleCommonPalette();
  cStage showcase = Showcase();
  showcase.m_nHitLevel = 1;
  const cStage stages[] = {TimeAttack(), Boss(),      showcase, AutoScroll(),      KeyInputs(),
                           Sparring(),   Gimmicks(), Movers(), LiftsAndPresses(), WarpsAndTargets(),
                           Missiles()};
  for (std::size_t i = 0; i < std::size(stages); ++i)
    if (!WriteStage(context, kFreeStages[i], FreeStage(stages[i]))) return false;
  return true;
}

const bool freeStagesRegistered = RegisterSampleStep({41, "free stages", WriteFreeStages});

}  // namespace

}  // namespace sample
