/*
 * Maps each chara status and system value to the field that stores it, tagged with its width, so
 * that readers and writers share one lookup. CharaStatusCell and SystemValueCell only locate a
 * field; ReadCell and WriteCell then convert through its width, so a caller can look up a cell
 * once and both read and write it. A case without a field yields an empty cell with a null pointer
 * and width 0, which callers test before reading.
 */
#include "flow/StatusCells.h"

#include "flow/StatusVocabulary.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "project/SaveData.h"
#include "stagedata/Stage.h"

// The switch has no case for X or Y, so positions fall to the default and come back with a null
// pointer. nVarNumber indexes m_vVars directly, so the caller must keep it within the chara's
// variables.
STATUSCELL CharaStatusCell(cChara& chara, int nStatus, int nVarNumber) {
  cCharaParam& param = chara.m_Param;
  switch (nStatus) {
    case CSTATUS_VAR: return {&chara.m_vVars[nVarNumber], WIDTH_INT};
    case CSTATUS_HP: return {&chara.m_nHp, WIDTH_INT};
    case CSTATUS_SP: return {&chara.m_nSp, WIDTH_INT};
    case CSTATUS_MAX_HP: return {&param.m_nMaxHP, WIDTH_INT};
    case CSTATUS_MAX_SP: return {&param.m_nMaxSP, WIDTH_INT};
    case CSTATUS_CID: return {&param.m_byCharaID, WIDTH_BYTE};
    case CSTATUS_Z: return {&param.m_byZ, WIDTH_BYTE};
    case CSTATUS_MARK: return {&param.m_nMark, WIDTH_SHORT};
    case CSTATUS_SIGHT: return {&param.m_bySightRange, WIDTH_BYTE};
    case CSTATUS_POWER: return {&param.m_nBodyPower, WIDTH_INT};
    case CSTATUS_IMPACT: return {&param.m_byBodyImpact, WIDTH_BYTE};
    case CSTATUS_DEFENCE: return {&param.m_nDefence, WIDTH_INT};
    case CSTATUS_IMPACT_RESIST: return {&param.m_byImpactResist, WIDTH_BYTE};
    case CSTATUS_STOP: return {&param.m_nEaseOfStopping, WIDTH_SHORT};
    case CSTATUS_SCORE: return {&param.m_nScore, WIDTH_INT};
    default: return {};
  }
}

// Each system cell points into the live scene, stage or save state, so a write through it takes
// effect at once. The game scene must exist when this is called.
STATUSCELL SystemValueCell(int nIndex) {
  switch (nIndex) {
    case SYSVAL_TIME: return {&pGameScene->m_nTimeLeft, WIDTH_INT};
    case SYSVAL_SCROLL_X: return {&stgPlay.m_nAutoScrollX, WIDTH_INT};
    case SYSVAL_SCROLL_Y: return {&stgPlay.m_nAutoScrollY, WIDTH_INT};
    case SYSVAL_SCORE: return {&svPlay.m_nScore, WIDTH_INT};
    case SYSVAL_LIFE: return {&svPlay.m_nLives, WIDTH_INT};
    default: return {};
  }
}

// Bytes are read and written through unsigned char, which may alias every stored byte.
std::int32_t ReadCell(const STATUSCELL& cell) {
  // Narrow cells are sign-extended: a short holding 0xFFFF reads as -1, and a byte holding 200
  // reads as -56 because it passes through int8_t.
  switch (cell.nWidth) {
    case WIDTH_INT: return *static_cast<const std::int32_t*>(cell.pValue);
    case WIDTH_SHORT: return *static_cast<const std::int16_t*>(cell.pValue);
    default: return static_cast<std::int8_t>(*static_cast<const unsigned char*>(cell.pValue));
  }
}

// Only the low bits of the width are kept: 300 written to a byte cell stores 44, and 70000 written
// to a short cell stores 4464.
void WriteCell(const STATUSCELL& cell, std::int32_t nValue) {
  switch (cell.nWidth) {
    case WIDTH_INT: *static_cast<std::int32_t*>(cell.pValue) = nValue; break;
    case WIDTH_SHORT: *static_cast<std::int16_t*>(cell.pValue) = static_cast<std::int16_t>(nValue); break;
    default: *static_cast<unsigned char*>(cell.pValue) = static_cast<unsigned char>(nValue); break;
  }
}
