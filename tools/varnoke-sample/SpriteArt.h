#pragma once
// Drawing the sample's sprites into 32-dot (and 16-dot) cells of a sheet.
#include "PixelCanvas.h"

namespace sample {

// A cast member of the chara sheets (eCharaArt) in frame f (eCharaFrame), facing right.
void DrawChara(cCanvas& c, int x, int y, int art, int frame);
// The large monster of a chara bitmap (eBossGraphic) in frame 0 to 15.
void DrawBoss(cCanvas& c, int x, int y, int graphic, int frame);
void DrawBlock(cCanvas& c, int x, int y, int graphic);
// Item (eItemGraphic) in frame 0 or 1; variant 1 draws the other colours.
void DrawItem(cCanvas& c, int x, int y, int item, int frame, int variant);
// The same items as 16-dot icons.
void DrawMiniItem(cCanvas& c, int x, int y, int item, int variant);
// A 16-dot shot of a kind (eShotKind) in a colour ramp, animation frame 0 or 1, at the given size,
// flying right.
void DrawShot(cCanvas& c, int x, int y, int kind, int hue, int frame, int size);
// Step 0 to 3 of a sword swung by a chara facing right, from up to down: the hilt in the lower
// left of the 32-dot cell, on the side of a chara that it is placed in front of.
void DrawSword(cCanvas& c, int x, int y, int step);
void DrawMark(cCanvas& c, int x, int y, int icon, int variant);
// A 16-dot symbol for the font's lower-case letters.
void DrawSymbol(cCanvas& c, int x, int y, char letter);

// A shade mapping that moves every ramp colour by some ramps, for sheets in other colours.
void ShiftHues(cCanvas& c, int steps);
// A deterministic scatter for textures: 0 to 255 from a position and a seed.
int Noise(int x, int y, int seed);

}  // namespace sample
