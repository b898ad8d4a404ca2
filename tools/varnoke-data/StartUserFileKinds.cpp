// The small user files that start-up reads: "Boot.dat" (the drawing library chosen at the
// boot dialog), "Free.dat" and "Replay.dat" (where the player left the two lists).
#include <memory>

#include "DataFileKind.h"
#include "platform/TextCodec.h"
#include "project/BootData.h"
#include "project/ListPositions.h"

namespace {

// Each of the three kinds takes Load, Save and the version line from cRecordFileKind and adds its
// own name match and field lines.
class cBootDataKind : public cRecordFileKind<cBootData> {
 public:
  const char* Name() const override { return "boot choice"; }
  bool Matches(const std::string& fileName) const override { return fileName == "boot.dat"; }

 protected:
  void PrintFields(std::ostream& out) override {
    // Prints Direct3D only when m_bUseD3D is exactly 1; any other value prints DirectDraw. "ask at
    // start" inverts m_bDontAsk, so a nonzero value prints 0.
    out << "library: " << (m_record.m_bUseD3D == 1 ? "Direct3D" : "DirectDraw") << "\n"
        << "ask at start: " << (m_record.m_bDontAsk ? 0 : 1) << "\n";
  }
};

class cFreeListPosKind : public cRecordFileKind<cFreeListPos> {
 public:
  const char* Name() const override { return "free list position"; }
  bool Matches(const std::string& fileName) const override { return fileName == "free.dat"; }

 protected:
  void PrintFields(std::ostream& out) override {
    // The row index, then the Shift-JIS name converted to UTF-8.
    out << "row: " << m_record.m_nIndex << "\n"
        << "name: " << SjisToUtf8(m_record.m_strName) << "\n";
  }
};

class cReplayListPosKind : public cRecordFileKind<cReplayListPos> {
 public:
  const char* Name() const override { return "replay list position"; }
  bool Matches(const std::string& fileName) const override { return fileName == "replay.dat"; }

 protected:
  void PrintFields(std::ostream& out) override {
    // The same fields as the free list, plus the sort mode number.
    out << "row: " << m_record.m_nIndex << "\n"
        << "sort: " << m_record.m_nSortMode << "\n"
        << "name: " << SjisToUtf8(m_record.m_strName) << "\n";
  }
};

// RegisterDataFileKind always returns true, so the && chain never stops early and all three kinds
// register, in this order.
const bool startUserFileKindsRegistered = RegisterDataFileKind([] { return std::make_unique<cBootDataKind>(); }) &&
                        RegisterDataFileKind([] { return std::make_unique<cFreeListPosKind>(); }) &&
                        RegisterDataFileKind([] { return std::make_unique<cReplayListPosKind>(); });

}  // namespace
