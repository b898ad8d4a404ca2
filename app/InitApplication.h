#pragma once
// Start-up and shutdown on the UI thread: start-up after the main window exists and before the
// game thread starts, shutdown after the UI loop has ended (also after a failed start-up).

// The steps of start-up, run in this order; the last one answers true.
constexpr int kStartStepCount = 36;

// True when the program can run; false after the failure has been reported, or when the player
// cancelled the boot dialog. nCmdShow is how the window is shown once the display runs.
bool InitApplication(int nCmdShow);
// The exit status of a run whose start-up answered false: 0 when the player cancelled the boot
// dialog, 1 after a failure, so that scripts and launchers see it.
int FailedStartExitCode();
// Writes the list positions (and options changed since they were saved) after a good run
// without a fatal error, then releases what start-up made, in reverse; every step tolerates what
// was never made.
void ShutdownApplication();
