// The tests' main: every test runs without a display, a sound device or a person to answer
// message boxes, whether ctest or a developer starts the binary. A variable already set wins.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("VARNOKE_MSGBOX", "ok", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
