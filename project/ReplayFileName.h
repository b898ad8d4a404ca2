#pragma once
// The name under which a play's replay is saved in "user_data\rpl4\".
#include <cstdint>

#include "foundation/String.h"
#include "platform/LocalTime.h"

// "YYYY_MMDD_hhmmss_" and the stage (its file name without folder and extension, or with the
// project's title naming the stage title of stgPlay, characters a file name cannot hold made
// "_"), the variation suffix of svPlay, "_CLEAR_" for a cleared play, then ".rpl4_991"; a name
// that exists gets " (2)" ... " (999)" before the extension. The path is made absolute. 0 when
// every number up to 999 is taken (out then names no free file); an empty stage path gives an
// empty name.
int MakeReplayFileName(cString& out, const char* stagePath, std::int32_t bCleared);
// The same at a given local time.
int MakeReplayFileNameAt(cString& out, const char* stagePath, std::int32_t bCleared, const SYSTEMTIME& time);
