#pragma once
// Starting a stage from a file outside story and challenge play: the free stage list, the
// stage-file dialog, the start file of the project, the headless runner and a reload of the
// stage after it ends; and the playback of a replay file.

// A new game in the save record, the stage read into stgPlay (its header into stgInitial, its
// hero into prmHero) and filed as the save record's current stage. With bInDataFolder the path
// names a series of numbered files and the newest is read. 1 started; 0 when the stage cannot
// be read (after the loader's message), with the save record and the stage in play unchanged.
int StartStageFile(const char* path, int bInDataFolder);

// The replay file read into rpNow, its stage into stgPlay and stgInitial, its save snapshot into
// svPlay, and filed as the stage in play, so that a restart reads it again. 1 read; 0 when the
// file cannot be read (nothing changed).
int StartReplayFile(const char* path);
