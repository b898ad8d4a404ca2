#pragma once
// Reading a stage for play into stgPlay. The file is read on the loading thread while the
// calling thread keeps answering its messages; a stage file of version 174 or later must end
// with its trailer, and a stage without a hero cannot be played.
#include "stagedata/Stage.h"

// With bFindNewest the path names a series of numbered files ("a\stage.stg4" for
// "a\stage.stg4_000" … "_999") and the newest one is read; without a numbered file 0 comes
// back at once, without a message. On success the header copy (when given) takes the stage's
// header, the hero copy (when given) the hero's placed record, strPlayStage the path read, and
// 1 comes back. A quit message to the calling thread ends the load with 0; every other failure
// shows its message and gives 0 (a broken trailer and a missing hero also take the fatal-error
// path).
int LoadPlayStage(const char* path, int bFindNewest, cStage* header, cCharaParam* hero);
// Whether the program is closing and has stopped the calling thread: a load then ends with 0
// although nothing is wrong with the file, and its caller has no failure to show.
bool PlayStageLoadStopped();

// 1 when the stage file may be read; a broken trailer shows its message and takes the
// fatal-error path.
int CheckStageTrailer(const char* path);
