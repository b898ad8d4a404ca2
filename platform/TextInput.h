#pragma once
// Text typed into the screen window while a field of the program takes text: SDL's text input
// with the input method's composition. Committed characters reach the window as WM_IME_CHAR,
// one message a character in Shift-JIS (a double-byte character's lead byte in the high byte of
// wParam); a character without a code page 932 form is refused and reaches nobody. A change of
// the composition posts WM_IME_COMPOSITION; its text is read with GetScreenComposition.
#include <string>

#include "platform/GdiTypes.h"
#include "platform/WinTypes.h"

union SDL_Event;

// Text goes to hWnd; frameRect is the field on the screen (screen pixels of the frame), near
// which the input method shows its candidates.
void StartScreenTextInput(HWND hWnd, const RECT& frameRect);
// No field takes text; a composition in progress is dropped.
void StopScreenTextInput();
bool IsScreenTextInputActive();
// The composition in progress in UTF-8 and its cursor in characters; empty when none.
std::string GetScreenComposition(int* pCursor);

// Takes one SDL event of the UI thread: text and composition events become the messages above.
// True when the event was one of them.
bool TextInputHandleEvent(HWND hWnd, const SDL_Event& event);
