#pragma once
#include "foundation/Record.h"

namespace sample {

// Writing checks every database reference against the project's databases and cuts those that
// point past them. True when the sample's record keeps every reference it was given; otherwise
// says on standard error which record to mend.
bool ReferencesHold(cRecord& record, const char* what);

}  // namespace sample
