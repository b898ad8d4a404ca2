#pragma once
// Whether a real X window of the program shows the sample's title picture.
#include "platform/BmpFile.h"
#include "support/XTestDriver.h"

namespace app_test {

// The window shows the title picture above the title menu (whose first row is at 240), whole and at
// a whole scale.
bool ShowsTheTitle(testing_support::cXTestDriver& x, unsigned long window, const BMPIMAGE& title);

}  // namespace app_test
