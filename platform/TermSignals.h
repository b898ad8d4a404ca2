#pragma once
// SIGTERM, SIGINT and SIGHUP ask the program to close; the UI thread picks the request up.

void InstallTermSignals();
// True once after such a signal arrived.
bool TakeTermSignal();
// Whether such a signal waits to be taken, leaving it there.
bool TermSignalPending();
