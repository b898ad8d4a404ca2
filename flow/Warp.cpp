// The warp needs the solid-place test of the stage contacts, which is not built yet. Until it
// is, every warp is refused: the chara stays where it is and callers see "not moved".
#include "flow/Warp.h"

int ExecWarp(cChara*, const cFlowCommand*, int) { return 0; }
