#pragma once
// SIGTERM, SIGINT and SIGHUP ask the program to close; the UI thread picks the request up.

// Installs the handlers; from here on no signal has been received.
void InstallTermSignals();
// True once after such a signal arrived.
bool TakeTermSignal();
// Whether such a signal waits to be taken, leaving it there.
bool TermSignalPending();
// Whether such a signal arrived since the handlers were installed, taken or not: the program is
// closing, and a message box no longer waits for an answer.
bool TermSignalReceived();
