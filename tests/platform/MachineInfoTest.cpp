// The processor clock of the start-up report comes from a short measure, which must give the
// figure a long one gives, also on a busy machine.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/MachineInfo.h"

namespace {

TEST(MachineInfoTest, AShortMeasureOfTheTimeStampRateAgreesWithALongOne) {
  const double longRate = MeasureTimeStampRate(500);
  if (longRate == 0) GTEST_SKIP() << "no time-stamp counter on this processor";
  const double shortRate = MeasureTimeStampRate(20);
  // A thousandth: a few megahertz of a processor's clock.
  EXPECT_LT(std::fabs(shortRate - longRate), longRate / 1000) << shortRate << " against " << longRate;
}

}  // namespace
