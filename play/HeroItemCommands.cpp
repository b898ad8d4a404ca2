// The commands of an item, run on the hero that takes it. The item command table comes with the
// item commands; until then taking an item plays its sound and runs nothing.
#include "play/Hero.h"

int cHero::RunItemCommands(cItem*) { return 0; }
