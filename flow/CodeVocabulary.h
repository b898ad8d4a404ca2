#pragma once
// The words of the code texts that "コードの実行" runs: functions, operators, objects, variable
// scopes, flow variables, statuses and system values. Each list ends with an empty entry; words
// are matched whole and case-sensitively, the scopes by their first character.
#include <cstdint>

#include "flow/StatusVocabulary.h"

inline constexpr const char* tblCodeFunction[] = {"rand", ""};
inline constexpr const char* tblCodeOperator[] = {"=", "+", "-", "*", "/", "%", ""};
inline constexpr const char* tblCodeObject[] = {"my", "tg", "tg1", "tg2", "tg3", "tg4", "pl", "sys", ""};
inline constexpr const char* tblCodeScope[] = {"C", "S", ""};
inline constexpr const char* tblCodeFlowVar[] = {"fA", "fB", "rA", "rB", ""};
inline constexpr const char* tblCodeSystem[] = {"time", "scrlx", "scrly", "score", "life", ""};

enum eCodeOperator { CODEOP_ASSIGN = 0, CODEOP_ADD, CODEOP_SUB, CODEOP_MUL, CODEOP_DIV, CODEOP_MOD };
enum eCodeObject { CODEOBJ_MY = 0, CODEOBJ_TG, CODEOBJ_TG1, CODEOBJ_TG2, CODEOBJ_TG3, CODEOBJ_TG4, CODEOBJ_PL, CODEOBJ_SYS };

// A status of a code text: the chara status it names, the chara variable (v1-v8) or position
// reference (x and y), and the width and range an assignment writes it with. The maximum of
// hp and sp is the chara's own maximum.
struct CODESTATUS {
  const char* pName;
  std::int32_t nStatus;  // eCharaStatus
  std::int32_t nDetail;  // chara variable number, or position reference
  std::int32_t nWidth;   // eStatusWidth
  std::int32_t nMin, nMax;
};

inline constexpr CODESTATUS tblCodeStatus[] = {
    {"v1", CSTATUS_VAR, 1, WIDTH_INT, kValueMin, kValueMax},
    {"v2", CSTATUS_VAR, 2, WIDTH_INT, kValueMin, kValueMax},
    {"v3", CSTATUS_VAR, 3, WIDTH_INT, kValueMin, kValueMax},
    {"v4", CSTATUS_VAR, 4, WIDTH_INT, kValueMin, kValueMax},
    {"v5", CSTATUS_VAR, 5, WIDTH_INT, kValueMin, kValueMax},
    {"v6", CSTATUS_VAR, 6, WIDTH_INT, kValueMin, kValueMax},
    {"v7", CSTATUS_VAR, 7, WIDTH_INT, kValueMin, kValueMax},
    {"v8", CSTATUS_VAR, 8, WIDTH_INT, kValueMin, kValueMax},
    {"hp", CSTATUS_HP, 0, WIDTH_INT, 0, kValueMax},
    {"sp", CSTATUS_SP, 0, WIDTH_INT, 0, kValueMax},
    {"mhp", CSTATUS_MAX_HP, 0, WIDTH_INT, 1, kValueMax},
    {"msp", CSTATUS_MAX_SP, 0, WIDTH_INT, 1, kValueMax},
    {"cid", CSTATUS_CID, 0, WIDTH_BYTE, 0, 99},
    {"x_rel", CSTATUS_X, 0, WIDTH_INT, -16384, 16384},
    {"x_abs", CSTATUS_X, 1, WIDTH_INT, -16384, 16384},
    {"x_scr", CSTATUS_X, 2, WIDTH_INT, -16384, 16384},
    {"y_rel", CSTATUS_Y, 0, WIDTH_INT, -16384, 16384},
    {"y_abs", CSTATUS_Y, 1, WIDTH_INT, -16384, 16384},
    {"y_scr", CSTATUS_Y, 2, WIDTH_INT, -16384, 16384},
    {"z", CSTATUS_Z, 0, WIDTH_BYTE, 0, 7},
    {"mark", CSTATUS_MARK, 0, WIDTH_SHORT, 0, 119},
    {"sight", CSTATUS_SIGHT, 0, WIDTH_BYTE, 0, 40},
    {"power", CSTATUS_POWER, 0, WIDTH_INT, kValueMin, kValueMax},
    {"imp", CSTATUS_IMPACT, 0, WIDTH_BYTE, -20, 20},
    {"def", CSTATUS_DEFENCE, 0, WIDTH_INT, 0, kValueMax},
    {"impd", CSTATUS_IMPACT_RESIST, 0, WIDTH_BYTE, 0, 20},
    {"stop", CSTATUS_STOP, 0, WIDTH_SHORT, 0, 200},
    {"getsc", CSTATUS_SCORE, 0, WIDTH_INT, kValueMin, kValueMax},
    {"", 0, 0, 0, 0, 0},
};

// The index of word in a list ended by an empty entry, or -1.
int FindCodeWord(const char* const* table, const char* word);
// The index of a status name, or -1.
int FindCodeStatus(const char* word);
