/*
 * Defines the shared run state, each value starting at zero or empty.
 */
#include "app/AppState.h"

std::atomic<std::uint8_t> bAppStarted{0};
std::int32_t bWindowMode = 0;
std::string strEditorSocket;
