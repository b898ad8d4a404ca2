#pragma once
// The caption lists that name the flow, condition, command, movement, shot and effect settings:
// entry n names the stored value n of its setting. The editor shows them; the program keeps them
// as the vocabulary of the stored values. Each list ends with an empty string, which is not an
// entry (a list whose entry 0 is empty says so).
#include <cstdint>

#include "stagedata/StageVocabulary.h"

// Flows.
// Flow IDs: 0 none, 1-26 "A"-"Z".
inline constexpr const char* tblFlowId[] = {"-", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                            "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};
// Flag groups: 0 none, 1-26 "a"-"z".
inline constexpr const char* tblFlagGroup[] = {"-", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                               "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", ""};
// A flow ID choice whose 0 is every flow.
inline constexpr const char* tblFlowIdAll[] = {"全て", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                               "N",    "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};
// Triggers of a flow.
inline constexpr const char* tblTrigger[] = {"常時",
                                             "ダメージを受けた時（設定値「威力」が0以外）",
                                             "ダメージを受けた時（受けたダメージが1以上）",
                                             "衝撃を受けた時（設定値「衝撃」が0以外）",
                                             "衝撃を受けた時（受けた衝撃が1以上か-1以下）",
                                             "死亡した時",
                                             "キャラに当たった時",
                                             "ブロックキャラに当たった時",
                                             "ブロックキャラに乗っている時",
                                             "ショットに当たった時",
                                             "アイテムに当たった時",
                                             "ブロックに当たった時",
                                             "自分の左右にブロックが当たった時",
                                             "自分の左にブロックが当たった時",
                                             "自分の右にブロックが当たった時",
                                             "自分の上下にブロックが当たった時",
                                             "自分の上にブロックが当たった時",
                                             "自分の下にブロックが当たった時",
                                             "主人公に乗られている時",
                                             "キャラに乗られている時",
                                             "アタックでダメージを与えた時（設定値「威力」が0以外）",
                                             "アタックでダメージを与えた時（与えたダメージが1以上）",
                                             "アタックで衝撃を与えた時（設定値「衝撃」が0以外）",
                                             "アタックで衝撃を与えた時（与えた衝撃が1以上か-1以下）",
                                             "アタックを当てた時",
                                             "ステージ開始前",
                                             "なし（フローの操作コマンドで実行）",
                                             ""};
// Condition mode of a flow and of a command condition list: 0 all, 1 any.
inline constexpr const char* tblCondMode[] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};
// Key-condition mode: 0 all, 1 any, 2 exactly one.
inline constexpr const char* tblKeyMode[] = {"全てのキーが真なら成立", "1つ以上のキーが真なら成立",
                                             "1つだけキーが真なら成立", ""};
// Key state bytes: 0 ignored, 1 pressed, 2 released.
inline constexpr const char* tblKeyState[] = {"--", "押", "離", ""};

// Conditions.
// Condition kinds (0 none).
inline constexpr const char* tblCondKind[] = {"",
                                              "コモン変数条件",
                                              "ステージ変数条件",
                                              "キャラ変数条件",
                                              "ステータス条件",
                                              "ステータス条件2",
                                              "ステータス条件3",
                                              "距離条件",
                                              ""};
// Subjects of a status condition, "システム" last.
inline constexpr const char* tblSubjectSystem[] = {
    "自分", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", "システム", ""};
// The same with the hero first.
inline constexpr const char* tblSubjectSystemHero[] = {
    "主人公", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", "システム", ""};
// Subjects with the hero first, without the system.
inline constexpr const char* tblSubjectHero[] = {"主人公",      "ターゲット1", "ターゲット2",
                                                 "ターゲット3", "ターゲット4", ""};
// The same list a second time.
inline constexpr auto& tblSubjectHero2 = tblSubjectHero;
// Left side of a status condition.
inline constexpr const char* tblLeftSource[] = {"ステータス", "変数", "フロー変数", ""};
// Its variant without flow variables.
inline constexpr const char* tblLeftSourceShort[] = {"ステータス", "変数", ""};
// Right side of a status condition.
inline constexpr const char* tblRightSource[] = {"定数", "乱数", "ステータス", "変数", "フロー変数", ""};
// Its variant without flow variables.
inline constexpr const char* tblRightSourceShort[] = {"定数", "乱数", "ステータス", "変数", ""};
// Comparison operators.
inline constexpr const char* tblCompare[] = {"である", "でない",       "以上",         "以下", "より上",
                                             "より下", "の倍数である", "の倍数でない", ""};
// The sense of a whole condition: 1 inverts it.
inline constexpr const char* tblCondSense[] = {"なら", "でないなら", ""};
// Areas of a distance condition.
inline constexpr const char* tblDistanceArea[] = {"横", "前", "後", "縦", "前Y", "後Y", "円", ""};
// Inside or outside the distance.
inline constexpr const char* tblInsideOutside[] = {"以内", "外", ""};
// Display of the distance area.
inline constexpr const char* tblDistanceDisplay[] = {"表示しない", "表示する", "テストプレイ時のみ表示", ""};
// States of "ステータス条件3".
inline constexpr const char* tblCondState[] = {
    "左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)", "画面内にいる", "存在している", ""};
// Chara variables.
inline constexpr const char* tblCharaVar[] = {"1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3",
                                              "4 キャラ変数-4", "5 キャラ変数-5", "6 キャラ変数-6",
                                              "7 キャラ変数-7", "8 キャラ変数-8", ""};
// Flow variables.
inline constexpr const char* tblFlowVar[] = {"1 フロー変数A", "2 フロー変数B", ""};
// Variable kinds.
inline constexpr const char* tblVarKind[] = {"コモン変数", "ステージ変数", ""};
// Variable kinds with chara and flow variables.
inline constexpr const char* tblVarKindAll[] = {"コモン変数", "ステージ変数", "キャラ変数", "フロー変数", ""};

// Statuses, the rows that a status condition or a status operation selects by number.
struct STATUSROW {
  const char* pName;
  std::int32_t nMin, nMax;    // first range
  std::int32_t nMin2, nMax2;  // second range
  std::int32_t anFlag[3];
};

// Statuses of a chara.
inline constexpr STATUSROW tblCharaStatus[] = {
    {"キャラ変数", -999999, 999999, -999999, 999999, {0, 0, 1}},
    {"HP", 0, 999999, -999999, 999999, {0, 1, 1}},
    {"SP", 0, 999999, -999999, 999999, {0, 1, 1}},
    {"最大HP", 0, 999999, -999999, 999999, {0, 0, 1}},
    {"最大SP", 0, 999999, -999999, 999999, {0, 0, 1}},
    {"キャラID", 0, 99, -99, 99, {0, 0, 0}},
    {"X座標", -16384, 16384, -16384, 16384, {0, 0, 0}},
    {"Y座標", -16384, 16384, -16384, 16384, {0, 0, 0}},
    {"Z座標", 0, 8, -8, 8, {0, 0, 0}},
    {"マーク番号", 0, 119, -121, 119, {0, 0, 0}},
    {"視界範囲(hbl)", 0, 40, -40, 40, {0, 0, 1}},
    {"体当たりの威力", -999999, 999999, -999999, 999999, {0, 0, 1}},
    {"体当たりの衝撃", -20, 20, -20, 20, {0, 0, 1}},
    {"防御力", 0, 999999, -999999, 999999, {0, 0, 1}},
    {"衝撃耐性", 0, 20, -20, 20, {0, 0, 1}},
    {"止まりやすさ", 0, 200, -200, 200, {0, 0, 1}},
    {"倒したら獲得するスコア", -999999, 999999, -999999, 999999, {0, 0, 1}},
};

// Statuses of the subject "システム".
inline constexpr STATUSROW tblSystemStatus[] = {
    {"時間", 0, 999, -999, 999, {0, 0, 1}},
    {"横スクロール速度", -480, 480, -480, 480, {0, 0, 1}},
    {"縦スクロール速度", -480, 480, -480, 480, {0, 0, 1}},
    {"スコア", 0, 999999, -999999, 999999, {0, 0, 1}},
    {"残り人数", 0, 99, -99, 99, {0, 0, 1}},
};

// Switch statuses: a value range, a third value and the names of the values.
struct SWITCHSTATUSROW {
  const char* pName;
  std::int32_t nMin, nMax;
  std::int32_t nThird;
  const char* const* ppValueNames;
};

// "消滅" has the single value name "ON".
inline constexpr const char* tblVanishValue[] = {"ON", ""};

inline constexpr SWITCHSTATUSROW tblSwitchStatus[] = {
    {"消滅", 0, 0, 0, tblVanishValue},
    {"透明", 0, 1, 0, tblSwitchB},
    {"向き固定", 0, 1, 0, tblSwitchA},
    {"飛行", 0, 3, 0, tblFlying},
    {"無敵", 0, 2, 0, tblInvincibility},
    {"巨大化", 1, 10, 1, tblScale},
    {"オートスクロールとシンクロ", 0, 1, 0, tblSwitchA},
};

// Status operations.
// Operators of the status operations, as CalcStatus applies them.
inline constexpr const char* tblStatusOp[] = {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％", ""};
// Calculation modes of the status operations.
inline constexpr const char* tblCalcMode[] = {"通常の計算", "最大値に対する％で指定", "現在値に対する％で指定", ""};
// Coordinate systems of the status operations.
inline constexpr const char* tblStatusCoord[] = {"相対座標", "絶対座標", "画面座標", ""};

// Flow operation and item flow change.
// The object whose flows "フローの操作" operates.
inline constexpr const char* tblFlowObject[] = {"自分", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};
// The same list once more.
inline constexpr auto& tblFlowObject2 = tblFlowObject;
// Operations of "フローの操作".
inline constexpr const char* tblFlowOperation[] = {"開始", "終了", "一時停止", "再開", "削除", "永久停止", ""};
// Flows an operation applies to.
inline constexpr const char* tblFlowScope[] = {"このフロー", "このフロー以外全て", "指定IDのフロー", ""};
// Modes of the item command "フローの変更".
inline constexpr const char* tblItemFlowMode[] = {"追加", "変更", "削除", ""};
// Flow IDs of "フローの変更", 0 deleting every flow.
inline constexpr const char* tblFlowIdDeleteAll[] = {"全て削除", "A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                     "J",        "K", "L", "M", "N", "O", "P", "Q", "R", "S",
                                                     "T",        "U", "V", "W", "X", "Y", "Z", ""};

// Other commands.
// Next stage of "ステージクリア".
inline constexpr const char* tblNextStage[] = {"次のステージへ", "番号で指定", "パスで指定", "ワールドクリア", ""};
// Facing after "ステージクリア".
inline constexpr const char* tblClearFacing[] = {"左向き", "右向き", "ステージクリア時の向きと同じ", ""};
// Positions of "メッセージ".
inline constexpr const char* tblMessagePos[] = {"画面中央に表示",
                                                "自分の上に表示",
                                                "自分の下に表示",
                                                "自分の中心に表示",
                                                "主人公の上に表示",
                                                "主人公の下に表示",
                                                "主人公の中心に表示",
                                                "画面座標で指定（左上を指定）",
                                                "画面座標で指定（中心を指定）",
                                                "ステージ座標で指定（左上を指定）",
                                                "ステージ座標で指定（中心を指定）",
                                                ""};
// Durations of "メッセージ".
inline constexpr const char* tblMessageDuration[] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定",
                                                     ""};
// Choices of "ターゲットの設定".
inline constexpr const char* tblTargetChoice[] = {"主人公",
                                                  "自分",
                                                  "最も近いキャラ",
                                                  "キャラ（キャラIDで指定）",
                                                  "親キャラ（自分を召喚したキャラ）",
                                                  "子キャラ（最後に召喚したキャラ）",
                                                  "子キャラ（条件付き。後で召喚したキャラ優先)",
                                                  "ターゲット1",
                                                  "ターゲット2",
                                                  "ターゲット3",
                                                  "ターゲット4",
                                                  ""};
// Search ranges of "ターゲットの設定".
inline constexpr const char* tblTargetSearch[] = {"全範囲（画面内のキャラ優先）", "全範囲", "画面内", ""};
// What "ターゲットの設定" does when it finds none.
inline constexpr const char* tblTargetNone[] = {"ターゲット無し", "ターゲットを変更しない", ""};
// Object kinds of "ターゲットの設定".
inline constexpr const char* tblTargetObject[] = {"キャラ",
                                                  "ショット",
                                                  "子以下のキャラ",
                                                  "子のショット",
                                                  "子以下のキャラと子以下のショット",
                                                  "子以下のキャラと孫以下のショット",
                                                  ""};
// Ranges of "ターゲットの設定".
inline constexpr const char* tblTargetRange[] = {"画面内", "全範囲", ""};
// Palettes of a command.
inline constexpr const char* tblPaletteKind[] = {"コモンパレット", "ステージパレット", ""};
// The common palette only.
inline constexpr const char* tblPaletteKindCommon[] = {"コモンパレット", ""};
// Positions of "ピクチャーの表示".
inline constexpr const char* tblPicturePos[] = {"画面中央に表示",
                                                "キャラの中心に表示",
                                                "主人公の中心に表示",
                                                "画面座標で指定（左上を指定）",
                                                "画面座標で指定（中心を指定）",
                                                "ステージ座標で指定（左上を指定）",
                                                "ステージ座標で指定（中心を指定）",
                                                ""};
// Durations of "ピクチャーの表示".
inline constexpr const char* tblPictureDuration[] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定",
                                                     ""};
// Playing modes of an anime.
inline constexpr const char* tblAnimePlay[] = {"通常実行", "反転実行", "往復実行", ""};
// Show, hide or toggle.
inline constexpr const char* tblShowHide[] = {"表示", "非表示", "反転(表示⇔非表示)", ""};

// Movement.
// Destination of a movement: by direction or to a point.
inline constexpr const char* tblAimKind[] = {"方向で指定", "目標座標で指定", ""};
// Destination modes of "ワープ" (cEdMove field 1).
inline constexpr const char* tblWarpDest[] = {"方向と距離で指定",
                                              "ターゲット1からの方向と距離で指定",
                                              "ターゲット2からの方向と距離で指定",
                                              "ターゲット3からの方向と距離で指定",
                                              "ターゲット4からの方向と距離で指定",
                                              "目標座標で指定",
                                              ""};
// Movement directions, the codes of eMoveDirection.
inline constexpr const char* tblMoveDirection[] = {"前", "後",   "左",   "右",   "前Y",  "後Y",      "上",
                                                   "下", "左上", "左下", "右上", "右下", "入力方向", ""};
// Coordinate systems with the start position.
inline constexpr const char* tblMoveCoordStart[] = {"配置位置からの相対座標", "相対座標", "絶対座標", "画面座標", ""};
// Coordinate systems of a movement.
inline constexpr const char* tblMoveCoord[] = {"相対座標", "絶対座標", "画面座標", ""};
// Units in blocks or dots.
inline constexpr const char* tblUnit[] = {"(bl)で指定", "(dot)で指定", ""};
// Units in half blocks or dots.
inline constexpr const char* tblHalfBlockUnit[] = {"(hbl)で指定", "(dot)で指定", ""};
// Reference points of a chara.
inline constexpr const char* tblRefPoint[] = {"キャラの中心", "キャラの中央下", "歩行なら中央下、飛行なら中心", ""};
// Target slots.
inline constexpr const char* tblTargetSlot[] = {"ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};
// Turning senses of a circular movement.
inline constexpr const char* tblTurnSense[] = {"右回り", "左回り", "左向きなら右回り、右向きなら左回り",
                                               "左向きなら左回り、右向きなら右回り", ""};
// Animation while moving (cEdMove field 34).
inline constexpr const char* tblMoveAnime[] = {"移動アニメ", "静止アニメ", "その他", ""};
// Facings of "向き変更" (its parameter 0).
inline constexpr const char* tblFacingChange[] = {"左を向く",
                                                  "右を向く",
                                                  "ターゲット1がいる方を向く",
                                                  "ターゲット1がいる方の逆を向く",
                                                  "ターゲット2がいる方を向く",
                                                  "ターゲット2がいる方の逆を向く",
                                                  "ターゲット3がいる方を向く",
                                                  "ターゲット3がいる方の逆を向く",
                                                  "ターゲット4がいる方を向く",
                                                  "ターゲット4がいる方の逆を向く",
                                                  "最後にブロックが当たった方を向く",
                                                  "最後にブロックが当たった方の逆を向く",
                                                  ""};
// Values a movement is given by.
inline constexpr const char* tblValuesGiven[] = {"時間と速度を指定", "時間と距離を指定", "速度と距離を指定", ""};
// Time or speed.
inline constexpr const char* tblTimeOrSpeed[] = {"時間を指定", "速度を指定", ""};
// Height modes of "ジャンプ".
inline constexpr const char* tblJumpHeight[] = {"高さがキーで調節できない", "高さがキーで調節できる(主人公のみ有効)",
                                                "慣性移動速度に応じて高さを決定(主人公のみ有効)", ""};

// Shots and summons.
// Shot formations (cEdShot field 2).
inline constexpr const char* tblFormation[] = {"直進A", "直進B", "拡散", "落雷", "爆発", "包囲", ""};
// Shot movement types (cEdShot field 28).
inline constexpr const char* tblShotMove[] = {"直進",
                                              "主人公を狙う",
                                              "近いキャラを狙う",
                                              "ターゲットを狙う",
                                              "主人公へ誘導",
                                              "近いキャラへ誘導（対象死亡時、誘導を無効化）",
                                              "ターゲットへ誘導",
                                              "近いキャラへ誘導（対象死亡時、対象を変更）",
                                              "ウェーブ",
                                              "落下",
                                              ""};
// A target choice of the shot commands.
inline constexpr const char* tblShotTarget[] = {"ターゲット", "主人公", "自分", ""};
// Modes of "ブロック召喚".
inline constexpr const char* tblBlockSummon[] = {"ブロックを召喚", "ブロックを消す",
                                                 "ブロックがなければ召喚、ブロックがあれば消す", ""};
// Palette of a summoned object (cEdShot field 58).
inline constexpr const char* tblSummonPalette[] = {"コモンパレット", "ステージパレット", ""};
// The common palette only.
inline constexpr const char* tblSummonPaletteCommon[] = {"コモンパレット", ""};
// A choice for summoned objects.
inline constexpr const char* tblSummonChoice[] = {"パレットの設定に準ずる", "使用者と同じ", "番号で指定", ""};

// Effects.
// Chara-effect kinds: row n names kind n + 1.
inline constexpr const char* tblCharaEffectKind[] = {
    "破裂", "分割（横）", "分割（縦）", "波（横）", "波（縦）", "点滅",     "回転A",  "回転B", "回転（奥）",
    "円",   "拡大",       "レンズ",     "色変化",   "半透明",   "モザイク", "ぼかし", ""};
// Screen-effect kinds: row n names kind n + 1.
inline constexpr const char* tblScrEffectKind[] = {
    "移動", "振動（横）", "振動（縦）", "分割（横）", "分割（縦）", "波（横）", "波（縦）",
    "点滅", "回転",       "円",         "拡大",       "レンズ",     "モザイク", ""};
