#pragma once
// The start and end notices of a test play started by the editor.

// dwData 1, value 1.
void NotifyEditorStart();
// dwData 0, value nCode: 0 when the start failed, 1 when the window closed normally.
void NotifyEditorEnd(int nCode);
