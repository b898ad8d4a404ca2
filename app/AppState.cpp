#include "app/AppState.h"

std::atomic<std::uint8_t> bAppStarted{0};
std::atomic<std::int32_t> bAppActive{1};
std::int32_t bWindowMode = 0;
std::string strEditorSocket;
