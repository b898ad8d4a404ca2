#pragma once
// The label lists of system data values: entry n names the stored value n. The editor shows
// them; the program keeps them as the vocabulary of the stored values (the font faces, which
// start-up reads, are a table of their own). Each list ends with an empty string, which is not
// an entry.

// `m_nFontDecoration`.
inline constexpr const char* tblFontDecoration[] = {"なし", "影", "縁", ""};
// `m_nDrawMode`.
inline constexpr const char* tblDrawMode[] = {"速度重視", "互換性重視", ""};
// `m_nReplayNaming`.
inline constexpr const char* tblReplayNaming[] = {
    "[年]_[月日]_[時分秒]_[ステージファイル名]_[バリエーションの変数番号]_[バリエーションの値]_[ステージクリアしたか]",
    "[年]_[月日]_[時分秒]_[ステージ名]_[バリエーションの変数番号]_[バリエーションの値]_[ステージクリアしたか]",
    ""};
// `m_bTrueColor`.
inline constexpr const char* tblColorMode[] = {"256色(8bit) カラーパレットあり", "1677万色(24bit) カラーパレットなし", ""};
// `m_nDDDepth`.
inline constexpr const char* tblDDDepth[] = {"32bit(1677万色)", "16bit(32768色)", "8bit(256色)", ""};
// `m_nD3DDepth`.
inline constexpr const char* tblD3DDepth[] = {"32bit(1677万色)", "16bit(32768色)", ""};
// Colour names of the editor.
inline constexpr const char* tblColorName[] = {"なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色", ""};
