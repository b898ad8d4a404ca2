/*
 * Tests the Windows-style calls joyGetNumDevs, joyGetPosEx and joyGetDevCapsA, which answer
 * through the cJoystickDriver installed with SetJoystickDriver, and through SDL when none is
 * installed. cOneStick is a fake driver with a single stick at id 0. The tests check that its
 * answers pass through, that bad structure sizes and null pointers give JOYERR_PARMS, and that
 * with no stick attached any id reports unplugged.
 */
#include "platform/Joystick.h"

#include <gtest/gtest.h>

namespace {

class cOneStick : public cJoystickDriver {
 public:
  UINT GetNumDevs() override { return 1; }
  MMRESULT GetPosEx(UINT id, JOYINFOEX& info) override {
    // Only id 0 answers; every other id is unplugged.
    if (id != 0) return JOYERR_UNPLUGGED;
    info.dwXpos = 123;
    info.dwPOV = 9000;
    return JOYERR_NOERROR;
  }
  MMRESULT GetDevCaps(UINT id, JOYCAPSA& caps) override {
    caps.wXmax = 65535;
    return id == 0 ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
  }
};

TEST(JoystickTest, AnInstalledDriverAnswersInPlaceOfSdl) {
  SetJoystickDriver(std::make_shared<cOneStick>());
  EXPECT_EQ(joyGetNumDevs(), 1u);
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNALL;
  ASSERT_EQ(joyGetPosEx(0, &info), JOYERR_NOERROR);
  EXPECT_EQ(info.dwXpos, 123u);
  EXPECT_EQ(info.dwPOV, 9000u);
  EXPECT_EQ(joyGetPosEx(1, &info), JOYERR_UNPLUGGED);
  JOYCAPSA caps{};
  EXPECT_EQ(joyGetDevCapsA(0, &caps, sizeof caps), JOYERR_NOERROR);
  EXPECT_EQ(caps.wXmax, 65535u);
  // Removing the driver returns the calls to SDL for the tests that follow.
  SetJoystickDriver(nullptr);
}

TEST(JoystickTest, WrongStructureSizesAreRefused) {
  JOYINFOEX info{};
  // A dwSize of 40 is not the structure's size and is refused.
  info.dwSize = 40;
  EXPECT_EQ(joyGetPosEx(0, &info), JOYERR_PARMS);
  EXPECT_EQ(joyGetPosEx(0, nullptr), JOYERR_PARMS);
  JOYCAPSA caps{};
  EXPECT_EQ(joyGetDevCapsA(0, &caps, 100), JOYERR_PARMS);
}

TEST(JoystickTest, HeadlessSdlHasNoJoystickToAnswer) {
  // No joystick is attached to the test machine: nothing answers, and nothing fails.
  const UINT count = joyGetNumDevs();
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  // Ids run from 0 to count - 1, so count itself names no stick.
  EXPECT_EQ(joyGetPosEx(count, &info), JOYERR_UNPLUGGED);
  JOYCAPSA caps{};
  EXPECT_EQ(joyGetDevCapsA(count, &caps, sizeof caps), JOYERR_UNPLUGGED);
}

}  // namespace
