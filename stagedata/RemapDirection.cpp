#include "stagedata/RemapDirection.h"

#include <atomic>

#include "foundation/Record.h"

namespace {

// Set on the thread that starts a playback, read on the one that plays it.
std::atomic<std::int32_t> nReplayPlaybackVersion{kFormatVersion};

constexpr std::int32_t tblInputDirection[10] = {
    MOVEDIR_FRONT,     MOVEDIR_LEFT,      MOVEDIR_RIGHT,    MOVEDIR_UP,         MOVEDIR_DOWN,
    MOVEDIR_UP_LEFT,   MOVEDIR_DOWN_LEFT, MOVEDIR_UP_RIGHT, MOVEDIR_DOWN_RIGHT, MOVEDIR_FRONT,
};

}  // namespace

std::int32_t ReplayPlaybackVersion() { return nReplayPlaybackVersion; }

void SetReplayPlaybackVersion(std::int32_t version) { nReplayPlaybackVersion = version; }

std::int32_t RemapDirection(std::int32_t code, std::int32_t bFlag, std::int32_t bFacingRight) {
  const std::int32_t version = ReplayPlaybackVersion();
  bool anyTakesFacing;  // code 9 gives the facing side rather than "前"
  if (!VersionAtLeast(version, 778))
    anyTakesFacing = false;
  else if (!VersionAtLeast(version, 780))
    anyTakesFacing = true;
  else
    anyTakesFacing = bFlag == 0;
  const std::int32_t facingSide = bFacingRight ? MOVEDIR_RIGHT : MOVEDIR_LEFT;
  if (code == 0 || (code == 9 && anyTakesFacing)) return facingSide;
  if (code < 0 || code > 9) return MOVEDIR_FRONT;
  return tblInputDirection[code];
}
