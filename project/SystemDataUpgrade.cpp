// Bringing the system data of an older format version up to date: members the file did not hold
// get the values that keep the old behaviour, and the entries that later versions added to the
// lists are inserted at their places.
#include <type_traits>

#include "project/ListShift.h"
#include "project/SystemData.h"

namespace {

// Resizes the list to its full length, then inserts value at index; the last entry drops out.
template <class T>
void Insert(cVector<T>& list, int length, int index, const std::type_identity_t<T>& value,
            void (*shiftUp)(cVector<T>&, int)) {
  // Resizing first makes room when the file held a shorter list. With 36 texts, inserting at 12
  // grows the list to 39, moves the entries from 12 onward up by one, loses the last entry and
  // writes the new text at 12.
  list.resize(static_cast<std::size_t>(length));
  shiftUp(list, index);
  list[index] = value;
}

void InsertText(cVector<cString>& texts, int index, const char* text) {
  Insert(texts, kSystemTextCount, index, cString(text), ShiftStringsUp);
}

void InsertCarry(cVector<std::uint8_t>& carry, int index, std::uint8_t value) {
  Insert(carry, kCarryGroupCount, index, value, ShiftBytesUp);
}

void InsertIniKey(cVector<cSystemIniKey>& keys, int index, const char* name, std::int32_t value) {
  cSystemIniKey key;
  key.SetInt(name, value);
  Insert(keys, kIniKeyCount, index, key, ShiftIniKeysUp);
}

void InsertOption(cVector<cCmd>& menu, int index, std::int32_t enabled, const char* caption) {
  Insert(menu, kOptionMenuCount, index, cCmd(enabled, caption), ShiftCmdsUp);
}

}  // namespace

// Each step runs when the file is older than the version that brought its change. The steps run in
// ascending order, so every insert sees the list as the earlier steps left it. Swapping two steps
// puts entries at the wrong indices.
void cSystemData::Upgrade(std::int32_t v) {
  if (v < 113) m_bKeepTestPlayFlows = 0;
  if (v < 157) m_bTitleImages = 0;
  if (v < 167) m_bMapShowScore = m_bMapMenuShowTotal = m_bChallengeShowHigh = m_bChallengeShowTotal = 1;
  if (v < 168) InsertCarry(m_vCarry, 16, 1);
  if (v < 169) {
    Insert(m_vMapMenu, kMapMenuCount, 1, cCmd(1, "オートセーブ"), ShiftCmdsUp);
    // The three inserts at the same index run in reverse order, leaving the ON text at 12, the OFF
    // text at 13 and the message at 14.
    InsertText(m_vText, 12, "保存先が不明です！一度は「セーブ」して下さい！");
    InsertText(m_vText, 12, "オートセーブＯＦＦ");
    InsertText(m_vText, 12, "オートセーブＯＮ");
  }
  if (v < 170) m_bCenterGlyphs = 0;
  if (v < 181) {
    for (cPlayModeInfo& mode : m_vPlayMode) {
      // Resized first so that genres 3 and 4 exist; they start switched off for these older files.
      mode.m_vGenre.resize(cPlayModeInfo::kGenreCount);
      mode.m_vGenre[3] = 0;
      mode.m_vGenre[4] = 0;
    }
    InsertText(m_vText, 8, "残りHP");
    InsertText(m_vText, 9, "残りSP");
  }
  if (v < 184) m_bReplayOn = 1;
  if (v < 185) m_bExtraLife = 1;
  if (v < 187) {
    m_bTrueColor = 0;
    m_byTransColor[0] = 0;
    m_byTransColor[1] = 177;
    m_byTransColor[2] = 0;
  }
  if (v < 188) m_bRestoreStory = m_bRestoreChallenge = m_bRestoreFree = 1;
  if (v < 191) {
    m_vInfiniteLives = {0, 0, 0, 1};
    m_bStoryGameOverMenu = 0;
    m_bMapShowLives = 0;
  }
  if (v < 192) m_bRestoreTest = 1;
  if (v < 193) {
    InsertText(m_vText, 22, "リトライ");
    InsertText(m_vText, 23, "マップへ戻る");
  }
  if (v < 201) InsertCarry(m_vCarry, 14, 0);
  if (v < 202) m_vSceneBgmLoop.assign(kSceneBgmSlotCount, 1);
  if (v < 205) m_nFontFace = 60;
  if (v < 210) InsertCarry(m_vCarry, 9, 0);
  if (v < 214) m_bCompat214 = 1;
  if (v < 224) m_bStoryRetry = m_bChallengeRetry = 0;
  if (v < 261) m_bCompat261 = 1;
  if (v < 272) m_bDeathPath = 0;
  if (v < 286) {
    InsertIniKey(m_vIniKey, 0, "Direct3D", 1);
    // Index 3 is read after Direct3D went in at index 0, so it is the key that sat at index 2
    // before.
    if (m_vIniKey[3].m_nValue > 2) m_vIniKey[3].m_nValue = 2;  // "VSync" knows no value above 2
  }
  if (v < 287) m_bD3DPaletteColors = 0;
  // Uses m_bTrueColor as the file, or the step for version 187, left it: palette animation is on
  // only without true colour.
  if (v < 289) m_bPaletteAnim = m_bTrueColor == 0 ? 1 : 0;
  if (v < 501) m_vCarryReset.assign(kCarryGroupCount, 0);
  if (v < 515) m_nPaletteAnimStep = 16;
  if (v < 525) m_bCompat525 = 1;
  if (v < 555) m_bCompat555 = 1;
  if (v < 567) InsertIniKey(m_vIniKey, 4, "DD_VideoStretch", 0);
  if (v < 568) {
    InsertIniKey(m_vIniKey, 4, "D3D_FontCache", 0);
    InsertIniKey(m_vIniKey, 5, "DD_FontCache", 1);
  }
  if (v < 587) {
    m_vStatusItem.resize(5);
    for (int gauge : {2, 3}) {
      m_vStatusItem[gauge].m_nWarnThreshold = 33;
      m_vStatusItem[gauge].m_bThresholdPercent = 1;
    }
  }
  // Version 616 gives 1, and version 620 gives 0.
  if (v < 637) m_bCompat637 = v <= 616 ? 1 : 0;
  if (v < 669) m_bCompat669 = 1;
  if (v < 670) {
    m_nD3DDepth = 0;
    m_nDDDepth = 2;
  }
  if (v < 672) {
    // Resized so that index 9 exists even if the file held fewer keys.
    m_vIniKey.resize(kIniKeyCount);
    m_vIniKey[9].SetInt("English", 0);
  }
  if (v < 677) m_bCompat677 = 1;
  if (v < 695) m_bCompat695 = 1;
  if (v < 696) m_bCompat696 = 1;
  if (v < 697) m_bCompat697 = 1;
  if (v < 721) m_bCompat721 = 1;
  if (v < 728) m_bCompat728 = 1;
  if (v < 733) m_bCompat733 = 1;
  if (v < 744) m_bCompat744 = 1;
  if (v < 749) m_bCompat749 = 1;
  if (v < 752) m_bCompat752 = 1;
  if (v < 756) InsertText(m_vText, 22, "マップへ戻る");
  if (v < 757) m_bStoryBackToMap = 0;
  if (v < 763) m_bCompat763a = m_bCompat763b = 1;
  if (v < 768) m_bCompat768 = 1;
  if (v < 773) m_bCompat773 = 1;
  if (v < 781) m_bCompat781 = 1;
  if (v < 782) m_bCompat782 = 1;
  if (v < 783) m_bCompat783 = 1;
  if (v < 793) m_bCompat793 = 1;
  if (v < 805) m_bCompat805 = 1;
  if (v < 808) m_bCompat808 = 1;
  if (v < 818) m_bCompat818a = m_bCompat818b = 1;
  if (v < 819) m_bCompat819 = 1;
  if (v < 821) m_bNewGameSlot = 0;
  if (v < 822) m_bCompat822 = 1;
  if (v < 827) m_bCompat827 = 1;
  if (v < 831) m_bCompat831 = 1;
  // Only files of versions 817 to 832 get this switch; versions 816 and 833 do not.
  if (v >= 817 && v <= 832) m_bCompat833 = 1;
  if (v < 837) m_bCompat837 = 1;
  if (v < 838) m_bSpacePause = 1;
  if (v < 839) m_bCompat839 = 1;
  if (v < 841) m_bCompat841 = 1;
  if (v < 842) {
    m_vIniKey.resize(kIniKeyCount);
    m_vIniKey[10].SetInt("Midi_DirectMusic", 1);
  }
  if (v < 845) {
    m_bCompat845a = m_bCompat845b = m_bCompat845c = 1;
    // Within this step, version 700 gives 1 and version 600 gives 0.
    m_bCompat845d = v >= 656 ? 1 : 0;
  }
  if (v < 855) m_nDrawMode = 1;
  if (v < 861) m_bCompat861 = 1;
  if (v < 875) m_bCompat875 = 1;
  // A bounded range again: only versions 822 to 893 get this switch.
  if (v >= 822 && v <= 893) m_bCompat894 = 1;
  if (v < 895) m_bCompat895 = 1;
  if (v >= 890 && v <= 895) m_bCompat896 = 1;
  if (v < 897) m_bCompat897 = 1;
  if (v < 904) m_bCompat904 = 1;
  if (v < 912) m_bCompat912 = 1;
  if (v < 913) m_bCompat913 = 1;
  if (v < 932) {
    // The replay options of old projects stay hidden until "System.ini" shows them.
    InsertOption(m_vOptionMenu, 5, 0, "リプレイ自動保存");
    InsertOption(m_vOptionMenu, 6, 0, "リプレイ再生順");
    InsertText(m_vText, 23, "次のリプレイへ");
    InsertText(m_vText, 24, "前のリプレイへ");
    // The help is switched off, yet its text is reset, so turning the help on shows the default
    // text.
    m_bOptionHelp = 0;
    m_strOptionHelp = kDefaultOptionHelp;
  }
  if (v < 934) InsertOption(m_vOptionMenu, 7, 0, "リプレイのメッセージ自動進行秒数");
  if (v < 942) {
    // Resized first so that slots 4 and 5 exist before they are copied into.
    m_vSceneBgm.resize(kSceneBgmSlotCount);
    m_vSceneBgmLoop.resize(kSceneBgmSlotCount);
    // The replay list and the options screen play what the free stage list plays.
    m_vSceneBgm[4] = m_vSceneBgm[5] = m_vSceneBgm[3];
    m_vSceneBgmLoop[4] = m_vSceneBgmLoop[5] = m_vSceneBgmLoop[3];
  }
  if (v < 943) {
    // Replay keys follow the old replay switch, so a project that had replays off gets no replay
    // keys.
    m_bReplayKeys = m_bReplayOn;
    m_bFileDialogs = 1;
    InsertText(m_vText, 25, "リプレイの選択へ");
    for (int i = 32; i <= 38; ++i) m_vText[i] = kDefaultSystemText[i];  // the replay list's hints and orders
  }
  if (v < 952) InsertOption(m_vOptionMenu, 1, 1, "ゲームパッド");
  if (v < 966) m_nFontDecoration = 0;
  // Only a file of exactly version 980 sets this switch.
  if (v == 980) m_bCompat981 = 1;
  if (v < 986) m_bCompat986 = 1;
  if (v < 990) {
    // Resized first so that sound 8 exists. Then the sounds from 8 onward move up by one, and the
    // new slot 8 repeats sound 7.
    m_vSystemSound.resize(kSystemSoundCount);
    ShiftStringsUp(m_vSystemSound, 8);
    m_vSystemSound[8] = m_vSystemSound[7];
  }
}
