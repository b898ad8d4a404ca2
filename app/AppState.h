#pragma once
// The run's state that the entry point, start-up and the main window share.
#include <atomic>
#include <cstdint>
#include <string>

#include "foundation/AppGlobals.h"

// Set once start-up succeeded, before the game thread starts; shutdown writes the user files
// only then.
extern std::atomic<std::uint8_t> bAppStarted;
// "WindowMode" of System.ini is not 0.
extern std::int32_t bWindowMode;
// The socket of --editor-notify (UTF-8); empty: notices go nowhere.
extern std::string strEditorSocket;
