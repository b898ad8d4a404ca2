/*
 * Reads, writes, copies and validates flow commands. Read takes the registered fields, then up to
 * three optional blocks (the condition list only from version 764), the nested flows and the
 * parameters. It repairs older layouts, removes test-play flows and finishes with Validate. Write
 * validates before writing, so a written command carries its type's parameter count and the blocks
 * its type needs. Validate checks database references and recurses into nested flows, while
 * ValidateRefs separately checks palette references.
 */
#include "stagedata/FlowCommand.h"

#include "stagedata/CmdRepair.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Flow.h"
#include "stagedata/PaletteRefs.h"
#include "stagedata/StageDataHost.h"

namespace {

// Copies the pointee, so each command copy owns its own block; a null source stays null.
template <class T>
std::shared_ptr<T> CopyBlock(const std::shared_ptr<T>& source) {
  return source ? std::make_shared<T>(*source) : nullptr;
}

// A block entry: int32 1 and the block's body, or int32 0 for no block.
template <class T>
void ReadBlock(std::shared_ptr<T>& holder, cRecordFile& file) {
  // Resetting first means an entry of 0 also drops any block held before the read.
  holder.reset();
  if (file.ReadInt32() == 0) return;
  holder = std::make_shared<T>();
  holder->Read(file);
}

template <class T>
void WriteBlock(const std::shared_ptr<T>& holder, cRecordFile& file) {
  file.WriteInt32(holder ? 1 : 0);
  if (holder) holder->Write(file);
}

bool UsesEdMove(int charaType) {
  return (charaType >= CMD_MOVE_LINE && charaType <= CMD_MOVE_CANCEL) || charaType == CMD_JUMP ||
         charaType == CMD_WARP;
}

bool UsesEdShot(int charaType) { return charaType >= CMD_SHOT && charaType <= CMD_SUMMON_ITEM; }

// The database that p[0] of a command type names, replaced by 1 when it names no entry.
bool FirstParamDatabase(int charaType, eDatabase& database) {
  switch (charaType) {
    case CMD_ANIME: database = DB_ANIME; return true;
    case CMD_EFFECT: database = DB_EFFECT; return true;
    case CMD_CHARA_EFFECT: database = DB_CHARA_EFFECT; return true;
    case CMD_SCR_EFFECT: database = DB_SCR_EFFECT; return true;
    case CMD_PICTURE: database = DB_PICTURE; return true;
    case CMD_SOUND: database = DB_SOUND; return true;
    case CMD_BGM: database = DB_BGM; return true;
    default: return false;
  }
}

}  // namespace

cFlowCommand::cFlowCommand() { DefineFields(nVersion); }

// Delegating to the default constructor registers this object's own field addresses before the
// assignment copies the values into them.
cFlowCommand::cFlowCommand(const cFlowCommand& other) : cFlowCommand() { *this = other; }

cFlowCommand& cFlowCommand::operator=(const cFlowCommand& other) {
  if (this == &other) return *this;
  CopyData(other);
  m_pEdMove = CopyBlock(other.m_pEdMove);
  m_pEdShot = CopyBlock(other.m_pEdShot);
  m_pCondList = CopyBlock(other.m_pCondList);
  m_vFlow = other.m_vFlow;
  m_vParam = other.m_vParam;
  return *this;
}

cFlowCommand::cFlowCommand(cFlowCommand&& other) noexcept = default;
cFlowCommand& cFlowCommand::operator=(cFlowCommand&& other) noexcept = default;
cFlowCommand::~cFlowCommand() = default;

void cFlowCommand::DefineFields(std::int32_t) {
  ClearFields();
  AddField8(&m_byCmdSet);
  AddField8(&m_byType);
  AddField16(&m_nTime);
  AddField16(&m_nTimePerClone);
  AddField8(&m_byParallel);
  AddField16(&m_nSound);
  AddField8(&m_bySoundOnScreen);
  AddField16(&m_nAnime);
  AddString(&m_strText);
}

void cFlowCommand::Reset() {
  Clear();
  // Clear zeroes every registered field, but the on-screen sound flag defaults to 1 and is
  // restored.
  m_bySoundOnScreen = 1;
  m_pEdMove.reset();
  m_pEdShot.reset();
  m_pCondList.reset();
  m_vFlow.clear();
  m_vParam.clear();
}

void cFlowCommand::Read(cRecordFile& file) {
  cRecord::Read(file);
  ReadBlock(m_pEdMove, file);
  ReadBlock(m_pEdShot, file);
  // Files older than 764 hold no condition-list block, so the pointer stays null.
  if (VersionAtLeast(nFileVersion, 764)) ReadBlock(m_pCondList, file);
  ReadRecordVector(m_vFlow, file);
  // A count of 0 keeps the parameters the command has.
  const std::int32_t count = file.ReadCount(sizeof(std::int32_t));
  if (count > 0) {
    m_vParam.resize(static_cast<std::size_t>(count), 0);
    file.Read(m_vParam.data(), sizeof(std::int32_t) * m_vParam.size());
  }
  // Old parameter layouts are repaired before Validate resizes the parameters to the type's count,
  // which would otherwise pad or cut the old layout.
  if (!VersionAtLeast(nFileVersion, kFormatVersion)) RepairCommandParams(*this, nFileVersion);
  RemoveTestPlayFlows(m_vFlow);
  Validate();
}

void cFlowCommand::Write(cRecordFile& file) {
  Validate();
  cRecord::Write(file);
  WriteBlock(m_pEdMove, file);
  WriteBlock(m_pEdShot, file);
  WriteBlock(m_pCondList, file);
  WriteRecordVector(m_vFlow, file);
  WriteValueVector(m_vParam, file);
}

int cFlowCommand::CharaType() const {
  if (m_byCmdSet == CMDSET_CHARA) return m_byType;
  // Item types above ITEMCMD_FLOW_CHANGE run as chara commands shifted by kItemCmdOffset; with the
  // header's offset of 15, item type 2 runs as chara type 17.
  return m_byType > ITEMCMD_FLOW_CHANGE ? m_byType + kItemCmdOffset : -1;
}

void cFlowCommand::Validate() {
  if (!DatabaseIndexValid(DB_ANIME, m_nAnime)) m_nAnime = 0;
  if (!DatabaseIndexValid(DB_SOUND, m_nSound)) m_nSound = 0;

  // A type outside its table is no command: it becomes the empty command.
  const CMDINFO* info = FindCmdInfo(m_byCmdSet, m_byType);
  // This expects CMD_NONE to have a table row in every command set, because info is dereferenced
  // below.
  if (!info) {
    m_byType = CMD_NONE;
    info = FindCmdInfo(m_byCmdSet, CMD_NONE);
  }
  // Surplus parameters are dropped and missing ones are added as 0. For example, six read values
  // for a type with four parameters keep only p[0] to p[3].
  m_vParam.resize(static_cast<std::size_t>(info->nParamCount), 0);
  MakeNeededBlocks();

  const int type = CharaType();
  eDatabase database;
  if (type == CMD_SWORD) {
    ValidateSword();
  } else if (type == CMD_GRAPHIC) {
    // p[1] names an entry of DB_BMP_CHARA_EXC only when p[0] is 4; an invalid entry falls back to
    // 1.
    if (m_vParam[0] == 4 && !DatabaseIndexValid(DB_BMP_CHARA_EXC, m_vParam[1])) m_vParam[1] = 1;
  } else if (type == CMD_ANIME_SET) {
    if (!DatabaseIndexValid(DB_ANIME_SET, m_vParam[0])) m_vParam[0] = 0;
  } else if (FirstParamDatabase(type, database)) {
    if (!DatabaseIndexValid(database, m_vParam[0])) m_vParam[0] = 1;
  }

  for (cFlow& flow : m_vFlow) flow.Validate();
}

// The editor never writes a command of these types without its block; one read from a damaged
// file gets a new block, so that whoever runs the command finds one.
void cFlowCommand::MakeNeededBlocks() {
  const int type = CharaType();
  if (UsesEdMove(type) && !m_pEdMove) MakeEdMove(m_pEdMove);
  if (UsesEdShot(type) && !m_pEdShot) MakeEdShot(m_pEdShot);
}

// A sword lasts as long as the frames of its sword type together.
void cFlowCommand::ValidateSword() {
  // The block is dereferenced without a check, relying on MakeNeededBlocks having run earlier in
  // Validate.
  std::uint8_t& swordType = m_pEdShot->m_byMoveType;
  if (!DatabaseIndexValid(DB_SWORD_TYPE, swordType)) swordType = 0;
  std::int32_t time = 0;
  if (DatabaseIndexValid(DB_SWORD_TYPE, swordType)) {
    for (const std::int32_t duration : StageDataHost().SwordFrameDurations(swordType)) {
      // Each duration is cut to int16 before it is added, and the running sum is capped after
      // every step. For example, durations 5000 and 6000 give 9999.
      time += static_cast<std::int16_t>(duration);
      if (time > 9999) time = 9999;
    }
  }
  m_nTime = static_cast<std::int16_t>(time);
}

void cFlowCommand::ValidateRefs() {
  const int type = CharaType();
  if ((type == CMD_SHOT || type == CMD_SWORD) && m_pEdShot) {
    cEdShot& shot = *m_pEdShot;
    // Here 1 selects the common palette and 2 the stage palette; any other value is left alone. An
    // invalid item clears both the palette choice and the item.
    if ((shot.m_byItemPalette == 1 || shot.m_byItemPalette == 2) &&
        !PaletteIndexValid(shot.m_byItemPalette == 1 ? PALETTE_COMMON : PALETTE_STAGE, PALETTE_ITEMS, shot.m_nItem)) {
      shot.m_byItemPalette = 0;
      shot.m_nItem = 0;
    }
  } else if (type >= CMD_SUMMON_BLOCK && type <= CMD_SUMMON_ITEM && m_pEdShot) {
    cEdShot& summon = *m_pEdShot;
    // The palette list follows the summon type's distance from CMD_SUMMON_BLOCK, so
    // CMD_SUMMON_BLOCK maps to PALETTE_BLOCKS. The summon palette counts from 0 (common) and 1
    // (stage), unlike the item palette above.
    const auto list = static_cast<ePaletteList>(PALETTE_BLOCKS + (type - CMD_SUMMON_BLOCK));
    if ((summon.m_bySummonPalette == 0 || summon.m_bySummonPalette == 1) &&
        !PaletteIndexValid(summon.m_bySummonPalette == 0 ? PALETTE_COMMON : PALETTE_STAGE, list, summon.m_nSummon))
      summon.m_nSummon = 1;
  } else if (type == CMD_GET_ITEM && m_vParam.Count() >= 2) {
    // The size check guards p[1]: p[0] picks the palette, and an invalid item becomes 1.
    if ((m_vParam[0] == 0 || m_vParam[0] == 1) &&
        !PaletteIndexValid(m_vParam[0] == 0 ? PALETTE_COMMON : PALETTE_STAGE, PALETTE_ITEMS, m_vParam[1]))
      m_vParam[1] = 1;
  }
  for (cFlow& flow : m_vFlow) flow.ValidateRefs();
}

void cFlowCommand::ShiftParamsUp(int index) {
  // For p = {a,b,c,d} and index 1, the loop gives {a,b,b,c}. Because the loop stops at i > 0, p[0]
  // is never overwritten, even for a negative index.
  for (int i = m_vParam.Count() - 1; i > index && i > 0; --i) m_vParam[i] = m_vParam[i - 1];
}
