#pragma once
// Start-up on the UI thread, after the main window exists and before the game thread starts.

// True when the program can run; false after the failure has been reported.
bool InitApplication();
