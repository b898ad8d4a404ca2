#pragma once
// Starting a stage from a file outside story and challenge play: the free stage list, the
// stage-file dialog, the start file of the project, the headless runner and a reload of the
// stage after it ends.

// A new game in the save record, the stage read into stgPlay (its header into stgInitial, its
// hero into prmHero) and filed as the save record's current stage. With bInDataFolder the path
// names a series of numbered files and the newest is read. 1 started; 0 when the stage cannot
// be read (after the loader's message).
int StartStageFile(const char* path, int bInDataFolder);
