#pragma once
// Pointing one of a chara's four target slots at another chara, with the back-link that the
// target keeps of it.
class cChara;

// Slot 0-3 takes pTarget. The chara that the slot held loses its back-links for that slot; the
// new target gets one, appended unless it holds that link already. With bClear 0 a missing
// target changes nothing; a slot outside 0-3 is never changed.
void SetTargetSlot(cChara& chara, int nSlot, cChara* pTarget, int bClear);
