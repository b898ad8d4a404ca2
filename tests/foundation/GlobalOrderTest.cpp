#include "foundation/GlobalOrder.h"

#include <gtest/gtest.h>

#include <vector>

#include "GlobalOrderProbe.h"

namespace {

// Defined here before the probes of the other unit, yet made after them: the places decide.
cOrderProbe probeLate GLOBAL_ORDER(GLOBAL_RK_STAGE)(GLOBAL_RK_STAGE);
cOrderProbe probeTable GLOBAL_TABLE(0);
cOrderProbe probeUnplaced(1000);

TEST(GlobalOrderTest, ObjectsAreMadeInTheOrderOfTheirPlaces) {
  EXPECT_EQ(ConstructionOrder(),
            (std::vector<int>{0, GLOBAL_WND_SHARED, GLOBAL_TH_LOAD, GLOBAL_SD_SYSTEM, GLOBAL_RK_STAGE, 1000}));
}

}  // namespace
