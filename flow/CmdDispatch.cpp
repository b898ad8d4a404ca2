#include "flow/CmdDispatch.h"

#include "flow/CmdRun.h"
#include "flow/Code.h"
#include "flow/FlowRun.h"
#include "flow/MoveCommands.h"
#include "flow/SceneCommands.h"
#include "flow/StageCommands.h"
#include "flow/StatusOp.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "stagedata/FlowCommand.h"

namespace {

// "" (none), "ウエイト" and "ループ" do nothing when they run: the first two only last their time
// and loops are expanded when their flow is installed. The handlers of the other types come
// with their commands; until then a command of such a type only lasts its time as well.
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

int CmdGameWait(cChara* pSubject, cCmdRun* pCmd) {
  ExecGameWait(pSubject, pCmd->m_pCmd);
  return 0;
}

int ItemCmdGameWait(cHero* pHero, const cFlowCommand* pCmd) {
  ExecGameWait(pHero, pCmd);
  return 0;
}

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

// Effects, chara effects, pictures and background layers act alike from both sets.
template <void (*EXEC)(cChara*, const cFlowCommand*)>
int CmdScene(cChara* pSubject, cCmdRun* pCmd) {
  EXEC(pSubject, pCmd->m_pCmd);
  return 0;
}

template <void (*EXEC)(cChara*, const cFlowCommand*)>
int ItemCmdScene(cHero* pHero, const cFlowCommand* pCmd) {
  EXEC(pHero, pCmd);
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
    CmdNone,  // 11 "ショット"
    CmdNone,  // 12 "ソード"
    CmdNone,  // 13 "ブロック召喚"
    CmdNone,  // 14 "キャラ召喚"
    CmdNone,  // 15 "アイテム召喚"
    CmdNone,  // 16 "フローの操作"
    CmdStageClear,  // 17 "ステージクリア"
    CmdGameWait,    // 18 "ゲームウエイト"
    CmdMessage,     // 19 "メッセージ"
    CmdNone,  // 20 "ワープ"
    CmdNone,  // 21 "ターゲットの設定"
    CmdStatusOp,  // 22 "ステータスの操作"
    CmdNone,  // 23 "ステータスの操作2"
    CmdNone,  // 24 "消滅"
    CmdNone,  // 25 "アイテムの取得"
    CmdNone,  // 26 "グラフィックの変更"
    CmdNone,  // 27 "基本アニメセットの変更"
    CmdNone,  // 28 "アニメの実行"
    CmdScene<ExecRunEffect>,  // 29 "エフェクトの実行"
    CmdScene<ExecRunCharaEffect>,  // 30 "キャラエフェクトの実行"
    CmdNone,  // 31 "画面エフェクトの実行"
    CmdScene<ExecShowPicture>,  // 32 "ピクチャーの表示"
    CmdNone,  // 33 "画面の色を変更"
    CmdScene<ExecChangeBackground>,  // 34 "背景の変更"
    CmdNone,  // 35 "効果音の再生"
    CmdNone,  // 36 "BGMの再生"
    CmdCode,  // 37 "コードの実行"
    CmdNone,  // 38 "アレンジ"
    CmdNone,  // 39 "ループ"
};

// Item type 1 changes the hero's flows; types 2-24 act as chara types 17-39 on the hero.
const ITEMCMDFUNC pfnItemCmd[ITEM_CMD_COUNT] = {
    ItemCmdNone,      // 0 ""
    ItemCmdNone,      // 1 "フローの変更"
    ItemCmdStageClear,  // 2 "ステージクリア"
    ItemCmdGameWait,    // 3 "ゲームウエイト"
    ItemCmdMessage,     // 4 "メッセージ"
    ItemCmdNone,      // 5 "ワープ"
    ItemCmdNone,      // 6 "ターゲットの設定"
    ItemCmdStatusOp,  // 7 "ステータスの操作"
    ItemCmdNone,      // 8 "ステータスの操作2"
    ItemCmdNone,      // 9 "消滅"
    ItemCmdNone,      // 10 "アイテムの取得"
    ItemCmdNone,      // 11 "グラフィックの変更"
    ItemCmdNone,      // 12 "基本アニメセットの変更"
    ItemCmdNone,      // 13 "アニメの実行"
    ItemCmdScene<ExecRunEffect>,  // 14 "エフェクトの実行"
    ItemCmdScene<ExecRunCharaEffect>,  // 15 "キャラエフェクトの実行"
    ItemCmdNone,      // 16 "画面エフェクトの実行"
    ItemCmdScene<ExecShowPicture>,  // 17 "ピクチャーの表示"
    ItemCmdNone,      // 18 "画面の色を変更"
    ItemCmdScene<ExecChangeBackground>,  // 19 "背景の変更"
    ItemCmdNone,      // 20 "効果音の再生"
    ItemCmdNone,      // 21 "BGMの再生"
    ItemCmdCode,      // 22 "コードの実行"
    ItemCmdNone,      // 23 "アレンジ"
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
