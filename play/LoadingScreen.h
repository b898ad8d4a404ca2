#pragma once
// The picture shown while the program starts and while a stage loads.

// Copies system image 45 ("bmp\Loading.bmp") with its colour key onto the back buffer and
// presents it; nothing when the image does not exist.
void ShowLoadingScreen();
