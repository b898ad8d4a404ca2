#pragma once
// What a thread that the program started must give back before it ends: the per-thread data
// that SDL keeps for every thread that called it.

void ReleaseThreadPlatformData();
