#include "media/gfx/DialogBox.h"

#include "media/gfx/GfxState.h"
#include "platform/MessageBox.h"

int DDMesBox(const char* text, const char* caption, UINT type) { return MessageBoxA(hWndDD, text, caption, type); }
