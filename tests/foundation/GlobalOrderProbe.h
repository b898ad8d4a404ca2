#pragma once
// An object that notes when it is made, for the order of the program's long-lived objects.
#include <vector>

// The marks of the probes in the order they were made.
std::vector<int>& ConstructionOrder();

class cOrderProbe {
 public:
  explicit cOrderProbe(int mark) { ConstructionOrder().push_back(mark); }
};
