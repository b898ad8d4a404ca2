/*
 * Helpers that build flow commands, flows and stages for the sample, and write finished stages
 * out. Commands carry their command set, type and parameters. Placed blocks, charas and items are
 * copied from a palette entry (the global common palette or the stage's own one) and marked to
 * inherit every group from it. WriteStage copies the stage into the global play stage, checks its
 * references there, then saves it under the project's stg4 folder.
 */
#include "SampleStageKit.h"

#include <cstdio>

#include "ReferenceCheck.h"

#include "platform/TextCodec.h"
#include "stagedata/CmdTable.h"

namespace sample {

namespace {

cFlowCommand MakeCommand(int cmdSet, int type, std::initializer_list<std::int32_t> params) {
  cFlowCommand command;
  command.m_byCmdSet = static_cast<std::uint8_t>(cmdSet);
  command.m_byType = static_cast<std::int8_t>(type);
  command.m_vParam.assign(params.begin(), params.end());
  command.Validate();
  return command;
}

// Records which palette and entry the record came from, sets every inherit flag to 1 so all groups
// follow that entry, and sets its cell.
template <class T>
void Inherit(T& record, int index, int x, int y, std::uint8_t kind = PALETTE_KIND_COMMON) {
  record.m_byPaletteKind = kind;
  record.m_nPaletteIndex = static_cast<std::int16_t>(index);
  record.m_vInherit.Fill(1);
  record.m_nX = static_cast<std::int16_t>(x);
  record.m_nY = static_cast<std::int16_t>(y);
}

template <class T>
void Dress(T& record, const CASTART& art) {
  record.m_strName = art.pName;
  record.m_byGraphicKind = art.bySheet;
  record.m_nGraphic = art.nGraphic;
}

}  // namespace

// Each overload copies the name, the sheet kind and the graphic number of the enum's row of its
// cast table.
void Cast(cCharaParam& chara, eCharaCast who) { Dress(chara, kCharaCast[who]); }
void Cast(cItemParam& item, eItemCast what) { Dress(item, kItemCast[what]); }
void Cast(cBlockParam& block, eBlockCast what) { Dress(block, kBlockCast[what]); }

cFlowCommand CharaCommand(int type, std::initializer_list<std::int32_t> params) {
  return MakeCommand(CMDSET_CHARA, type, params);
}

cFlowCommand ItemCommand(int type, std::initializer_list<std::int32_t> params) {
  return MakeCommand(CMDSET_ITEM, type, params);
}

// Sets the fields of the movement block that the command holds for CMD_MOVE_LINE, so it depends on
// CharaCommand having created that block.
cFlowCommand MoveCommand(std::uint8_t direction, std::int16_t speed, std::int16_t time) {
  cFlowCommand command = CharaCommand(CMD_MOVE_LINE);
  command.m_pEdMove->m_byDirection = direction;
  command.m_pEdMove->m_nSpeed = speed;
  command.m_nTime = time;
  return command;
}

cFlowCommand WaitCommand(std::int16_t time) {
  cFlowCommand command = CharaCommand(CMD_WAIT);
  command.m_nTime = time;
  return command;
}

// The item set numbers its types kItemCmdOffset below the chara set's, so the item variant
// subtracts the offset. Of the eleven parameters, the tenth is bSaveSlot as 0 or 1 and the last is
// 1.
cFlowCommand StageClearCommand(int cmdSet, bool bSaveSlot) {
  // Next part, the play marked cleared. No start cell, and so no start facing, which acts only
  // with a start cell: the next part's hero starts on its own cell, facing as its stage places it.
  return MakeCommand(cmdSet, cmdSet == CMDSET_CHARA ? int(CMD_STAGE_CLEAR) : CMD_STAGE_CLEAR - kItemCmdOffset,
                     {0, 0, 0, 0, 0, 0, 0, 0, 0, bSaveSlot ? 1 : 0, 1});
}

cFlow TriggerFlow(int trigger, std::initializer_list<cFlowCommand> commands) {
  cFlow flow;
  flow.m_byTrigger = static_cast<std::uint8_t>(trigger);
  flow.m_vCommand.assign(commands.begin(), commands.end());
  return flow;
}

cFlow FallFlow(std::int32_t nPercent, std::initializer_list<cFlowCommand> commands) {
  cFlow flow;
  flow.m_byTrigger = TRIGGER_DEATH;
  // "ステータスの操作2": the subject hidden; then effects 1 and 2 on the subject, in front, each
  // stopping the game while it plays.
  flow.m_vCommand = {CharaCommand(CMD_STATUS2, {0, 1, 1, 0, 0, 0}),
                     CharaCommand(CMD_EFFECT, {1, 1, 0, 0, 0, 0, 1, nPercent, 1, 0}),
                     CharaCommand(CMD_EFFECT, {2, 1, 0, 0, 0, 0, 1, nPercent, 1, 0})};
  // The given commands come after the hiding command and the two effects.
  flow.m_vCommand.insert(flow.m_vCommand.end(), commands.begin(), commands.end());
  // Every command but the last starts in the pass of the one before it.
  for (std::size_t i = 0; i + 1 < flow.m_vCommand.size(); ++i) flow.m_vCommand[i].m_byParallel = 1;
  return flow;
}

// A single key condition that holds while runList is pressed with any hold. Key repeat is on, so
// the flow starts again as long as the press lasts.
cFlow KeyFlow(int runList, std::initializer_list<cFlowCommand> commands) {
  cFlow flow = TriggerFlow(TRIGGER_ALWAYS, commands);
  cKeyCondition key;
  key.m_byAnyHold = 1;
  key.m_vState[runList] = KEY_PRESSED;
  flow.m_vKeyCondition = {key};
  flow.m_byKeyRepeat = 1;
  return flow;
}

// Each inner list becomes one key condition, in the given order. For example, {{kKeyDown},
// {kKeyDownRight}, {kKeyRight, kKeyButton1}} gives three conditions, and the last needs right and
// button 1 together.
cFlow KeySequenceFlow(std::initializer_list<std::initializer_list<int>> steps,
                      std::initializer_list<cFlowCommand> commands) {
  cFlow flow = TriggerFlow(TRIGGER_ALWAYS, commands);
  for (const std::initializer_list<int>& lists : steps) {
    cKeyCondition& key = flow.m_vKeyCondition.emplace_back();
    key.m_byAnyHold = 1;
    key.m_byFacingRelative = 1;
    for (int list : lists) key.m_vState[list] = KEY_PRESSED;
  }
  return flow;
}

cFlowCommand LoopCommand(int repeat, int block) { return CharaCommand(CMD_LOOP, {repeat, block}); }

// Limits are on for all four sides at the last column and row. The end point is (size - 20) * 32
// dots, so a 100-cell width gives 2560, and sizes below 20 make it negative. The bottom row, 0 to
// width-1, gets common block 1.
cStage BaseStage(const char* name, int width, int height, int music, const char* background) {
  cStage stage;
  stage.m_strName = name;
  stage.m_nWidth = width;
  stage.m_nHeight = height;
  stage.m_bLimitLeft = stage.m_bLimitRight = stage.m_bLimitTop = stage.m_bLimitBottom = 1;
  stage.m_nLimitRight = width - 1;
  stage.m_nLimitBottom = height - 1;
  stage.m_nEndX = (width - 20) * 32;
  stage.m_nEndY = (height - 20) * 32;
  stage.m_nMusic = music;
  stage.m_bStageBanner = 1;
  stage.m_bReplaySave = 1;
  cBackground image;
  image.m_strImage = background;
  stage.m_vBackground.push_back(image);
  AddBlocks(stage, 1, 0, width - 1, height - 1);
  return stage;
}

// The range is inclusive, and x0 > x1 adds nothing. The block index must exist in the common
// palette.
void AddBlocks(cStage& stage, int block, int x0, int x1, int y) {
  for (int x = x0; x <= x1; ++x) {
    cBlockParam placed = pltCommon.m_vBlock[block];
    Inherit(placed, block, x, y);
    stage.m_vBlock.push_back(placed);
  }
}

void PlaceChara(cStage& stage, int chara, int x, int y) {
  cCharaParam placed = pltCommon.m_vChara[chara];
  Inherit(placed, chara, x, y);
  placed.m_nHeldItem = -1;  // holds none of the placed items
  stage.m_vChara.push_back(placed);
}

void PlaceItem(cStage& stage, int item, int x, int y) {
  cItemParam placed = pltCommon.m_vItem[item];
  Inherit(placed, item, x, y);
  stage.m_vItem.push_back(placed);
}

void AddStageBlocks(cStage& stage, int block, int x0, int x1, int y) {
  for (int x = x0; x <= x1; ++x) {
    cBlockParam placed = stage.m_pltStage.m_vBlock[block];
    Inherit(placed, block, x, y, PALETTE_KIND_STAGE);
    stage.m_vBlock.push_back(placed);
  }
}

void PlaceStageChara(cStage& stage, int chara, int x, int y) {
  cCharaParam placed = stage.m_pltStage.m_vChara[chara];
  Inherit(placed, chara, x, y, PALETTE_KIND_STAGE);
  placed.m_nHeldItem = -1;  // holds none of the placed items
  stage.m_vChara.push_back(placed);
}

void PlaceStageItem(cStage& stage, int item, int x, int y) {
  cItemParam placed = stage.m_pltStage.m_vItem[item];
  Inherit(placed, item, x, y, PALETTE_KIND_STAGE);
  stage.m_vItem.push_back(placed);
}

// Assigning replaces the global stgPlay, and the stage stays there after the call whether or not
// the write succeeds. Both the reference check and SaveFile read that global copy.
bool WriteStage(const SAMPLECONTEXT& context, const char* fileName, const cStage& stage) {
  // Stage palette references are checked against the stage being played.
  stgPlay = stage;
  if (!ReferencesHold(stgPlay, fileName)) return false;
  const std::filesystem::path path = context.root / "default" / "stg4" / fileName;
  // SaveFile takes the path converted to Shift-JIS, while the error message prints the native
  // path.
  if (stgPlay.SaveFile(Utf8ToSjis(path.string()).c_str())) return true;
  std::fprintf(stderr, "varnoke-sample: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace sample
