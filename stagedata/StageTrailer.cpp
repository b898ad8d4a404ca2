/*
 * Reports whether a stage file of a checked version ends with the trailer word.
 */
#include "stagedata/StageTrailer.h"

#include <cstring>

#include "foundation/Record.h"

bool StageTrailerIntact(const char* path) {
  RECORDFILE file = OpenRecordFileForRead(path);
  if (!file) return true;
  bool intact = true;
  if (VersionAtLeast(nFileVersion, kStageTrailerCheckedFrom)) {
    const std::vector<std::uint8_t>& bytes = file->Bytes();
    std::int32_t last = 0;
    // Fewer than eight bytes leave last at 0, which differs from the trailer.
    if (bytes.size() >= 8) std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
    intact = last == kStageTrailer;
  }
  CloseRecordFile(file);
  return intact;
}
