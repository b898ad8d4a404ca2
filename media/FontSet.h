#pragma once
// Making fonts from their descriptors, the digit strips drawn with them, and formatted text boxes.
#include "media/Font.h"

// Font::Create for each descriptor, skin and symbol images taken from the system surface table; 1.
int CreateFonts(Font fonts[], const FONTDESC descs[], int n);
// Strip i: an empty surface of ten advances of font i by its line height with "0123456789" on it; 1.
int CreateDigitSurfaces(DDSURFACEDATA surfaces[], const DDSURFACEPARAM params[], int n, Font fonts[],
                        const FONTDESC descs[]);
void DrawDigitSurface(DDSURFACEDATA* lpSD, Font& font);
// Formats into 1024 bytes (longer texts are cut) and draws a text box with margin 0.
void DrawTextBoxf(Font& font, DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* format, ...)
    __attribute__((format(printf, 7, 8)));
