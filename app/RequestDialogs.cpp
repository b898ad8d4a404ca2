/*
 * Until SetRequestDialogs installs a non-null pointer, RequestDialogs returns the shared base
 * instance.
 */
#include "app/RequestDialogs.h"

namespace {

cRequestDialogs cancelling;
cRequestDialogs* installed = nullptr;

}  // namespace

void SetRequestDialogs(cRequestDialogs* dialogs) { installed = dialogs; }

cRequestDialogs& RequestDialogs() { return installed ? *installed : cancelling; }
