// Steering toward a point: velocities, arrival, fleeing, the corrections for the automatic
// scroll and the course toward a target fixed to the screen; circular motion.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "play/Obj.h"
#include "play/SceneGame.h"
#include "play/Steering.h"
#include "project/SystemData.h"

using namespace play_fixture;

namespace {

class SteeringTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    m_Target.m_bScreenFixed = 1;
  }
  void Scroll(double dX, double dY) {
    Scene().m_ScrollX.m_dAutoSpeed = dX;
    Scene().m_ScrollY.m_dAutoSpeed = dY;
    Scene().m_ScrollX.m_bAtLimit = Scene().m_ScrollY.m_bAtLimit = 0;
  }

  cObj m_Mover;
  cObj m_Target;
  double m_dVX = 99.0;
  double m_dVY = 99.0;
  std::int32_t m_nDir = 7;
};

TEST_F(SteeringTest, ArrivalInTwoAndOneDimensions) {
  struct CASE {
    double dDistance;
    int nArrives2D;
    int nArrives1D;
  };
  // 3 dots at speed 4 arrives either way; at exactly 4 dots only the two-dimensional test holds.
  const CASE cases[] = {{3, 1, 1}, {4, 1, 0}, {5, 0, 0}, {-3, 1, 1}};
  for (const CASE& c : cases) {
    EXPECT_EQ(m_Mover.CalcSpeedTowardXY(m_dVX, m_dVY, m_nDir, nullptr, 100, 50, 100 + c.dDistance, 50, 4, 0, 0, 1),
              c.nArrives2D)
        << c.dDistance;
    EXPECT_DOUBLE_EQ(m_dVX, c.dDistance > 0 ? 4.0 : -4.0);
    EXPECT_EQ(m_nDir, c.dDistance > 0 ? 2 : 1);
    EXPECT_EQ(m_Mover.CalcSpeedTowardX(m_dVX, m_dVY, m_nDir, nullptr, 100, 100 + c.dDistance, 4, 0, 1), c.nArrives1D)
        << c.dDistance;
    EXPECT_EQ(m_Mover.CalcSpeedTowardY(m_dVX, m_dVY, m_nDir, nullptr, 50, 50 + c.dDistance, 4, 0, 1), c.nArrives1D)
        << c.dDistance;
    EXPECT_EQ(m_nDir, 0);
    // Without bArrive nothing arrives.
    EXPECT_EQ(m_Mover.CalcSpeedTowardXY(m_dVX, m_dVY, m_nDir, nullptr, 100, 50, 100 + c.dDistance, 50, 4, 0, 0, 0), 0);
  }
}

TEST_F(SteeringTest, AMoverOnThePointStandsAndArrives) {
  EXPECT_EQ(m_Mover.CalcSpeedTowardXY(m_dVX, m_dVY, m_nDir, nullptr, 10, 10, 10, 10, 3, 0, 0, 1), 1);
  EXPECT_EQ(m_dVX, 0.0);
  EXPECT_EQ(m_dVY, 0.0);
  EXPECT_EQ(m_nDir, 0);
}

TEST_F(SteeringTest, ANegativeSpeedFleesDiagonally) {
  EXPECT_EQ(m_Mover.CalcSpeedTowardXY(m_dVX, m_dVY, m_nDir, nullptr, 100, 100, 103, 90, -10, 0, 0, 1), 0);
  EXPECT_EQ(m_dVX, -(10 * 0.7071067811865476));
  EXPECT_DOUBLE_EQ(m_dVY, 7.071067811865476);
  EXPECT_EQ(m_nDir, 1);
  // Fleeing on the straight line when asked to.
  m_Mover.CalcSpeedTowardXY(m_dVX, m_dVY, m_nDir, nullptr, 100, 100, 110, 100, -10, 0, 1, 0);
  EXPECT_DOUBLE_EQ(m_dVX, -10.0);
  EXPECT_DOUBLE_EQ(m_dVY, 0.0);
}

TEST_F(SteeringTest, ScrollCorrections) {
  Scroll(2, 0);
  cObj loose;  // a target that is not fixed to the screen
  struct CASE {
    const char* name;
    int bAddSteering;
    int bMoverFixed;
    const cObj* pTarget;
    double dVX;
  };
  const CASE cases[] = {
      {"steering adds the scroll", 1, 0, nullptr, 3 + 2},
      {"loose target", 0, 0, &loose, 3 - 2},
      {"fixed mover, loose target", 0, 1, &loose, 3 - 2},
      {"fixed mover, fixed target", 0, 1, &m_Target, 3},
      {"no target", 0, 0, nullptr, 3},
  };
  for (const CASE& c : cases) {
    sysProject.m_bCompat214 = c.bAddSteering;
    m_Mover.CalcSpeedTowardXY(m_dVX, m_dVY, m_nDir, c.pTarget, 0, 0, 100, 0, 3, c.bMoverFixed, 0, 0);
    EXPECT_DOUBLE_EQ(m_dVX, c.dVX) << c.name;
  }
  // The one-dimensional form adds the scroll only under the earlier rule, for a fixed target.
  sysProject.m_bCompat214 = 1;
  m_Mover.CalcSpeedTowardX(m_dVX, m_dVY, m_nDir, &m_Target, 0, 100, 3, 0, 0);
  EXPECT_DOUBLE_EQ(m_dVX, 5.0);
  sysProject.m_bCompat214 = 0;
  m_Mover.CalcSpeedTowardX(m_dVX, m_dVY, m_nDir, &m_Target, 0, 100, 3, 0, 0);
  EXPECT_DOUBLE_EQ(m_dVX, 3.0);
}

TEST_F(SteeringTest, CourseTowardAScreenFixedTarget) {
  // The motion relative to the scrolling screen points at the target. Its speed is the full
  // speed when the target lies ahead on the longer axis; behind, the course keeps the root the
  // forward case takes, and with it another speed.
  struct CASE {
    const char* name;
    double dTX, dTY;
    double dScrollX, dScrollY;
    bool bFullSpeed;
  };
  const CASE cases[] = {
      {"mostly vertical", 30, 200, 1.5, 0.5, true},
      {"mostly horizontal", 200, -30, 1.5, 0.5, true},
      {"mostly vertical, upward", 30, -200, 1.5, 0.5, false},
      {"horizontal, scrolling up", -200, 40, 0, -1, false},
      {"horizontal, leftward, no cross term", -200, 0, 1, 0, true},
  };
  for (const CASE& c : cases) {
    Scroll(c.dScrollX, c.dScrollY);
    m_Mover.CalcSpeedTowardXY(m_dVX, m_dVY, m_nDir, &m_Target, 0, 0, c.dTX, c.dTY, 4, 0, 0, 0);
    if (c.bFullSpeed) {
      EXPECT_NEAR(std::hypot(m_dVX, m_dVY), 4.0, 1e-9) << c.name;
    } else {
      EXPECT_GT(std::abs(std::hypot(m_dVX, m_dVY) - 4.0), 1e-3) << c.name;
    }
    const double rx = m_dVX - c.dScrollX;
    const double ry = m_dVY - c.dScrollY;
    EXPECT_NEAR(rx * c.dTY - ry * c.dTX, 0.0, 1e-9) << c.name;
    EXPECT_GT(rx * c.dTX + ry * c.dTY, 0.0) << c.name;
    EXPECT_EQ(m_nDir, m_dVX > 0 ? 2 : 1) << c.name;
  }
}

TEST_F(SteeringTest, UnreachableCoursesKeepTheDirectVelocity) {
  // A course the mover cannot take keeps the velocity toward the point and leaves the direction
  // word as it was, on either axis; nothing becomes a number that is not one.
  struct CASE {
    const char* name;
    double dTX, dTY;
    double dScrollX, dScrollY;
    double dSpeed;
  };
  const CASE cases[] = {
      {"vertical, scroll too fast", 10, 100, 0, 100, 1},
      {"horizontal, scroll too fast", 100, 10, 100, 0, 1},
      {"horizontal, relative speed 0", 100, 0, 1, 0, 1},
      {"vertical, relative speed 0", 0, 100, 0, 1, 1},
  };
  for (const CASE& c : cases) {
    Scroll(c.dScrollX, c.dScrollY);
    m_nDir = 7;
    const int r = m_Mover.CalcSpeedTowardXY(m_dVX, m_dVY, m_nDir, &m_Target, 0, 0, c.dTX, c.dTY, c.dSpeed, 0, 0, 1);
    EXPECT_EQ(r, 0) << c.name;
    EXPECT_TRUE(std::isfinite(m_dVX) && std::isfinite(m_dVY)) << c.name;
    EXPECT_EQ(m_nDir, 7) << c.name;
    const double d = std::hypot(c.dTX, c.dTY);
    EXPECT_DOUBLE_EQ(m_dVX, c.dSpeed * c.dTX / d) << c.name;
    EXPECT_DOUBLE_EQ(m_dVY, c.dSpeed * c.dTY / d) << c.name;
  }
}

TEST_F(SteeringTest, CircleMovementPhaseWraps) {
  MakeStage(30, 15, 2);
  double phase = 719;
  const double w = 0.017453292519943295;
  EXPECT_DOUBLE_EQ(CircleMoveSpeed(16, 1, phase, 1, 0), 16 * w * std::cos(w * (719 / 2.0)) / 2);
  EXPECT_EQ(phase, 0.0);
  phase = 90;
  EXPECT_DOUBLE_EQ(CircleMoveAccel(16, 1, phase, 3, 90), -16 * (w * w) * std::sin(w * (45 + 90.0)) / 4);
  EXPECT_EQ(phase, 93.0);
}

}  // namespace
