#include "media/KeyConfig.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/GamePath.h"
#include "platform/KeyState.h"

KEYCONFIG kcKeyConfig{};

int LoadKeyConfig(const char* path, KEYCONFIG& config) {
  std::FILE* file = std::fopen(GamePathToDisk(path).c_str(), "rb");
  if (!file) return 0;
  std::memset(&config, 0, sizeof config);
  // A short file fills only its own bytes; a longer one is read no further than the record.
  std::fread(&config, 1, sizeof config, file);
  std::fclose(file);
  config.nBindCount = std::clamp(config.nBindCount, 0, kKeyBindCount);
  config.nPlayerCount = std::clamp(config.nPlayerCount, 0, kKeyPlayerCount);
  return 1;
}

void DefaultKeyConfig(KEYCONFIG& config) {
  static const std::uint16_t kCodes[kKeyBindCount] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'Z', 'X',
                                                      'C',     'V',      'A',   'S',     'D', 'F'};
  std::memset(&config, 0, sizeof config);
  for (int i = 0; i < kKeyBindCount; ++i) config.aBind[i] = KEYBIND{kKeySourceKeyboard, kCodes[i], 0};
  config.nBindCount = kKeyBindCount;
  config.nPlayerCount = 1;
  config.bEnabled = 0;
}
