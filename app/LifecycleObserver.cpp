/*
 * Keeps one installed watcher and passes each noted step to it; without a watcher, notes do
 * nothing.
 */
#include "app/LifecycleObserver.h"

namespace {

cLifecycleObserver* observer = nullptr;

}  // namespace

void SetLifecycleObserver(cLifecycleObserver* watcher) { observer = watcher; }

void NoteStartStep(int nStep) {
  if (observer) observer->OnStartStep(nStep);
}

void NoteShutdownStep(eShutdownStep step) {
  if (observer) observer->OnShutdownStep(step);
}
