// Play regressions: every folder of tests/data/play is a case run through varnoke-run on the
// sample project. A case holds the stage (a stage file of its own, or "sample-stage" naming one
// of the sample project), optional "keys", "seed" and "frames", "trace-all" when the lines must
// hold every object and the presentation objects, the "expected" trace lines (each
// with its frame and only the fields that matter) and optionally "last-frame", the frame at
// which the game ends the run, "exit-code", the run's exit code when it is not 0, and "stderr",
// texts that its standard error holds, one a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TraceFields.h"
#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kRegressionHeadless = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=ok"};

fs::path CasesDir() { return fs::path(VARNOKE_TEST_DATA_DIR) / "play"; }

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

class PlayRegressionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_pDir = new cTempDir();
    CopySampleProject(Project());
  }
  static void TearDownTestSuite() {
    delete s_pDir;
    s_pDir = nullptr;
  }
  static fs::path Project() { return s_pDir->Path() / "game"; }

  // The trace of a case's run; the run's standard error in err.
  static std::vector<std::string> Run(const fs::path& dir, std::string& err) {
    fs::path stage;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().find(".stg4") != std::string::npos) stage = entry.path();
    if (stage.empty()) {
      std::string name = Trim(ReadText(dir / "sample-stage"));
      for (char& c : name)
        if (c == '\\') c = '/';
      stage = Project() / name;
    }
    std::vector<std::string> args = {Project().string(), stage.string()};
    if (fs::exists(dir / "keys")) args.insert(args.end(), {"--keys", (dir / "keys").string()});
    if (fs::exists(dir / "seed")) args.insert(args.end(), {"--seed", Trim(ReadText(dir / "seed"))});
    if (fs::exists(dir / "frames")) args.insert(args.end(), {"--frames", Trim(ReadText(dir / "frames"))});
    if (fs::exists(dir / "trace-all")) args.push_back("--trace-all");
    const RUNRESULT result = RunProgram(VARNOKE_RUN_TOOL, args, {}, kRegressionHeadless);
    err = result.strStderr;
    const int exitCode = fs::exists(dir / "exit-code") ? std::stoi(ReadText(dir / "exit-code")) : 0;
    EXPECT_EQ(result.nExitCode, exitCode) << result.strStderr;
    if (fs::exists(dir / "stderr")) {
      for (const std::string& text : TraceLines(ReadText(dir / "stderr")))
        EXPECT_NE(result.strStderr.find(text), std::string::npos) << text << " in\n" << result.strStderr;
    }
    return TraceLines(result.strStdout);
  }

  static cTempDir* s_pDir;
};

cTempDir* PlayRegressionTest::s_pDir = nullptr;

// The case folders, by name.
std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(CasesDir()))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each case is a test of its own, so that the runs spread over the processors.
class PlayCaseTest : public PlayRegressionTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PlayCaseTest, GivesItsExpectedLines) {
  const fs::path dir = CasesDir() / GetParam();
  std::string err;
  const std::vector<std::string> trace = Run(dir, err);
  for (const std::string& expected : TraceLines(ReadText(dir / "expected"))) {
    const auto want = TraceFields(expected);
    const int frame = std::stoi(want.at("frame"));
    ASSERT_GE(frame, 1);
    ASSERT_LE(static_cast<std::size_t>(frame), trace.size()) << err;
    const auto got = TraceFields(trace[frame - 1]);
    for (const auto& [key, value] : want)
      EXPECT_EQ(got.count(key) ? got.at(key) : "(none)", value) << "frame " << frame << " field " << key;
  }
  if (fs::exists(dir / "last-frame")) {
    EXPECT_EQ(trace.size(), static_cast<std::size_t>(std::stoi(ReadText(dir / "last-frame"))));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayCaseTest, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(PlayCasesTest, ThereAreCases) { EXPECT_FALSE(CaseNames().empty()); }

TEST_F(PlayRegressionTest, EqualSeedAndKeysGiveEqualLines) {
  const fs::path dir = CasesDir() / "free-pause-quit";
  std::string err;
  const std::vector<std::string> first = Run(dir, err);
  const std::vector<std::string> second = Run(dir, err);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST_F(PlayRegressionTest, TheDumpIsTheBackBufferAsA24BitBitmap) {
  const fs::path dump = s_pDir->Path() / "frame.bmp";
  const fs::path stage = Project() / "data" / "stg4" / "Free01.stg4";
  const RUNRESULT result = RunProgram(VARNOKE_RUN_TOOL,
                                      {Project().string(), stage.string(), "--frames", "200", "--seed", "7", "--dump",
                                       "190", dump.string()},
                                      {}, kRegressionHeadless);
  ASSERT_EQ(result.nExitCode, 0) << result.strStderr;
  const Bytes bmp = ReadBytes(dump);
  ASSERT_EQ(bmp.size(), 54u + 640 * 480 * 3);
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24);
  };
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(u32(18), 640u);
  EXPECT_EQ(u32(22), 480u);
  EXPECT_EQ(bmp[28], 24);
  // In play the status bar's backdrop and the stage are drawn: the frame is not one colour.
  bool varied = false;
  for (std::size_t i = 57; i < bmp.size() && !varied; i += 3) varied = bmp[i] != bmp[54] || bmp[i + 1] != bmp[55];
  EXPECT_TRUE(varied);
}

TEST_F(PlayRegressionTest, AStageThatCannotBeLoadedEndsTheRunWithOne) {
  const RUNRESULT missing = RunProgram(VARNOKE_RUN_TOOL, {Project().string(), "nowhere.stg4"}, {}, kRegressionHeadless);
  EXPECT_EQ(missing.nExitCode, 1);
  EXPECT_TRUE(missing.strStdout.empty());
  const RUNRESULT badKeys = RunProgram(VARNOKE_RUN_TOOL, {Project().string(), "x.stg4", "--keys", "/nonexistent"}, {},
                                       kRegressionHeadless);
  EXPECT_EQ(badKeys.nExitCode, 2);
}

}  // namespace
