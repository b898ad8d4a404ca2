#pragma once
// The label lists that name the choices of the stage settings and of the block, chara and item
// parameters: row i names the stored value i unless a list says otherwise. The editor shows them;
// the program keeps them as the vocabulary of the stored values. Each list ends with an empty
// string, which is not a row.

// Blocks, palettes and inheritance.
// Generic switch; the choices of the statuses "向き固定" and "オートスクロールとシンクロ".
inline constexpr const char* tblSwitchA[] = {"OFF", "ON", ""};
// The editor's choice between the two palettes (not stored).
inline constexpr const char* tblPaletteChoice[] = {"ステージパレット", "コモンパレット", ""};
// Palette kind 0-2 of a placed object or stage palette entry.
inline constexpr const char* tblInheritSource[] = {"継承しない", "コモンパレット", "ステージパレット", ""};
// Palette kind 0, 1 of a common palette entry.
inline constexpr const char* tblInheritSourceCommon[] = {"継承しない", "コモンパレット", ""};
// Palette kind 0 and, as the second row, kind 2.
inline constexpr const char* tblInheritSourceStage[] = {"継承しない", "ステージパレット", ""};
// Palette kind 0.
inline constexpr const char* tblInheritSourceNone[] = {"継承しない", ""};
// Graphic kind 0-4 of blocks, charas and items.
inline constexpr const char* tblGraphicKind[] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
// The same kinds for a second graphic choice.
inline constexpr auto& tblGraphicKind2 = tblGraphicKind;
// Generic switch; the choices of the status "透明".
inline constexpr auto& tblSwitchB = tblSwitchA;
// Overlay display 0-2 of blocks and items.
inline constexpr const char* tblDisplay[] = {"表示しない", "表示する", "エディターでのみ表示", ""};
// Block hit type 0-2.
inline constexpr const char* tblBlockHit[] = {"当たらない", "当たる", "主人公が当たると即死", ""};
// Block pass group: row 0 the stored 255, rows 1-8 the groups 0-7.
inline constexpr const char* tblPassGroup[] = {"なし", "0", "1", "2", "3", "4", "5", "6", "7", ""};
// Block effect 0-5 (X is the effect value).
inline constexpr const char* tblBlockEffect[] = {
    "なし", "ジャンプ X=高さ(hbl)", "ジャンプ禁止", "移動速度変更 X=％", "左移動 X=移動速度", "右移動 X=移動速度", ""};
// Item kind 0-2 of a block.
inline constexpr const char* tblBlockItem[] = {"なし", "コモンパレット", "ステージパレット", ""};
// Item kind 0, 1 of a common palette block.
inline constexpr const char* tblBlockItemCommon[] = {"なし", "コモンパレット", ""};

// Charas.
// Control 0 player, 1 computer.
inline constexpr const char* tblControl[] = {"プレイヤー", "コンピューター", ""};
// A choice of the single row "1".
inline constexpr const char* tblOne[] = {"1", ""};
// Fly mode 0-3; the choices of the status "飛行".
inline constexpr const char* tblFlying[] = {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)",
                                            "ON (ブロックに当たると即死)", ""};
// Invincibility 0-2; the choices of the status "無敵".
inline constexpr const char* tblInvincibility[] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
// Generic switch.
inline constexpr auto& tblSwitchC = tblSwitchA;
// Scale 1-10 (row = scale - 1); the choices of the status "巨大化".
inline constexpr const char* tblScale[] = {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
// Scale 2-10.
inline constexpr const char* tblScaleNoNone[] = {"×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
// Sight shape 0-4.
inline constexpr const char* tblSight[] = {"画面内全て",           "キャラを中心とした円形",
                                           "キャラの前方に円形",   "キャラを中心とした正方形",
                                           "キャラの前方に正方形", ""};
// Body box kind 0-3.
inline constexpr const char* tblBodyBox[] = {"キャラ対キャラの当たり判定範囲（推奨）",
                                             "キャラ対ショットの当たり判定範囲", "ショット対キャラの当たり判定範囲",
                                             "32×32", ""};
// The editor's four-way range choice.
inline constexpr const char* tblRange[] = {"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲", ""};
// The editor's three-way condition on range and group.
inline constexpr const char* tblRangeCondition[] = {
    "範囲かグループが真なら成立", "一度範囲かグループが真になると、以後無条件で成立", "範囲とグループが偽なら成立", ""};

// Items.
// Pick-up mode 0-2.
inline constexpr const char* tblPickUp[] = {"1回だけ取れる", "何回でも取れる", "取れない", ""};

// Stages.
// Horizontal and vertical scroll type 0, 1.
inline constexpr const char* tblScrollType[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
// The editor's direction when the stage width changes (not stored).
inline constexpr const char* tblWidthChange[] = {"右方向へ拡張（または右を削除）", "左方向へ拡張（または左を削除）",
                                                 ""};
// The editor's direction when the stage height changes (not stored).
inline constexpr const char* tblHeightChange[] = {"下方向へ拡張（または下を削除）", "上方向へ拡張（または上を削除）",
                                                  ""};
// Hit level 1-19 (row = level - 1).
inline constexpr const char* tblHitLevel[] = {
    "レベル1 (速度制限=60)",  "レベル2 (速度制限=120)",  "レベル3 (速度制限=180)", "レベル4 (速度制限=240)",
    "レベル5 (速度制限=300)", "レベル6 (速度制限=360)",  "レベル7 (速度制限=420)", "レベル8 (速度制限=480)",
    "レベル9 (速度制限=540)", "レベル10 (速度制限=600)", "レベル1 (速度制限=600)", "レベル2 (速度制限=600)",
    "レベル3 (速度制限=600)", "レベル4 (速度制限=600)",  "レベル5 (速度制限=600)", "レベル6 (速度制限=600)",
    "レベル7 (速度制限=600)", "レベル8 (速度制限=600)",  "レベル9 (速度制限=600)", ""};
// Hit-test sub-steps 0-5.
inline constexpr const char* tblHitSubSteps[] = {"最大 (当たり判定レベルと同じ)",
                                                 "1 (対応速度=60)",
                                                 "2 (対応速度=最大120)",
                                                 "3 (対応速度=最大180)",
                                                 "4 (対応速度=最大240)",
                                                 "5 (対応速度=最大300)",
                                                 ""};
// Box alignment 0 centred, 1 bottom.
inline constexpr const char* tblAlignment[] = {"中央", "下", ""};
// The same alignments in short form.
inline constexpr const char* tblAlignmentShort[] = {"中", "下", ""};
// Area-mark display mode 0-2.
inline constexpr const char* tblAreaMarkDisplay[] = {"表示しない", "表示する", "枠のみ表示", ""};
// Area-mark colour 0-7.
inline constexpr const char* tblAreaMarkColor[] = {"赤", "緑", "青", "黄", "赤紫", "青紫", "黒", "虹", ""};
// The editor's horizontal / vertical choice.
inline constexpr const char* tblDirectionHV[] = {"水平方向", "垂直方向", ""};
