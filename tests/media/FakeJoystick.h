/*
 * A cJoystickDriver whose joysticks are plain STICK records in m_vSticks, which a test can edit
 * between frames. GetNumDevs reports their count and counts each call; GetPosEx and GetDevCaps
 * copy one stick's fields out or report JOYERR_UNPLUGGED.
 */
#pragma once
// A scripted joystick driver: joysticks whose state the test sets frame by frame.
#include <vector>

#include "platform/Joystick.h"

class cFakeJoysticks : public cJoystickDriver {
 public:
  // By default a stick answers, has caps and a POV, sits centred on both axes and holds no
  // buttons.
  struct STICK {
    bool bAnswers = true;      // joyGetPosEx succeeds
    bool bHasCaps = true;      // joyGetDevCapsA succeeds
    UINT wMin = 0;
    UINT wMax = 65535;
    UINT wCaps = JOYCAPS_HASPOV;
    DWORD dwX = 32767;
    DWORD dwY = 32767;
    DWORD dwPOV = JOY_POVCENTERED;
    DWORD dwButtons = 0;
  };

  UINT GetNumDevs() override {
    ++m_nScans;
    return static_cast<UINT>(m_vSticks.size());
  }
  MMRESULT GetPosEx(UINT id, JOYINFOEX& info) override {
    // An out-of-range id or a silent stick returns JOYERR_UNPLUGGED and leaves info untouched.
    if (id >= m_vSticks.size() || !m_vSticks[id].bAnswers) return JOYERR_UNPLUGGED;
    const STICK& stick = m_vSticks[id];
    info.dwXpos = stick.dwX;
    info.dwYpos = stick.dwY;
    info.dwPOV = stick.dwPOV;
    info.dwButtons = stick.dwButtons;
    return JOYERR_NOERROR;
  }
  MMRESULT GetDevCaps(UINT id, JOYCAPSA& caps) override {
    if (id >= m_vSticks.size() || !m_vSticks[id].bHasCaps) return JOYERR_UNPLUGGED;
    const STICK& stick = m_vSticks[id];
    // Both axes share the one range wMin..wMax.
    caps.wXmin = caps.wYmin = stick.wMin;
    caps.wXmax = caps.wYmax = stick.wMax;
    caps.wCaps = stick.wCaps;
    return JOYERR_NOERROR;
  }

  // The index in this vector is the joystick id.
  std::vector<STICK> m_vSticks;
  int m_nScans = 0;  // calls of joyGetNumDevs: one per rescan
};
