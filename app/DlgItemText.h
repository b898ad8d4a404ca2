#pragma once
// Moving Shift-JIS text in and out of a dialog's controls.
#include "foundation/String.h"

class cDialog;

// The control's text, at most nMaxCount - 1 bytes of it (a buffer of nMaxCount bytes with its
// NUL); a double-byte character that would be cut is left out whole. Empty for a control the
// dialog lacks. Any length fits: the controls' own limits bound their texts.
void GetDlgItemString(const cDialog& dialog, int nId, cString& out, int nMaxCount);
// Sets the control's text (an edit announces the change).
void SetDlgItemString(cDialog& dialog, int nId, const cString& text);
