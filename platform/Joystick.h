#pragma once
// Joysticks in the terms of the Windows multimedia joystick functions: axes 0-65535, the
// point-of-view hat in hundredths of a degree (65535 centred), buttons as bits. The SDL
// joysticks stand behind them unless another driver is installed.
#include <memory>

#include "platform/MmSystem.h"

constexpr DWORD JOY_RETURNALL = 0xFF;
constexpr DWORD JOY_POVCENTERED = 0xFFFF;
constexpr UINT JOYCAPS_HASPOV = 0x10;
constexpr UINT JOYCAPS_POV4DIR = 0x20;

struct JOYINFOEX {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwXpos;
  DWORD dwYpos;
  DWORD dwZpos;
  DWORD dwRpos;
  DWORD dwUpos;
  DWORD dwVpos;
  DWORD dwButtons;
  DWORD dwButtonNumber;
  DWORD dwPOV;
  DWORD dwReserved1;
  DWORD dwReserved2;
};
static_assert(sizeof(JOYINFOEX) == 52);

struct JOYCAPSA {
  WORD wMid;
  WORD wPid;
  char szPname[32];
  UINT wXmin;
  UINT wXmax;
  UINT wYmin;
  UINT wYmax;
  UINT wZmin;
  UINT wZmax;
  UINT wNumButtons;
  UINT wPeriodMin;
  UINT wPeriodMax;
  UINT wRmin;
  UINT wRmax;
  UINT wUmin;
  UINT wUmax;
  UINT wVmin;
  UINT wVmax;
  UINT wCaps;
  UINT wMaxAxes;
  UINT wNumAxes;
  UINT wMaxButtons;
  char szRegKey[32];
  char szOEMVxD[260];
};
static_assert(sizeof(JOYCAPSA) == 404);

// A source of joystick states, numbered from 0.
class cJoystickDriver {
 public:
  virtual ~cJoystickDriver() = default;
  virtual UINT GetNumDevs() = 0;
  virtual MMRESULT GetPosEx(UINT id, JOYINFOEX& info) = 0;
  virtual MMRESULT GetDevCaps(UINT id, JOYCAPSA& caps) = 0;
  // Lets go of every joystick; the next query starts again.
  virtual void Close() {}
};

// Puts another driver in place of the SDL joysticks (scripted input); null restores them.
void SetJoystickDriver(std::shared_ptr<cJoystickDriver> driver);

UINT joyGetNumDevs();
// Shutdown: lets go of the joysticks and of the joystick subsystem.
void CloseJoysticks();
MMRESULT joyGetPosEx(UINT id, JOYINFOEX* info);
MMRESULT joyGetDevCapsA(UINT id, JOYCAPSA* caps, UINT size);
