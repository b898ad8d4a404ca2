#pragma once
// Message boxes of the program: on the desktop an ordinary box, over full-screen graphics
// through the graphics library's box mode.
#include "platform/WinTypes.h"

// Shows the boxes while a full-screen display runs; the graphics library installs itself as the
// host when it starts full screen and removes itself when it ends.
class cErrorBoxHost {
 public:
  virtual ~cErrorBoxHost() = default;
  virtual int ShowBox(const char* text, const char* caption, UINT type) = 0;
};
// Null: ordinary boxes.
void SetErrorBoxHost(cErrorBoxHost* host);

int MesBox(const char* text, const char* caption, UINT type);
// "エラー" with an OK button.
int ErrorBox(const char* text);
int ErrorBoxf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "メモリが不足しています！", then the fatal-error path.
void OutOfMemoryFatal();
// For the catch (...) of a loop that nothing below it handles: the exception's message (the
// out-of-memory message for an allocation failure) goes to the report and an error box, then the
// fatal-error path, so that the program closes in order instead of ending at once.
void ExceptionFatal();
