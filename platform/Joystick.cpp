/*
 * Backs the Windows joystick calls with a replaceable driver: each free function takes the
 * installed driver, or else the built-in SDL one, and forwards to it. The SDL driver starts the
 * joystick subsystem on the first query and opens each device index on first use, keeping it in a
 * map. It reopens a device SDL reports detached and maps SDL's signed axes, hat and buttons onto
 * the Windows ranges. One mutex serializes the SDL driver's queries; another guards swapping
 * drivers.
 */
#include "platform/Joystick.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace {

constexpr int kAxisCount = 6;

DWORD AxisPosition(SDL_Joystick* joystick, int axis) {
  if (axis >= SDL_JoystickNumAxes(joystick)) return 32767;  // an axis it lacks rests in the middle
  // SDL axes run -32768 to 32767, so adding 32768 gives 0 to 65535 and a centred 0 reads 32768.
  return static_cast<DWORD>(SDL_JoystickGetAxis(joystick, axis) + 32768);
}

DWORD HatAngle(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    // Centred, or any value not listed, reports centred.
    default: return JOY_POVCENTERED;
  }
}

// The SDL joysticks by their device index. The joystick subsystem starts with the first call.
class cSdlJoystickDriver : public cJoystickDriver {
 public:
  UINT GetNumDevs() override {
    std::lock_guard lock(m_mutex);
    if (!Started()) return 0;
    const int count = SDL_NumJoysticks();
    return count > 0 ? static_cast<UINT>(count) : 0;
  }

  MMRESULT GetPosEx(UINT id, JOYINFOEX& info) override {
    std::lock_guard lock(m_mutex);
    SDL_Joystick* joystick = Open(id);
    if (!joystick) return JOYERR_UNPLUGGED;
    info.dwXpos = AxisPosition(joystick, 0);
    info.dwYpos = AxisPosition(joystick, 1);
    info.dwZpos = AxisPosition(joystick, 2);
    info.dwRpos = AxisPosition(joystick, 3);
    info.dwUpos = AxisPosition(joystick, 4);
    info.dwVpos = AxisPosition(joystick, 5);
    info.dwButtons = 0;
    info.dwButtonNumber = 0;
    const int buttons = SDL_JoystickNumButtons(joystick);
    // Only the first 32 buttons fit the mask. dwButtonNumber counts the pressed ones among them:
    // buttons 0 and 3 down give mask 0b1001 and a count of 2.
    for (int i = 0; i < buttons && i < 32; ++i) {
      if (SDL_JoystickGetButton(joystick, i)) {
        info.dwButtons |= 1u << i;
        ++info.dwButtonNumber;
      }
    }
    info.dwPOV = SDL_JoystickNumHats(joystick) > 0 ? HatAngle(SDL_JoystickGetHat(joystick, 0)) : JOY_POVCENTERED;
    return JOYERR_NOERROR;
  }

  void Close() override {
    std::lock_guard lock(m_mutex);
    for (auto& [id, joystick] : m_open) SDL_JoystickClose(joystick);
    m_open.clear();
    if (m_bStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    // Clearing m_bTried lets the next query start the subsystem again.
    m_bTried = false;
    m_bStarted = false;
  }

  MMRESULT GetDevCaps(UINT id, JOYCAPSA& caps) override {
    std::lock_guard lock(m_mutex);
    SDL_Joystick* joystick = Open(id);
    if (!joystick) return JOYERR_UNPLUGGED;
    std::memset(&caps, 0, sizeof caps);
    std::snprintf(caps.szPname, sizeof caps.szPname, "%s", SDL_JoystickName(joystick) ? SDL_JoystickName(joystick) : "");
    caps.wXmax = caps.wYmax = caps.wZmax = caps.wRmax = caps.wUmax = caps.wVmax = 65535;
    const int axes = SDL_JoystickNumAxes(joystick);
    // Axes beyond six are not counted, matching the six fields GetPosEx fills.
    caps.wNumAxes = static_cast<UINT>(axes < kAxisCount ? axes : kAxisCount);
    caps.wMaxAxes = kAxisCount;
    const int buttons = SDL_JoystickNumButtons(joystick);
    caps.wNumButtons = static_cast<UINT>(buttons < 32 ? buttons : 32);
    caps.wMaxButtons = 32;
    caps.wPeriodMax = 1000;
    // X and Y are taken as present, and each further axis sets its bit, so a four-axis stick gets
    // Z and R.
    if (axes > 2) caps.wCaps |= 0x01;  // Z
    if (axes > 3) caps.wCaps |= 0x02;  // R
    if (axes > 4) caps.wCaps |= 0x04;  // U
    if (axes > 5) caps.wCaps |= 0x08;  // V
    if (SDL_JoystickNumHats(joystick) > 0) caps.wCaps |= JOYCAPS_HASPOV;
    return JOYERR_NOERROR;
  }

 private:
  bool Started() {
    if (!m_bTried) {
      m_bTried = true;
      // A failed start is remembered, so the subsystem is not tried again until Close resets the
      // flags.
      m_bStarted = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    }
    return m_bStarted;
  }

  // The open joystick at that index, opened on first use; an unplugged one is closed.
  SDL_Joystick* Open(UINT id) {
    if (!Started()) return nullptr;
    // Updating first refreshes the attached state and the readings the callers read next.
    SDL_JoystickUpdate();
    auto found = m_open.find(id);
    if (found != m_open.end()) {
      if (SDL_JoystickGetAttached(found->second)) return found->second;
      SDL_JoystickClose(found->second);
      m_open.erase(found);
    }
    // An index past the current count gives null, which the callers report as unplugged.
    if (id >= static_cast<UINT>(SDL_NumJoysticks())) return nullptr;
    SDL_Joystick* joystick = SDL_JoystickOpen(static_cast<int>(id));
    if (joystick) m_open[id] = joystick;
    return joystick;
  }

  std::mutex m_mutex;
  bool m_bTried = false;
  bool m_bStarted = false;
  std::map<UINT, SDL_Joystick*> m_open;
};

struct DriverSlot {
  std::mutex mutex;
  std::shared_ptr<cJoystickDriver> installed;
};

DriverSlot& JoystickSlot() {
  static DriverSlot slot;
  return slot;
}

std::shared_ptr<cJoystickDriver> Driver() {
  // Its joysticks are left to SDL's own shutdown, which may come before static destruction.
  static cSdlJoystickDriver sdl;
  DriverSlot& slot = JoystickSlot();
  std::lock_guard lock(slot.mutex);
  // The aliasing constructor with an empty owner makes a shared_ptr to the static driver that
  // never deletes it. An installed driver, returned by copy, stays alive for the call even if it
  // is replaced meanwhile.
  return slot.installed ? slot.installed : std::shared_ptr<cJoystickDriver>(std::shared_ptr<void>(), &sdl);
}

}  // namespace

void SetJoystickDriver(std::shared_ptr<cJoystickDriver> driver) {
  DriverSlot& slot = JoystickSlot();
  std::lock_guard lock(slot.mutex);
  slot.installed = std::move(driver);
}

UINT joyGetNumDevs() { return Driver()->GetNumDevs(); }

void CloseJoysticks() { Driver()->Close(); }

MMRESULT joyGetPosEx(UINT id, JOYINFOEX* info) {
  // A null pointer, or a dwSize other than this struct's size, is refused before any driver is
  // asked.
  if (!info || info->dwSize != sizeof(JOYINFOEX)) return JOYERR_PARMS;
  return Driver()->GetPosEx(id, *info);
}

MMRESULT joyGetDevCapsA(UINT id, JOYCAPSA* caps, UINT size) {
  if (!caps || size != sizeof(JOYCAPSA)) return JOYERR_PARMS;
  return Driver()->GetDevCaps(id, *caps);
}
