#pragma once
// A flow: an event script that starts on a trigger, may require conditions and key input, and
// then runs its commands.
#include <cstdint>

#include "foundation/Record.h"
#include "stagedata/Condition.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/KeyCondition.h"

// Triggers, as the flow engine numbers them.
enum eTrigger {
  TRIGGER_ALWAYS = 0,        // "常時"
  TRIGGER_DEATH = 5,         // "死亡した時"
  TRIGGER_CHARA_HIT = 6,     // "キャラに当たった時"
  TRIGGER_STAGE_START = 25,  // "ステージ開始前"
  TRIGGER_NONE = 26,         // "なし（フローの操作コマンドで実行）"
  TRIGGER_COUNT = 27
};

class cFlow : public cRecord {
 public:
  // Every field 0, an empty name, empty lists, a key step allowance of 3.
  cFlow();
  void DefineFields(std::int32_t version) override;
  // The registered part and the three lists; then the trigger repairs of older versions, the
  // name emptied (the player keeps no flow names) and Validate.
  void Read(cRecordFile& file) override;
  // Validate, then the body.
  void Write(cRecordFile& file) override;
  void Validate();
  void ValidateRefs();
  // ID 0, flag group 0, trigger 0 and nothing in it.
  bool IsEmpty() const;

  std::uint8_t m_byID = 0;            // 0 "-", 1-26 "A"-"Z"
  std::uint8_t m_byFlagGroup = 0;     // 0 "-", 1-26 "a"-"z"
  std::uint8_t m_byTestPlayOnly = 0;  // removed when read outside a test play
  std::uint8_t m_byCondMode = 0;      // 0 all conditions must hold, 1 at least one
  std::uint8_t m_byOnce = 0;          // the start conditions are not tested again once they held
  std::uint8_t m_byTrigger = 0;
  std::uint8_t m_byStorePartner = 0;  // (from 762) the object that fired the trigger is stored
  std::uint8_t m_byPartnerSlot = 0;   // (from 767) into this target slot
  std::uint8_t m_byKeyStep = 3;       // input-history frames allowed between key steps
  std::uint8_t m_byKeyRepeat = 0;     // the key sequence counts on every frame it holds
  cString m_strName;                  // (from 676)
  cVector<cCondition> m_vCondition;
  cVector<cKeyCondition> m_vKeyCondition;
  cVector<cFlowCommand> m_vCommand;
};

// Outside a test play, and unless the system data keeps them, removes the flows flagged
// test-play only; the others keep their order.
void RemoveTestPlayFlows(cVector<cFlow>& flows);
