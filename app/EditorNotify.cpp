/*
 * Sends the test play's start and end notices to the target named by strEditorSocket.
 */
#include "app/EditorNotify.h"

#include "app/AppState.h"
#include "platform/EditorNotice.h"

void NotifyEditorStart() { SendEditorNotice(strEditorSocket, 1, 1); }

void NotifyEditorEnd(int nCode) { SendEditorNotice(strEditorSocket, 0, nCode); }
