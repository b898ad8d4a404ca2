// The values of a new project.
#include "project/SystemData.h"

#include <iterator>

// Used for a new project, and again by Upgrade, which puts it back into projects older than
// version 932.
const char* const kDefaultOptionHelp =
    "「手動登録」によるランキング登録はステージクリア時にF3キーを押しましょう。\r\n"
    "\r\n"
    "リプレイは自動保存の設定に関係なくF1・F2キーでも手動保存できます。\r\n"
    "F1キー:現在プレイ中のステージにおける今回のプレイを保存\r\n"
    "F2キー:現在プレイ中のステージにおける1つ前のプレイを保存\r\n"
    "\r\n"
    "「リプレイ再生順」の「ソート順＆ステージクリアのみ」では、ファイル名の最後が\r\n"
    "「_CLEAR_」となっているリプレイのみが再生対象となります。";

// A text's index is how it is looked up. Upgrade inserts the later texts at these same positions
// and copies entries 32 to 38 from here for files before version 943, so the order must stay as it
// is.
const char* const kDefaultSystemText[kSystemTextCount] = {
    "ワールド",
    "ステージ",
    "スコア",
    "ハイスコア",
    "トータルスコア",
    "スコア",
    "残り時間",
    "クリア時間",
    "残りHP",
    "残りSP",
    "ステージに挑む",
    "やっぱりやめる",
    "セーブする",
    "やっぱりやめる",
    "オートセーブＯＮ",
    "オートセーブＯＦＦ",
    "保存先が不明です！一度は「セーブ」して下さい！",
    "タイトルへ戻る",
    "やっぱりやめる",
    "しゅうりょう",
    "つづける",
    "リトライ",
    "マップへ戻る",
    "次のリプレイへ",
    "前のリプレイへ",
    "リプレイの選択へ",
    "リトライ",
    "マップへ戻る",
    "Vキーでジャンルの切り替え",
    "スペースキーでタイトルへ戻る",
    "スペースキーで終了",
    "F3キーでランキングへ登録",
    "Cキー：ソートの切り替え",
    "Vキー：エクスプローラーで開く",
    "Aキー：ファイル情報の更新",
    "更新日時順↓（推奨）",
    "更新日時順↑",
    "ファイル名順↓",
    "ファイル名順↑",
};

namespace {

// Seven captions. Menu takes the count from the array, so no length constant bounds this list.
const char* const kTitleMenu[] = {"はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう"};
const char* const kMapMenu[kMapMenuCount] = {"セーブ", "オートセーブ", "もどる", "タイトルへ"};
const char* const kOptionMenu[kOptionMenuCount] = {
    "カラー",         "ゲームパッド",     "BGM",           "SE",
    "ランキング登録", "ランキング登録名", "リプレイ自動保存", "リプレイ再生順",
    "リプレイのメッセージ自動進行秒数", "もどる",
};

// Every entry of a new project's menus is shown.
template <std::size_t N>
cVector<cCmd> Menu(const char* const (&captions)[N]) {
  cVector<cCmd> menu;
  for (const char* caption : captions) menu.emplace_back(1, caption);
  return menu;
}

}  // namespace

void cSystemData::SetDefaults() {
  Clear();
  m_strTitle.clear();
  m_strOptionHelp = kDefaultOptionHelp;

  m_bExtraLife = 0;
  m_nExtraLifeScore = 100;
  m_bSpacePause = 0;
  m_bPauseHidesStage = 1;
  m_bSymbolLetters = 0;
  m_nFontFace = 60;
  m_nFontDecoration = 1;
  m_bCenterGlyphs = 0;
  m_bReplayOn = 1;
  m_bTitleImages = 1;
  m_bNewGameSlot = 1;
  m_bOptionHelp = 1;
  m_bStoryKeepLives = 1;
  m_bStoryGameOverMenu = 1;
  m_bMapShowLives = 1;
  m_nChallengeStages = 40;
  m_bChallengeAllOpen = 1;
  m_bMapShowScore = 1;
  m_bMapMenuShowTotal = 1;
  m_bRestoreStory = 1;
  m_bStoryRetry = 1;
  m_bChallengeShowHigh = 1;
  m_bChallengeShowTotal = 1;
  m_bRestoreChallenge = 1;
  m_bChallengeRetry = 1;
  m_bRestoreFree = 1;
  m_nPaletteAnimStep = 16;
  m_bStoryBackToMap = 1;
  m_nDDDepth = 2;

  // One flag per carry group, 25 in all to match kCarryGroupCount, which is the length InsertCarry
  // resizes to.
  m_vCarry = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0};
  m_vCarryReset.assign(kCarryGroupCount, 0);
  m_vCarryReset[11] = 1;
  m_vCarryReset[12] = 1;
  m_vStatusItem = {cStatusItem(1, 1, "スコア", 4), cStatusItem(1, 1, "スコア", 3), cStatusItem(1, 1, "HP", 0),
                   cStatusItem(1, 1, "SP", 0), cStatusItem(1, 1, "人", 2)};
  // The replay mode starts with 99 lives, and the other modes with 5.
  m_vStartLives = {5, 5, 5, 99};
  m_vInfiniteLives = {1, 1, 1, 1};
  m_vPlayMode.assign(kPlayModeCount, cPlayModeInfo());
  // Modes 0 to 2 are enabled with every genre set, so CountModeFlags gives their full genre count.
  // Mode 3 keeps the defaults of cPlayModeInfo.
  for (int mode = 0; mode < 3; ++mode) {
    m_vPlayMode[mode].m_bEnabled = 1;
    m_vPlayMode[mode].m_vGenre.Fill(1);
  }
  m_vText.assign(std::begin(kDefaultSystemText), std::end(kDefaultSystemText));
  // One empty name per system sound. kSystemSoundCount is also the length Upgrade resizes to.
  m_vSystemSound.assign(kSystemSoundCount, cString());
  m_vSceneBgm.assign(kSceneBgmSlotCount, 0);
  m_vSceneBgmLoop.assign(kSceneBgmSlotCount, 1);
  m_vTitleMenu = Menu(kTitleMenu);
  m_vMapMenu = Menu(kMapMenu);
  m_vOptionMenu = Menu(kOptionMenu);
  m_vRankingModeLabel = {"手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）",
                         "自動登録（登録名固定）"};
  m_vReplaySaveLabel = {"自動保存しない", "ステージクリア時のみ", "全て保存"};
  m_vReplayOrderLabel = {"ソート順", "ソート順＆ステージクリアのみ", "同じリプレイをリピート"};

  // The key positions are fixed: Upgrade inserts keys at 0, 4 and 5, reads index 3 as VSync, and
  // sets 9 and 10 by index.
  m_vIniKey.assign(kIniKeyCount, cSystemIniKey());
  m_vIniKey[0].SetInt("Direct3D", 2);
  m_vIniKey[1].SetInt("WindowMode", 0);
  m_vIniKey[2].SetInt("Bpp", 0);
  m_vIniKey[3].SetInt("VSync", 2);
  m_vIniKey[4].SetInt("D3D_FontCache", 0);
  m_vIniKey[5].SetInt("DD_FontCache", 1);
  m_vIniKey[6].SetInt("DD_VideoStretch", 0);
  m_vIniKey[7].SetInt("ShowFps", 1);
  m_vIniKey[8].SetString("FreeStage", "");
  m_vIniKey[9].SetInt("English", 0);
  m_vIniKey[10].SetInt("Midi_DirectMusic", 1);
}
