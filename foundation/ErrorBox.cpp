#include "foundation/ErrorBox.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "foundation/FatalError.h"
#include "foundation/String.h"
#include "platform/MessageBox.h"

namespace {

std::mutex boxMutex;
FULLSCREENBOXPROC fullScreenBox;

}  // namespace

void SetFullScreenBoxProc(FULLSCREENBOXPROC proc) {
  std::lock_guard lock(boxMutex);
  fullScreenBox = std::move(proc);
}

int MesBox(const char* text, const char* caption, UINT type) {
  FULLSCREENBOXPROC proc;
  {
    std::lock_guard lock(boxMutex);
    proc = fullScreenBox;
  }
  if (proc) return proc(text, caption, type);
  return MessageBoxA(hWndMain.load(), text, caption, type);
}

int ErrorBox(const char* text) { return MesBox(text, "エラー", MB_OK); }

int ErrorBoxf(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  StrFormatV(buffer, sizeof buffer, format, args);
  va_end(args);
  return ErrorBox(buffer);
}

void OutOfMemoryFatal() {
  ErrorBox("メモリが不足しています！");
  FatalErrorPath();
}
