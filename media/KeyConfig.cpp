/*
 * Loads the key configuration as a raw byte image of KEYCONFIG and fills in the default bindings.
 * kcKeyConfig is the shared record that PollKeyConfig reads.
 */
#include "media/KeyConfig.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/GamePath.h"
#include "platform/KeyState.h"
#include "platform/RegularFile.h"

KEYCONFIG kcKeyConfig{};

int LoadKeyConfig(const char* path, KEYCONFIG& config) {
  std::vector<std::uint8_t> bytes;
  if (!ReadRegularFile(GamePathToDisk(path), bytes)) return 0;
  std::memset(&config, 0, sizeof config);
  // A short file fills only its own bytes; of a longer one only the record is taken.
  std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof config), reinterpret_cast<std::uint8_t*>(&config));
  // Clamping keeps the loops inside aBind: a stored nBindCount of 50 becomes 12, and a negative
  // one becomes 0.
  config.nBindCount = std::clamp(config.nBindCount, 0, kKeyBindCount);
  config.nPlayerCount = std::clamp(config.nPlayerCount, 0, kKeyPlayerCount);
  return 1;
}

void DefaultKeyConfig(KEYCONFIG& config) {
  static const std::uint16_t kCodes[kKeyBindCount] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'Z', 'X',
                                                      'C',     'V',      'A',   'S',     'D', 'F'};
  std::memset(&config, 0, sizeof config);
  // Binding i follows the order left, right, up, down, then buttons 1-8. bEnabled 0 makes
  // PollKeyConfig return 0 without touching any record.
  for (int i = 0; i < kKeyBindCount; ++i) config.aBind[i] = KEYBIND{kKeySourceKeyboard, kCodes[i], 0};
  config.nBindCount = kKeyBindCount;
  config.nPlayerCount = 1;
  config.bEnabled = 0;
}
