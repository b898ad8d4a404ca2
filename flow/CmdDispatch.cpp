#include "flow/CmdDispatch.h"

#include "flow/CmdRun.h"
#include "flow/Code.h"
#include "flow/FlowArranges.h"
#include "flow/FlowOpCommand.h"
#include "flow/FlowRun.h"
#include "flow/ItemGetCommand.h"
#include "flow/LookCommands.h"
#include "flow/MoveCommands.h"
#include "flow/SceneCommands.h"
#include "flow/ShotCommands.h"
#include "flow/ScreenCommands.h"
#include "flow/SoundCommands.h"
#include "flow/StageCommands.h"
#include "flow/StatusOp.h"
#include "flow/StatusOp2.h"
#include "flow/TargetSlot.h"
#include "flow/Vanish.h"
#include "flow/Warp.h"
#include "play/Hero.h"
#include "play/ItemFlowChange.h"
#include "play/SceneGame.h"
#include "stagedata/FlowCommand.h"

namespace {

// "" (none), "ウエイト" and "ループ" do nothing when they run: the first two only last their time
// and loops are expanded when their flow is installed.
int CmdNone(cChara*, cCmdRun*) { return 0; }

int ItemCmdNone(cHero*, const cFlowCommand*) { return 0; }

// Both sets change statuses with the scene's flow variables: a flow's pair, or the item's own.
int CmdStatusOp(cChara* pSubject, cCmdRun* pCmd) {
  return ExecStatusOp(pSubject, pCmd->m_pCmd, pGameScene->m_pFlowVars);
}

int ItemCmdStatusOp(cHero* pHero, const cFlowCommand* pCmd) {
  ExecStatusOp(pHero, pCmd, pGameScene->m_pFlowVars);
  return 0;
}

int CmdCode(cChara* pSubject, cCmdRun* pCmd) { return ExecCode(pSubject, pCmd->m_pCmd); }

// A stage clear asks the play frame to clear the stage; an item's ends the item's list.
int CmdStageClear(cChara* pSubject, cCmdRun* pCmd) {
  pGameScene->m_nEndRequest = ExecStageClear(pSubject, pCmd->m_pCmd);
  return 0;
}

int ItemCmdStageClear(cHero* pHero, const cFlowCommand* pCmd) { return ExecStageClear(pHero, pCmd); }

// A message right after one closed by a key follows it at once: in a flow by the run's hold
// flag, in an item's list after its first message.
int CmdMessage(cChara* pSubject, cCmdRun* pCmd) {
  const cFlowRun* run = pGameScene->m_pFlowRun;
  ExecMessage(pSubject, pCmd->m_pCmd, run ? run->m_bMsgHold : 0);
  return 0;
}

int ItemCmdMessage(cHero* pHero, const cFlowCommand* pCmd) {
  ExecMessage(pHero, pCmd, pGameScene->m_nItemFlowState);
  pGameScene->m_nItemFlowState = 1;
  return 0;
}

int ItemCmdCode(cHero* pHero, const cFlowCommand* pCmd) {
  ExecCode(pHero, pCmd);
  return 0;
}

int ItemCmdFlowChange(cHero* pHero, const cFlowCommand* pCmd) {
  ItemFlowChange(pHero, pCmd, 0);
  return 0;
}

// The commands that act alike from both sets: the game wait, the warp, the target setting, the
// status operation 2, the vanish command, getting an item, the graphic and base anime set, effects,
// chara effects, screen effects, pictures, the screen colour, background layers, sounds, music and
// the arrangement.
template <auto EXEC>
int CmdOn(cChara* pSubject, cCmdRun* pCmd) {
  EXEC(pSubject, pCmd->m_pCmd);
  return 0;
}

template <auto EXEC>
int ItemCmdOn(cHero* pHero, const cFlowCommand* pCmd) {
  EXEC(pHero, pCmd);
  return 0;
}

// An anime started by a flow belongs to the flow's run; an item's to none.
int CmdRunAnime(cChara* pSubject, cCmdRun* pCmd) {
  const cFlowRun* run = pGameScene->m_pFlowRun;
  ExecRunAnime(pSubject, pCmd->m_pCmd, run ? run->m_nSerial : -1);
  return 0;
}

int ItemCmdRunAnime(cHero* pHero, const cFlowCommand* pCmd) {
  ExecRunAnime(pHero, pCmd, -1);
  return 0;
}

}  // namespace

const CHARACMDFUNC pfnCharaCmd[CHARA_CMD_COUNT] = {
    CmdNone,  // 0 ""
    CmdNone,  // 1 "ウエイト"
    CmdStraightMove,  // 2 "直線移動"
    CmdGroundTurnMove,  // 3 "地上折り返し移動"
    CmdCircleMove,  // 4 "円移動"
    CmdChargeMove,  // 5 "突撃移動"
    CmdHomingMove,  // 6 "誘導移動"
    CmdAvoidMove,  // 7 "画面外回避移動"
    CmdDisableMove,  // 8 "移動の無効化"
    CmdTurn,  // 9 "向き変更"
    CmdJump,  // 10 "ジャンプ"
    CmdShot,  // 11 "ショット"
    CmdSword,  // 12 "ソード"
    CmdSummonBlock,  // 13 "ブロック召喚"
    CmdSummonChara,  // 14 "キャラ召喚"
    CmdSummonItem,  // 15 "アイテム召喚"
    CmdFlowOp,  // 16 "フローの操作"
    CmdStageClear,  // 17 "ステージクリア"
    CmdOn<ExecGameWait>,  // 18 "ゲームウエイト"
    CmdMessage,     // 19 "メッセージ"
    CmdOn<CmdWarp>,  // 20 "ワープ"
    CmdOn<ExecSetTarget>,  // 21 "ターゲットの設定"
    CmdStatusOp,  // 22 "ステータスの操作"
    CmdOn<ExecStatusOp2>,  // 23 "ステータスの操作2"
    CmdOn<ExecVanish>,  // 24 "消滅"
    CmdOn<ExecGetItem>,             // 25 "アイテムの取得"
    CmdOn<ExecChangeGraphic>,       // 26 "グラフィックの変更"
    CmdOn<ExecChangeBaseAnimeSet>,  // 27 "基本アニメセットの変更"
    CmdRunAnime,                         // 28 "アニメの実行"
    CmdOn<ExecRunEffect>,  // 29 "エフェクトの実行"
    CmdOn<ExecRunCharaEffect>,  // 30 "キャラエフェクトの実行"
    CmdOn<ExecRunScreenEffect>,  // 31 "画面エフェクトの実行"
    CmdOn<ExecShowPicture>,  // 32 "ピクチャーの表示"
    CmdOn<ExecChangeScreenColor>,  // 33 "画面の色を変更"
    CmdOn<ExecChangeBackground>,  // 34 "背景の変更"
    CmdOn<ExecPlaySound>,  // 35 "効果音の再生"
    CmdOn<ExecPlayBgm>,    // 36 "BGMの再生"
    CmdCode,  // 37 "コードの実行"
    CmdOn<ExecArrange>,  // 38 "アレンジ"
    CmdNone,  // 39 "ループ"
};

// Item type 1 changes the hero's flows; types 2-24 act as chara types 17-39 on the hero.
const ITEMCMDFUNC pfnItemCmd[ITEM_CMD_COUNT] = {
    ItemCmdNone,      // 0 ""
    ItemCmdFlowChange,  // 1 "フローの変更"
    ItemCmdStageClear,  // 2 "ステージクリア"
    ItemCmdOn<ExecGameWait>,  // 3 "ゲームウエイト"
    ItemCmdMessage,     // 4 "メッセージ"
    ItemCmdOn<CmdWarp>,  // 5 "ワープ"
    ItemCmdOn<ExecSetTarget>,  // 6 "ターゲットの設定"
    ItemCmdStatusOp,  // 7 "ステータスの操作"
    ItemCmdOn<ExecStatusOp2>,  // 8 "ステータスの操作2"
    ItemCmdOn<ExecVanish>,  // 9 "消滅"
    ItemCmdOn<ExecGetItem>,             // 10 "アイテムの取得"
    ItemCmdOn<ExecChangeGraphic>,       // 11 "グラフィックの変更"
    ItemCmdOn<ExecChangeBaseAnimeSet>,  // 12 "基本アニメセットの変更"
    ItemCmdRunAnime,                         // 13 "アニメの実行"
    ItemCmdOn<ExecRunEffect>,  // 14 "エフェクトの実行"
    ItemCmdOn<ExecRunCharaEffect>,  // 15 "キャラエフェクトの実行"
    ItemCmdOn<ExecRunScreenEffect>,  // 16 "画面エフェクトの実行"
    ItemCmdOn<ExecShowPicture>,  // 17 "ピクチャーの表示"
    ItemCmdOn<ExecChangeScreenColor>,  // 18 "画面の色を変更"
    ItemCmdOn<ExecChangeBackground>,  // 19 "背景の変更"
    ItemCmdOn<ExecPlaySound>,  // 20 "効果音の再生"
    ItemCmdOn<ExecPlayBgm>,    // 21 "BGMの再生"
    ItemCmdCode,      // 22 "コードの実行"
    ItemCmdOn<ExecArrange>,  // 23 "アレンジ"
    ItemCmdNone,      // 24 "ループ"
};

void DispatchCommand(cChara* pSubject, cCmdRun* pCmd) {
  const int type = pCmd->m_pCmd->m_byType;
  if (type >= 0 && type < CHARA_CMD_COUNT) pfnCharaCmd[type](pSubject, pCmd);
}

int DispatchItemCommand(cHero* pHero, const cFlowCommand* pCmd) {
  const int type = pCmd->m_byType;
  if (type < 0 || type >= ITEM_CMD_COUNT) return 0;
  return pfnItemCmd[type](pHero, pCmd);
}
