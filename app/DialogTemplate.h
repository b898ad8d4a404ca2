#pragma once
// Dialog layouts as the program's resources describe them: the dialog's size and style in dialog
// units, and each control's id, kind, place, text and style. Dialog units become pixels of the
// 640 x 480 screen: 1.75 across and 1.5 down, each truncated.
#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"

enum eDlgItemKind {
  DLGITEM_STATIC,
  DLGITEM_BUTTON,  // push button
  DLGITEM_CHECK,   // auto check box
  DLGITEM_RADIO,   // auto radio button; neighbouring radio buttons form a group
  DLGITEM_GROUP,   // group box
  DLGITEM_EDIT,    // one-line edit
  DLGITEM_LIST,    // list of rows
  DLGITEM_PICTURE  // an empty picture, drawn as nothing
};

// Control styles.
constexpr DWORD DIS_TABSTOP = 0x01;
constexpr DWORD DIS_DEFAULT = 0x02;     // the default push button (Enter)
constexpr DWORD DIS_MULTILINE = 0x04;   // a push button's text on several lines
constexpr DWORD DIS_STATICEDGE = 0x08;  // a sunken edge around the control
constexpr DWORD DIS_BORDER = 0x10;      // an edit's border
constexpr DWORD DIS_AUTOHSCROLL = 0x20;  // an edit scrolls its text sideways
constexpr DWORD DIS_MULTISELECT = 0x40;  // a list whose rows can be chosen together

// Dialog styles.
constexpr DWORD DS_VISIBLE = 0x01;
constexpr DWORD DS_CAPTION = 0x02;

struct DLGITEMTEMPLATE {
  std::int32_t nId = 0;
  eDlgItemKind nKind = DLGITEM_STATIC;
  std::int32_t x = 0;  // dialog units
  std::int32_t y = 0;
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  const char* pszText = "";
  DWORD dwStyle = 0;
};

struct DLGTEMPLATE {
  std::int32_t nId = 0;
  std::int32_t cx = 0;  // dialog units
  std::int32_t cy = 0;
  DWORD dwStyle = 0;
  const char* pszCaption = "";
  std::vector<DLGITEMTEMPLATE> vItems;
};

constexpr int DialogUnitsToPixelsX(int units) { return units * 7 / 4; }
constexpr int DialogUnitsToPixelsY(int units) { return units * 3 / 2; }

// The program's dialog resources.
constexpr int IDD_RANKING_NAME = 102;
constexpr int IDD_BOOT = 103;
constexpr int IDD_FILE = 104;
constexpr int IDD_REPLAY_SAVE = 105;
// The empty picture that every dialog resource carries.
constexpr int IDC_EMPTY_PICTURE = 1075;

// The resource of that id; null for an id the program has no resource for.
const DLGTEMPLATE* FindDialogTemplate(int nResourceId);
