/*
 * Defines three probes in a unit separate from GlobalOrderTest's, each recording its GLOBAL_ORDER
 * place when constructed.
 */
#include "GlobalOrderProbe.h"

#include "foundation/GlobalOrder.h"

std::vector<int>& ConstructionOrder() {
  static std::vector<int> order;
  return order;
}

namespace {

cOrderProbe probeSdSystem GLOBAL_ORDER(GLOBAL_SD_SYSTEM)(GLOBAL_SD_SYSTEM);
cOrderProbe probeThLoad GLOBAL_ORDER(GLOBAL_TH_LOAD)(GLOBAL_TH_LOAD);
cOrderProbe probeWndShared GLOBAL_ORDER(GLOBAL_WND_SHARED)(GLOBAL_WND_SHARED);

}  // namespace
