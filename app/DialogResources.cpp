// The dialog resources of the program; font "ＭＳ Ｐゴシック" 9 in all.
#include "app/DialogTemplate.h"

namespace {

const DLGITEMTEMPLATE kEmptyPicture{IDC_EMPTY_PICTURE, DLGITEM_PICTURE, 7, 7, 20, 21, "", 0};

const DLGTEMPLATE kRankingName{IDD_RANKING_NAME, 110, 65, DS_VISIBLE, "",
                               {
                                   {1003, DLGITEM_EDIT, 75, 12, 24, 14, "", DIS_BORDER | DIS_AUTOHSCROLL | DIS_TABSTOP},
                                   {1000, DLGITEM_BUTTON, 30, 35, 50, 18, "OK", DIS_DEFAULT | DIS_TABSTOP},
                                   {1007, DLGITEM_STATIC, 15, 15, 56, 16, "登録名(3文字まで)", 0},
                                   kEmptyPicture,
                               }};

const DLGTEMPLATE kBoot{IDD_BOOT, 222, 171, DS_VISIBLE | DS_CAPTION, "",
                        {
                            {1000, DLGITEM_BUTTON, 80, 105, 50, 25, "ゲーム開始", DIS_DEFAULT | DIS_TABSTOP},
                            {1001, DLGITEM_BUTTON, 80, 140, 50, 18, "ゲーム中止", DIS_TABSTOP},
                            {1006, DLGITEM_GROUP, 15, 15, 190, 55, "描画モード", 0},
                            {1002, DLGITEM_RADIO, 20, 30, 42, 10, "Direct3D", DIS_TABSTOP},
                            {1003, DLGITEM_RADIO, 80, 30, 45, 10, "DirectDraw", DIS_TABSTOP},
                            {1005, DLGITEM_STATIC, 20, 50, 177, 12,
                             "詳細な設定は環境設定ファイル「System.ini」で行って下さい。", 0},
                            {1004, DLGITEM_CHECK, 50, 85, 120, 10, "次回からこのダイアログを表示しない", DIS_TABSTOP},
                            kEmptyPicture,
                        }};

// It only hosts the file chooser and is never shown.
const DLGTEMPLATE kFile{IDD_FILE, 53, 35, DS_CAPTION, "ファイルの選択", {kEmptyPicture}};

const DLGTEMPLATE kReplaySave{
    IDD_REPLAY_SAVE, 290, 170, DS_VISIBLE | DS_CAPTION, "リプレイの保存",
    {
        {1011, DLGITEM_BUTTON, 15, 40, 260, 36, "", DIS_MULTILINE | DIS_STATICEDGE},
        {1002, DLGITEM_BUTTON, 15, 85, 260, 36, "", DIS_MULTILINE | DIS_STATICEDGE | DIS_TABSTOP},
        {1001, DLGITEM_BUTTON, 15, 130, 260, 24, "キャンセル", DIS_STATICEDGE | DIS_TABSTOP},
        {1012, DLGITEM_STATIC, 20, 20, 243, 8, "今回のプレイを保存しますか？", 0},
        kEmptyPicture,
    }};

}  // namespace

const DLGTEMPLATE* FindDialogTemplate(int nResourceId) {
  switch (nResourceId) {
    case IDD_RANKING_NAME: return &kRankingName;
    case IDD_BOOT: return &kBoot;
    case IDD_FILE: return &kFile;
    case IDD_REPLAY_SAVE: return &kReplaySave;
    default: return nullptr;
  }
}
