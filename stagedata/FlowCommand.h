#pragma once
// One command of a flow, or one command that an item runs when it is taken.
#include <cstdint>
#include <memory>

#include "foundation/Record.h"
#include "stagedata/CondList.h"
#include "stagedata/EdMove.h"
#include "stagedata/EdShot.h"

class cFlow;

class cFlowCommand : public cRecord {
 public:
  // A reset command.
  cFlowCommand();
  // A copy owns copies of the blocks: copies never share one.
  cFlowCommand(const cFlowCommand& other);
  cFlowCommand& operator=(const cFlowCommand& other);
  cFlowCommand(cFlowCommand&& other) noexcept;
  cFlowCommand& operator=(cFlowCommand&& other) noexcept;
  ~cFlowCommand() override;

  void DefineFields(std::int32_t version) override;
  // The registered part, the blocks, the nested flows and the parameters; then the repairs of
  // older versions, the removal of test-play flows and Validate.
  void Read(cRecordFile& file) override;
  // Validate, then the body.
  void Write(cRecordFile& file) override;

  // Every registered field 0 but the on-screen sound flag, no blocks, flows or parameters.
  void Reset();
  // Database references, the parameter count of the type and the sword's time; then the nested
  // flows. A type that needs a block and holds none is given a new one.
  void Validate();
  // Palette references against the common palette and the stage palette being played; then the
  // nested flows.
  void ValidateRefs();
  // Moves p[index ... n-2] one place up: the last value is dropped, p[index] stays.
  void ShiftParamsUp(int index);
  // The chara command type this command runs as: the type itself in the chara set, type + 15
  // for item types from 2, and -1 for the item set's own types.
  int CharaType() const;

  std::uint8_t m_byCmdSet = 0;         // 0 chara commands, 1 item commands
  std::int8_t m_byType = 0;            // the row of the set's command table
  std::int16_t m_nTime = 0;            // tenths of a second
  std::int16_t m_nTimePerClone = 0;    // tenths of a second per clone value
  std::uint8_t m_byParallel = 0;       // runs beside the commands after it
  std::int16_t m_nSound = 0;           // Sound database index
  std::uint8_t m_bySoundOnScreen = 1;  // the sound plays only while the object is on screen
  std::int16_t m_nAnime = 0;           // Anime database index, 0 none
  cString m_strText;                   // a message's text, or code to run

  std::shared_ptr<cEdMove> m_pEdMove;
  std::shared_ptr<cEdShot> m_pEdShot;
  std::shared_ptr<cCondList> m_pCondList;
  cVector<cFlow> m_vFlow;  // flows that "フローの変更" adds or changes
  cVector<std::int32_t> m_vParam;

 private:
  void MakeNeededBlocks();
  void ValidateSword();
};
