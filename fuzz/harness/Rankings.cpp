// The rankings of a stage "<stage file name>rkg".
#include "fuzz/FuzzRecords.h"
#include "project/RankingFile.h"

// A user file: the sample project has none, the harness writes its seeds.
const std::vector<std::string_view> vFuzzSeeds = {};

namespace {

constexpr std::int32_t kFreeMode = 2;
constexpr const char* kStage = "data\\stg4\\Free01.stg4_001";

// The file of the stage in free play.
std::string RankingPath() {
  cString path;
  RankingFilePath(path, kFreeMode, kStage, 0, 0, 0);
  return path;
}

FUZZINPUT BodyBytes(cRankingFile& rankings) {
  cRecordFile file = cRecordFile::Writer();
  rankings.Write(file);
  return file.Bytes();
}

}  // namespace

// Rankings after a few plays: new, partly filled, full with places pushed out.
std::vector<FUZZINPUT> FuzzMakeSeeds() {
  std::vector<FUZZINPUT> seeds;
  const std::string path = FuzzWriteInput(RankingPath(), nullptr, 0);
  cRankingFile rankings;
  for (const int plays : {0, 3, 25}) {
    rankings.Reset();
    for (int play = 0; play < plays; ++play)
      for (int list = 0; list < kRankingLists; ++list)
        rankings.m_vList[list].Insert(play % 2 ? "abc" : "\x83\x41\x83\x43", play * 37 % 11 - 5 + list * 1000);
    if (!rankings.SaveForStage(kFreeMode, kStage, 0, 0, 0)) FuzzFail("a rankings seed cannot be written");
    seeds.push_back(FuzzReadFile(path));
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzWriteInput(RankingPath(), data, size);
  cRankingFile defaults;
  rkStage.m_vList[0].Insert("x", 1);
  if (rkStage.LoadForStage(kFreeMode, kStage, 0, 0, 0)) {
    FuzzCheckRoundTrip([](const char* file) { return rkStage.SaveFile(file); },
                       [](const char* file) { return LoadWholeFile(rkStage, file); });
    // Every user reaches all five lists, and a new result finds its place in each.
    if (rkStage.m_vList.Count() < kRankingLists) FuzzFail("the rankings hold fewer than five lists");
    for (cRankingList& list : rkStage.m_vList) {
      const int place = list.FindInsertPos(0);
      const std::size_t places = list.m_vEntry.size();
      list.Insert("new", 0);
      if (list.m_vEntry.size() != places || (place >= 0 && list.m_vEntry[place].m_strName != "new"))
        FuzzFail("a new result does not take its place");
    }
  } else if (BodyBytes(rkStage) != BodyBytes(defaults)) {
    FuzzFail("refused rankings are not the default lists");
  }
  FuzzCheckFatalError();
  return 0;
}
