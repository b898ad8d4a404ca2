// The small user files that start-up reads: "Boot.dat" (the drawing library chosen at the
// boot dialog), "Free.dat" and "Replay.dat" (where the player left the two lists).
#include <memory>

#include "DataFileKind.h"
#include "platform/TextCodec.h"
#include "project/BootData.h"
#include "project/ListPositions.h"

namespace {

template <class RECORD>
class cRecordKind : public cDataFileKind {
 public:
  cRecordKind(const char* name, const char* fileName) : m_pszName(name), m_pszFileName(fileName) {}
  const char* Name() const override { return m_pszName; }
  bool Matches(const std::string& fileName) const override { return fileName == m_pszFileName; }

  bool Load(const std::string& gamePath, std::string& message) override {
    if (!m_record.LoadFile(gamePath.c_str())) {
      message = StandardLoadFailure(gamePath);
      return false;
    }
    m_nVersion = nFileVersion;
    return true;
  }

  bool Save(const std::string& gamePath) override { return m_record.SaveFile(gamePath.c_str()) == 1; }

  void PrintInfo(std::ostream& out) override {
    out << "version: " << m_nVersion << "\n";
    PrintFields(out, m_record);
  }

 private:
  static void PrintFields(std::ostream& out, const cBootData& boot) {
    out << "library: " << (boot.m_bUseD3D == 1 ? "Direct3D" : "DirectDraw") << "\n"
        << "ask at start: " << (boot.m_bDontAsk ? 0 : 1) << "\n";
  }
  static void PrintFields(std::ostream& out, const cFreeListPos& pos) {
    out << "row: " << pos.m_nIndex << "\n"
        << "name: " << SjisToUtf8(pos.m_strName) << "\n";
  }
  static void PrintFields(std::ostream& out, const cReplayListPos& pos) {
    out << "row: " << pos.m_nIndex << "\n"
        << "sort: " << pos.m_nSortMode << "\n"
        << "name: " << SjisToUtf8(pos.m_strName) << "\n";
  }

  const char* m_pszName;
  const char* m_pszFileName;
  RECORD m_record;
  std::int32_t m_nVersion = 0;
};

const bool registered =
    RegisterDataFileKind([] { return std::make_unique<cRecordKind<cBootData>>("boot choice", "boot.dat"); }) &&
    RegisterDataFileKind([] { return std::make_unique<cRecordKind<cFreeListPos>>("free list position", "free.dat"); }) &&
    RegisterDataFileKind(
        [] { return std::make_unique<cRecordKind<cReplayListPos>>("replay list position", "replay.dat"); });

}  // namespace
