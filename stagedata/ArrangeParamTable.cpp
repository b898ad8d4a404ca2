/*
 * Builds tblArrangeParam, one list of labelled ranges per command type, and answers range queries
 * against it. InitArrangeParamTable must run before ArrangeParamRange, which indexes the table
 * directly. Rows whose range depends on the command's formation or shot movement type hold a
 * placeholder here; FindKindRow recognises them by type and row index and sends the lookup to
 * tblFormationParam or tblShotMoveParam, indexed by kind and offset. An out-of-range kind yields
 * an empty range, and ArrangeParamKindKnown lets callers test for that first.
 */
#include "stagedata/ArrangeParamTable.h"

#include <initializer_list>

#include "stagedata/ParamDescTables.h"

// Indexed by command type, then by row; filled only by InitArrangeParamTable.
cVector<cVector<PARAMRANGE>> tblArrangeParam;

namespace {

// Marks the rows that FirstFormationRow and kFirstShotMoveRow point at, whose real range is taken
// from the formation or movement-type descriptor table instead.
constexpr std::int32_t kAnyValue = 2147483647;  // replaced by the formation or movement-type range

// Replaces one type's whole list; types never passed here keep an empty list after
// InitArrangeParamTable.
void SetRows(int type, std::initializer_list<PARAMRANGE> rows) {
  cVector<PARAMRANGE>& list = tblArrangeParam[type];
  list.resize(rows.size());
  int index = 0;
  // The initializer order becomes the row index that ArrangeParamRange and FindKindRow use.
  for (const PARAMRANGE& row : rows) list[index++] = row;
}

// The first of the three formation-specific rows of a command type, or -1.
int FirstFormationRow(int type) {
  // Each case is the index of the first formation-specific row in that type's list below; type 14
  // has three rows before it, so 3.
  switch (type) {
    case 11: return 2;
    case 13: return 1;
    case 14: return 3;
    case 15: return 2;
    default: return -1;
  }
}

// In type 11's list, index 16 is the first movement-type-specific row, after the ordinary and
// formation rows.
constexpr int kShotType = 11;
constexpr int kFirstShotMoveRow = 16;

// Where a formation- or movement-type-specific row takes its range: the descriptor table, its
// kinds and values per kind, the command's kind and the row's value of it. A plain row has none.
struct KINDROW {
  // Null marks a plain row whose range comes from tblArrangeParam itself.
  const PARAMDESC* pTable = nullptr;
  int nKinds = 0;
  int nValuesPerKind = 0;
  int nKind = 0;
  int nValue = 0;
};

KINDROW FindKindRow(int type, int index, int formation, int shotMove) {
  const int first = FirstFormationRow(type);
  // Example: type 14, index 4 gives the formation table with the command's formation as kind and
  // value 1, the second formation-specific row.
  if (first >= 0 && index >= first && index < first + kValuesPerFormation)
    return {tblFormationParam, kFormationCount, kValuesPerFormation, formation, index - first};
  if (type == kShotType && index >= kFirstShotMoveRow && index < kFirstShotMoveRow + kValuesPerShotMove)
    return {tblShotMoveParam, kShotMoveCount, kValuesPerShotMove, shotMove, index - kFirstShotMoveRow};
  // A value-initialised row with a null table, so callers treat the index as plain.
  return {};
}

// A negative kind or one at or past the kind count is unknown, and the descriptor table is then
// never indexed with it.
bool IsKnownKind(const KINDROW& row) { return row.nKind >= 0 && row.nKind < row.nKinds; }

}  // namespace

void InitArrangeParamTable() {
  // Clearing before resizing makes a second call rebuild every list from empty instead of keeping
  // rows of types not set below.
  tblArrangeParam.clear();
  tblArrangeParam.resize(kArrangeTypeCount);
  SetRows(2, {{"目標X", -16383, 16383},
              {"目標X(dot)", -640, 640},
              {"目標Y", -16383, 16383},
              {"目標Y(dot)", -640, 640},
              {"角度", -7200, 7200},
              {"分身値による増加角度", -7200, 7200}});
  SetRows(5, {{"目標のズレX(bl)", -640, 640},
              {"目標Xのズレ(dot)", -640, 640},
              {"目標Yのズレ(bl)", -640, 640},
              {"目標Yのズレ(dot)", -640, 640},
              {"角度", -7200, 7200},
              {"分身値による増加角度", -7200, 7200}});
  SetRows(6, {{"誘導性能の悪さ", 0, 10},
              {"分身値による増加誘導性能の悪さ", 0, 10},
              {"目標Xのズレ(bl)", -640, 640},
              {"目標Xのズレ(dot)", -640, 640},
              {"目標Yのズレ(bl)", -640, 640},
              {"目標Yのズレ(dot)", -640, 640}});
  // Types 9 and 10 each have a single sound row with the same range.
  SetRows(9, {{"効果音", 1, 9999}});
  SetRows(10, {{"効果音", 1, 9999}});
  // The only type with both formation rows (2 to 4) and movement-type rows (16 to 18); indices 16
  // onward must stay where kFirstShotMoveRow expects them.
  SetRows(11, {{"グラフィック", 1, 120},
               {"Z座標", 0, 7},
               {"フォーメーション固有1", 0, kAnyValue},
               {"フォーメーション固有2", 0, kAnyValue},
               {"フォーメーション固有3", 0, kAnyValue},
               {"発射数", 1, 127},
               {"発射数に対する分身数", 0, 20},
               {"角度のズレ", -7200, 7200},
               {"分身値による角度のズレ", -7200, 7200},
               {"分散角度", 0, 180},
               {"発射位置のズレX(dot)", -640, 640},
               {"分身値による発射位置のズレX(dot)", -640, 640},
               {"発射位置のズレY(dot)", -640, 640},
               {"分身値による発射位置のズレY(dot)", -640, 640},
               {"効果音", 1, 9999},
               {"勢力", 0, 7},
               {"移動タイプ固有1", 0, kAnyValue},
               {"移動タイプ固有2", 0, kAnyValue},
               {"移動タイプ固有3", 0, kAnyValue},
               {"速度", -200, 200},
               {"分身値による増加速度", -200, 200},
               {"加速度", -200, 200},
               {"分身値による増加加速度", -200, 200},
               {"飛距離(hbl)", 0, 64},
               {"分身値による増加飛距離", -40, 40},
               {"存在時間(1/10s)", 1, 999},
               {"分身値よる増加存在時間", -99, 99},
               {"消滅値", 1, 9},
               {"威力", -999999, 999999},
               {"衝撃", -20, 20},
               {"エフェクト", 1, 999},
               {"取得アイテム", 1, 9999}});
  SetRows(12, {{"勢力", 0, 7},
               {"Z座標", 0, 7},
               {"威力", -999999, 999999},
               {"衝撃", -20, 20},
               {"エフェクト", 1, 999},
               {"取得アイテム", 1, 9999},
               {"効果音", 1, 9999}});
  SetRows(13, {{"ブロック", 1, 9999},
               {"フォーメーション固有1", 0, kAnyValue},
               {"フォーメーション固有2", 0, kAnyValue},
               {"フォーメーション固有3", 0, kAnyValue},
               {"数", 1, 127},
               {"召喚位置のズレX(dot)", -640, 640},
               {"召喚位置のズレY(dot)", -640, 640},
               {"効果音", 1, 9999}});
  SetRows(14, {{"キャラ", 1, 9999},
               {"存在時間(1/10s)", 1, 9999},
               {"勢力", 0, 7},
               {"フォーメーション固有1", 0, kAnyValue},
               {"フォーメーション固有2", 0, kAnyValue},
               {"フォーメーション固有3", 0, kAnyValue},
               {"数", 1, 127},
               {"召喚位置のズレX(dot)", -640, 640},
               {"召喚位置のズレY(dot)", -640, 640},
               {"効果音", 1, 9999}});
  SetRows(15, {{"アイテム", 1, 9999},
               {"存在時間(1/10s)", 1, 9999},
               {"フォーメーション固有1", 0, kAnyValue},
               {"フォーメーション固有2", 0, kAnyValue},
               {"フォーメーション固有3", 0, kAnyValue},
               {"数", 1, 127},
               {"召喚位置のズレX(dot)", -640, 640},
               {"召喚位置のズレY(dot)", -640, 640},
               {"効果音", 1, 9999}});
  // Types without placeholder rows, like this one, are plain for every index in FindKindRow.
  SetRows(17, {{"次のステージの番号", 1, 99},
               {"次のステージの初期位置X(bl)", 0, 999},
               {"次のステージの初期位置Y(bl)", 0, 999},
               {"クリア後のワールドマップの位置X", 0, 999},
               {"クリア後のワールドマップの位置Y", 0, 999}});
  SetRows(19, {{"メッセージID", 0, 999},
               {"座標X", 0, 16383},
               {"座標Y", 0, 16383},
               {"表示位置のズレX(dot)", -999, 999},
               {"表示位置のズレY(dot)", -999, 999}});
  SetRows(20, {{"距離(hbl)", 0, 64},
               {"分身値による増加距離(hbl)", -40, 40},
               {"目標X", -16383, 16383},
               {"目標Y", -16383, 16383},
               {"目標Xのズレ(dot)", -640, 640},
               {"目標Yのズレ(dot)", -640, 640}});
  SetRows(21, {{"対象勢力", 0, 7}, {"対象キャラID", 0, 99}, {"キャラ変数と比較する数値", -999999, 999999}});
  SetRows(22, {{"変数（左辺）", 1, 999},
               {"定数", -999999, 999999},
               {"乱数の最小値", -999999, 999999},
               {"乱数の最大値", -999999, 999999},
               {"変数（右辺）", 1, 999}});
  SetRows(24, {{"対象勢力", 0, 7}});
  SetRows(25, {{"アイテム", 1, 9999}});
  SetRows(26, {{"グラフィック", 1, 999}, {"ズレ", -999, 999}});
  SetRows(29, {{"エフェクト", 1, 999},
               {"座標X", 0, 16383},
               {"座標Y", 0, 16383},
               {"表示位置のズレX(dot)", -999, 999},
               {"表示位置のズレY(dot)", -999, 999},
               {"拡大率(%)", 1, 1000}});
  SetRows(30, {{"キャラエフェクト", 1, 999}});
  SetRows(31, {{"画面エフェクト", 1, 999}});
  SetRows(32, {{"ピクチャー", 1, 9999},
               {"ピクチャーID", 0, 999},
               {"座標X", 0, 16383},
               {"座標Y", 0, 16383},
               {"表示位置のズレX(dot)", -999, 999},
               {"表示位置のズレY(dot)", -999, 999},
               {"拡大率(%)", 1, 1000}});
  SetRows(33, {{"R", 0, 255}, {"G", 0, 255}, {"B", 0, 255}, {"%", 0, 100}});
  SetRows(34, {{"背景番号", 1, 8}});
  SetRows(35, {{"効果音", 1, 9999}});
  SetRows(36, {{"BGM", 1, 999}});
}

// Plain rows index tblArrangeParam without checks, so type must be below kArrangeTypeCount and
// index within that type's list; type 11, index 17, shotMove 2 instead reads descriptor
// 2*kValuesPerShotMove + 1 of tblShotMoveParam.
PARAMRANGE ArrangeParamRange(int type, int index, int formation, int shotMove) {
  const KINDROW row = FindKindRow(type, index, formation, shotMove);
  if (!row.pTable) return tblArrangeParam[type][index];
  // An unknown kind returns a value-initialised range rather than reading outside the descriptor
  // table.
  if (!IsKnownKind(row)) return {};
  const PARAMDESC& desc = row.pTable[row.nKind * row.nValuesPerKind + row.nValue];
  // The descriptor's own label replaces the placeholder's generic one.
  return {desc.pLabel, desc.nMin, desc.nMax};
}

bool ArrangeParamKindKnown(int type, int index, int formation, int shotMove) {
  const KINDROW row = FindKindRow(type, index, formation, shotMove);
  // True for every plain row whatever kinds are passed; false only for a kind-specific row whose
  // kind is out of range.
  return !row.pTable || IsKnownKind(row);
}
