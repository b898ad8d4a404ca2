#pragma once
// Start-up and shutdown on the UI thread: start-up after the main window exists and before the
// game thread starts, shutdown after the UI loop has ended (also after a failed start-up).

// True when the program can run; false after the failure has been reported. nCmdShow is how
// the window is shown once the display runs.
bool InitApplication(int nCmdShow);
// Releases what start-up made; every step tolerates what was never made.
void ShutdownApplication();
