// The replay saves and the replay list come with the replay files and the replay list scene;
// until then no key saves a replay, no play is saved automatically and the list is empty.
#include "play/ReplaySave.h"

int CheckReplaySaveKeys() { return 0; }

int AutoSaveReplay() { return 0; }

int ReplayListHasFiles() { return 0; }
