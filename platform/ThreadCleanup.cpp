/*
 * Frees SDL's thread-local data for the calling thread.
 */
#include "platform/ThreadCleanup.h"

#include <SDL.h>

void ReleaseThreadPlatformData() { SDL_TLSCleanup(); }
