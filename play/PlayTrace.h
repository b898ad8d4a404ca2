#pragma once
// One line of JSON per frame for the headless runner: the phase that ran and the phase after
// the frame, the sub-step total, the hero, the view, the object and message-window counts and a
// hash of the whole play state. Doubles are written so that they read back exactly.
#include <cstdint>
#include <string>

class cChara;
class cSceneGame;

// FNV-1a over the scene's play state: phase and counters, view, stage variables, every object
// and every block-map cell.
std::uint64_t HashPlayState(const cSceneGame& scene);
// The shortest decimal form that reads back as the same double; "null" for NaN and infinities.
std::string FormatDouble(double d);
// nRan: the phase whose handler ran (-1: none); pScene: the game scene, or null when none exists;
// nLoop: the frame loop that ran the frame (a sub-loop's frame says which); bAll: the line adds
// the fields of TraceAllFields.
std::string TraceLine(int nFrame, int nRan, const cSceneGame* pScene, int nLoop, bool bAll = false);
// Every object (id, kind, body position, HP, in the order hero, charas, items, shots), the
// numbers of running effects and shown pictures: ",\"objects\":[...],..." to go into a line.
std::string TraceAllFields(const cSceneGame& scene);
// The hero's state bits of a trace line: 1 dying, 2 flying, 4 foot cell set, 8 riding, 16
// airborne.
int HeroStateBits(const cChara& hero);
