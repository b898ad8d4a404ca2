// Rankings files, "*rkg": the five ranking lists of a stage in one play mode.
#include <algorithm>
#include <memory>

#include "DataFileKind.h"
#include "project/RankingFile.h"

namespace {

class cRankingKind : public cDataFileKind {
 public:
  const char* Name() const override { return "rankings"; }
  // Any name ending in "rkg" matches, such as "a.stg4_001rkg", which the stage kind refuses
  // because of the letters after its number.
  bool Matches(const std::string& fileName) const override { return fileName.ends_with("rkg"); }

  bool Load(const std::string& gamePath, std::string& message) override {
    // On failure this gives the standard message, with the too-new line when the file was newer.
    if (!LoadWholeFile(m_rankings, gamePath.c_str())) {
      message = StandardLoadFailure(gamePath);
      return false;
    }
    // Copied right away, since nFileVersion is global.
    m_nVersion = nFileVersion;
    return true;
  }

  bool Save(const std::string& gamePath) override { return m_rankings.SaveFile(gamePath.c_str()) == 1; }

  void PrintInfo(std::ostream& out) override {
    out << "version: " << m_nVersion << "\n"
        << "lists: " << m_rankings.m_vList.size() << "\n";
    // Prints one line per list with its order and how many of its entries have m_bUsed set, e.g.
    // "list 0: larger first, 3 of 10 places used".
    for (int i = 0; i < m_rankings.m_vList.Count(); ++i) {
      const cRankingList& list = m_rankings.m_vList[i];
      const auto used = std::count_if(list.m_vEntry.begin(), list.m_vEntry.end(),
                                      [](const cRankingEntry& entry) { return entry.m_bUsed != 0; });
      out << "list " << i << ": " << (list.m_bHighFirst ? "larger first" : "smaller first") << ", " << used << " of "
          << list.m_vEntry.size() << " places used\n";
    }
  }

 private:
  cRankingFile m_rankings;
  std::int32_t m_nVersion = 0;
};

const bool rankingKindRegistered = RegisterDataFileKind([] { return std::make_unique<cRankingKind>(); });

}  // namespace
