#include "flow/LoopExpand.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/Report.h"
#include "stagedata/CmdTable.h"

namespace {

bool IsLoop(const cFlowCommand& cmd) {
  return (cmd.m_byCmdSet == CMDSET_CHARA && cmd.m_byType == CMD_LOOP) ||
         (cmd.m_byCmdSet == CMDSET_ITEM && cmd.m_byType == CMD_LOOP - kItemCmdOffset);
}

}  // namespace

int ExpandLoops(cVector<cFlowCommand>& cmds, const char* pszKind, const cParamRecord& owner) {
  const auto first = std::find_if(cmds.begin(), cmds.end(), IsLoop);
  if (first == cmds.end()) return 0;
  // Positions in the list stand for its commands until the end. The commands before the first
  // loop are final; the rest waits on a stack whose top is the next command, so that a block is
  // repeated by copying it onto the top, never by inserting into the middle of the list.
  const int firstLoop = static_cast<int>(first - cmds.begin());
  std::vector<int> done(static_cast<std::size_t>(firstLoop));
  for (int i = 0; i < firstLoop; ++i) done[static_cast<std::size_t>(i)] = i;
  std::vector<int> rest;
  for (int i = cmds.Count() - 1; i >= firstLoop; --i) rest.push_back(i);
  int loops = 0;
  bool cut = false;
  while (!rest.empty()) {
    const int index = rest.back();
    rest.pop_back();
    const cFlowCommand& cmd = cmds[index];
    if (!IsLoop(cmd)) {
      done.push_back(index);
      continue;
    }
    const std::int64_t repeat = cmd.m_vParam[0];
    const std::int64_t block = std::min<std::int64_t>(cmd.m_vParam[1], static_cast<std::int64_t>(rest.size()));
    if (block <= 0 || repeat <= 1) continue;
    std::int64_t extra = repeat - 1;
    const std::int64_t room = kMaxExpandedCommands - static_cast<std::int64_t>(done.size() + rest.size());
    if (++loops > kMaxExpandedLoops) extra = 0;
    if (extra * block > room) extra = std::max<std::int64_t>(room, 0) / block;
    if (extra < repeat - 1) cut = true;
    const std::size_t end = rest.size();
    const std::size_t begin = end - static_cast<std::size_t>(block);
    rest.reserve(end + static_cast<std::size_t>(extra * block));
    for (std::int64_t copy = 0; copy < extra; ++copy)
      for (std::size_t k = begin; k < end; ++k) rest.push_back(int{rest[k]});
  }
  cVector<cFlowCommand> expanded;
  expanded.reserve(done.size());
  for (const int index : done) expanded.push_back(cmds[index]);
  cmds = std::move(expanded);
  if (cut)
    ReportPrintf("%s「%s」(%d,%d)のループを展開しきれないため、繰り返しを減らしました。", pszKind,
                 owner.m_strName.c_str(), owner.m_nX, owner.m_nY);
  return 1;
}
