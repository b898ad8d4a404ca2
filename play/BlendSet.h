#pragma once
// The colour variations of the 8-bit DirectDraw screen.

// Loads blend table n ("bmp\hbt\hbt%02d.dat") and the palette of colour set n: sets 0-11 rotate
// entries 16-207 by n x 16 entries, sets 12 and above repeat the 16-entry group at
// (n - 11) x 16 over entries 16-207. 1 on success and outside 8-bit DirectDraw; 0 when the table
// (with a message) or the palette cannot be read.
int LoadBlendSet(int n);
