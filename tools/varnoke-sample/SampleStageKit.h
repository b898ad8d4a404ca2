#pragma once
// Pieces the sample's palette and stages are built from. Database entries are named only by
// indices 1 and 2, which every sample database holds.
#include <cstdint>
#include <initializer_list>

#include "SampleCast.h"
#include "SampleStep.h"
#include "stagedata/Stage.h"

namespace sample {

// Input run lists of a key condition: directions 1 left, 2 right, 4 down, 8 down-right; list 10
// is "no button", the buttons follow from 11.
constexpr int kKeyLeft = 1;
constexpr int kKeyRight = 2;
constexpr int kKeyDown = 4;
constexpr int kKeyDownRight = 8;
constexpr int kKeyButton1 = 11;
constexpr int kKeyButton2 = 12;
constexpr int kKeyButton3 = 13;

// Directions of the movement blocks.
constexpr std::uint8_t kDirLeft = 2;
constexpr std::uint8_t kDirRight = 3;

// The name and the art of a cast entry.
void Cast(cCharaParam& chara, eCharaCast who);
void Cast(cItemParam& item, eItemCast what);
void Cast(cBlockParam& block, eBlockCast what);

// A command of the chara or the item set; the parameters given, the rest 0, and a new block
// for the types that keep their settings in one.
cFlowCommand CharaCommand(int type, std::initializer_list<std::int32_t> params = {});
cFlowCommand ItemCommand(int type, std::initializer_list<std::int32_t> params = {});
// "直線移動" by direction, speed in tenths of a dot per frame, for a time in tenths of a second.
cFlowCommand MoveCommand(std::uint8_t direction, std::int16_t speed, std::int16_t time);
cFlowCommand WaitCommand(std::int16_t time);
// "ステージクリア" to the next part of the stage, marking the play as cleared; in story play
// with bSaveSlot the game is saved to its slot before the next part. The next part's hero starts
// where and as that part's stage places it.
cFlowCommand StageClearCommand(int cmdSet, bool bSaveSlot = false);

// A flow started by its trigger.
cFlow TriggerFlow(int trigger, std::initializer_list<cFlowCommand> commands);
// The death flow of a chara whose fall ends the stage: a dying chara's flows get one pass, and a
// clear started in it keeps the chara standing, so the chara is hidden and a spark and a smoke of
// nPercent of their size burst where it stood while the game stands still; then, in the same
// pass, the commands given, the last of them the clear.
cFlow FallFlow(std::int32_t nPercent, std::initializer_list<cFlowCommand> commands);
// A flow that runs while one input run list is pressed.
cFlow KeyFlow(int runList, std::initializer_list<cFlowCommand> commands);
// A flow that starts once per input of the key steps, each a set of run lists pressed together,
// left and right taken relative to the chara's facing.
cFlow KeySequenceFlow(std::initializer_list<std::initializer_list<int>> steps,
                      std::initializer_list<cFlowCommand> commands);
// "ループ": the block of commands after it stands repeat times when the flow is installed.
cFlowCommand LoopCommand(int repeat, int block);

// A stage of the given size and music, with the background image over a filled layer and the
// ground along the bottom row; the common palette must be the sample's.
cStage BaseStage(const char* name, int width, int height, int music, const char* background);
// A row of the common palette's block at cells x0 to x1 of row y.
void AddBlocks(cStage& stage, int block, int x0, int x1, int y);
// Placed copies of common palette entries that inherit every group from them.
void PlaceChara(cStage& stage, int chara, int x, int y);
void PlaceItem(cStage& stage, int item, int x, int y);
// Placed copies of entries of the stage's own palette that inherit every group from them.
void AddStageBlocks(cStage& stage, int block, int x0, int x1, int y);
void PlaceStageChara(cStage& stage, int chara, int x, int y);
void PlaceStageItem(cStage& stage, int item, int x, int y);

// Writes the stage as "default\stg4\<fileName>", read the way the player reads stages.
bool WriteStage(const SAMPLECONTEXT& context, const char* fileName, const cStage& stage);

}  // namespace sample
