#pragma once
// The numbers of stage records that play takes as indexes into its own tables, and whether a
// stage keeps them inside those tables. The editor never writes a number outside them; a stage
// that holds one is damaged, and the loader refuses it rather than let play index past a table.
#include "stagedata/Stage.h"

// The sizes of play's tables that stage numbers index.
constexpr int kPlayGroups = 8;             // object groups ("勢力"), the per-group lists
constexpr int kPlayActivationGroups = 60;  // activation-group flags
constexpr int kPlayTargetSlots = 4;        // a chara's target slots
constexpr int kPlayInputs = 1;             // input records: player 1 only
constexpr int kPlayCommonVariables = 1001;
constexpr int kPlayCharaVariables = 9;
constexpr int kPlayStatusCharas = 5;       // status objects 0-4 are charas (the subject, its targets)

// True when every number that play takes as an index lies inside its table, every list that play
// reads a fixed number of entries from holds them (ranking flags, key states), and every command
// belongs to the set that its owner runs it from (the set sizes its parameters), for every record
// that can enter play: the placed blocks (their cells inside the block map of the stage's size,
// which must fit the layout), the hero, the placed computer charas and items, and every entry of
// the stage palette that a command can create an object from; with their conditions and the
// flows and commands they run. The database entries that commands take are tested against the
// project's databases.
bool StageIndexesFitPlay(const cStage& stage);

// The same for the entries of a palette that can enter play: its blocks, its computer charas and
// its items. The common palette's entries enter every stage of the project (summoned, given, or
// held by a block or a shot).
bool PaletteIndexesFitPlay(const cPalette& palette);

// The same for the common palette, whose player charas also enter every stage: a stage's hero
// takes its groups from them, so each is checked as a hero.
bool CommonPaletteIndexesFitPlay(const cPalette& palette);

// A chara as play takes the player's hero, whatever control its record names: the input it reads,
// its group list, its conditions, and its flows with their commands (of the chara set) and the
// database entries they take.
bool HeroIndexesFitPlay(const cCharaParam& chara);

// What a save's carried record hands to the hero of a stage, checked as the hero's own: of what
// the hero check reads, the carry groups copy only the flows. The input, the group and the own
// conditions stay those of the stage's hero, so the carried record's are never taken.
bool CarriedIndexesFitPlay(const cCharaParam& carried);
