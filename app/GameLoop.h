#pragma once
// The game thread: one frame of the scene manager after another while the program is active, and
// at its start until the first scene has faded in, active or not.

// The procedure of thGame; always 1. A frame that fails asks the main window to close.
unsigned GameLoop(void* argument);
