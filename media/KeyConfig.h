#pragma once
// The key configuration "user_data\KeyConfig.dat": the whole file is one 108-byte record, read
// raw, without a version. The player only reads it.
#include <cstdint>

// One binding: source 0-7 is the joystick state of that input record, 8 the keyboard. The code
// is a virtual-key code for the keyboard; for a joystick 0x100 left, 0x200 right, 0x400 up,
// 0x800 down, any other value a mask of the record's button word.
struct KEYBIND {
  std::int32_t nSource;
  std::uint16_t wCode;
  std::uint16_t wReserved;
};

constexpr int kKeyBindCount = 12;  // left, right, up, down, buttons 1-8
constexpr int kKeyPlayerCount = 1;  // the record holds one player block
constexpr std::int32_t kKeySourceKeyboard = 8;

struct KEYCONFIG {
  KEYBIND aBind[kKeyBindCount];
  std::int32_t nBindCount;
  std::int32_t nPlayerCount;
  std::int32_t bEnabled;  // non-zero: input goes through the bindings
};
static_assert(sizeof(KEYCONFIG) == 108);

extern KEYCONFIG kcKeyConfig;

// Reads up to 108 bytes of the file into a zeroed record; the counts are then kept to what the
// record holds (at most 12 bindings and one player). 0 only when the file cannot be opened.
int LoadKeyConfig(const char* path, KEYCONFIG& config);
// Arrow keys and Z X C V A S D F from the keyboard; not enabled.
void DefaultKeyConfig(KEYCONFIG& config);
