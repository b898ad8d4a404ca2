// A chara's running animes (the animations its flows request and the anime command starts) are
// not built yet: no chara holds one, so a flow's requests start nothing and there is nothing to
// remove.
#include "play/Chara.h"

void cChara::StartFlowAnimes() {}

void cChara::RemoveFlowAnimes(int) {}

void cChara::RemoveAllAnimes() {}
