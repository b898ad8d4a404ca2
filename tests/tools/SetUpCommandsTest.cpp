// The two set-up commands, run in a copy of their scripts with the system's commands stood in
// for: the package installer, sudo, CMake, CTest and the built programs are stubs that record
// their command lines, and the package database is the test's own, which the real dpkg-query
// reads. Nothing is installed or built, and the tree's own build folder is never touched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace setup_commands_test {

const fs::path kSourceRoot = fs::path(VARNOKE_TEST_DATA_DIR).parent_path().parent_path();

// What only the tests need: an X server, window managers (each adds a session to a player's login
// screen) and the test libraries.
const char* const kTestOnly[] = {"xvfb",       "xauth",        "openbox",      "xfwm4",        "libxtst-dev",
                                 "dbus-daemon", "googletest",  "libgtest-dev", "libgmock-dev", "libbenchmark-dev"};

// Each stub appends its name and arguments as one line to $CALLS.
constexpr const char* kRecord = "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"$CALLS\"\n";

class SetUpCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dpkgQuery = FindOnPath("dpkg-query");
    if (m_dpkgQuery.empty()) GTEST_SKIP() << "dpkg-query is not installed";
    for (const char* script : {"play.sh", "test.sh", "scripts/install-deps.sh"}) {
      fs::create_directories((Tree() / script).parent_path());
      fs::copy_file(kSourceRoot / script, Tree() / script);
    }
    fs::create_directories(m_dir / "dpkg");
    WriteText(m_dir / "dpkg/status", "");
    // apt-get install writes what it installs into the database.
    Stub(Bin() / "apt-get",
         "[ \"$1\" = install ] || exit 0\nfor p; do case $p in install|-*) ;; *) printf 'Package: %s\\nStatus: "
         "install ok installed\\nMaintainer: nobody\\nArchitecture: all\\nVersion: 1\\nDescription: stub\\n\\n' "
         "\"$p\" >> \"$DPKG_ADMINDIR/status\" ;; esac; done\n");
    Stub(Bin() / "sudo", "exec \"$@\"\n");
    Stub(Bin() / "dpkg-query", "exec " + m_dpkgQuery.string() + " \"$@\"\n");
    // A configure makes its folder's cache and list of targets, as a complete one does.
    Stub(Bin() / "cmake",
         "while [ $# -gt 0 ]; do [ \"$1\" = -B ] && mkdir -p \"$2/CMakeFiles\" && touch \"$2/CMakeCache.txt\" && "
         "echo \"$PWD/$2/CMakeFiles/player.dir\" > \"$2/CMakeFiles/TargetDirectories.txt\"; shift; done\n");
    Stub(Bin() / "ctest", "");
    // The programs that a build made.
    Stub(Tree() / "build/tools/varnoke-sample", "mkdir -p \"$1\" && touch \"$1/.sample-files\"\n");
    Stub(Tree() / "build/app/varnoke", "");
  }

  fs::path Tree() const { return m_dir / "tree"; }
  fs::path Bin() const { return m_dir / "bin"; }
  fs::path Sample() const { return Tree() / "build/sample"; }

  static void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    WriteBytes(path, Bytes(text.begin(), text.end()));
  }
  // A stub found before the real command: one that could not run would leave the real one to run.
  static void Stub(const fs::path& path, const std::string& body) {
    WriteText(path, kRecord + body);
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ASSERT_EQ(::access(path.c_str(), X_OK), 0) << path;
  }

  // Runs a script of the tree's copy from a folder; the command lines that it and its commands ran.
  std::vector<std::string> Run(const std::string& script, const std::vector<std::string>& args = {},
                               const fs::path& from = {}) {
    const fs::path calls = m_dir / "calls";
    WriteText(calls, "");
    const RUNRESULT run =
        RunProgram((Tree() / script).string(), args, from.empty() ? Tree() : from,
                   {"PATH=" + Bin().string() + ":/usr/bin:/bin", "DPKG_ADMINDIR=" + (m_dir / "dpkg").string(),
                    "CALLS=" + calls.string()});
    EXPECT_EQ(run.nExitCode, 0) << script << "\n" << run.strStdout << run.strStderr;
    std::vector<std::string> lines;
    std::istringstream text(ReadText(calls));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  // The lines that start with a command and its first words.
  static std::vector<std::string> Starting(const std::vector<std::string>& calls, const std::string& start) {
    std::vector<std::string> lines;
    std::ranges::copy_if(calls, std::back_inserter(lines), [&](const std::string& line) {
      return line.rfind(start + " ", 0) == 0 || line == start;
    });
    return lines;
  }
  // The packages that apt-get was asked to install.
  static std::set<std::string> Installed(const std::vector<std::string>& calls) {
    std::set<std::string> packages;
    for (const std::string& line : Starting(calls, "apt-get install")) {
      std::istringstream words(line.substr(std::string("apt-get install").size()));
      for (std::string word; words >> word;)
        if (word[0] != '-') packages.insert(word);
    }
    return packages;
  }

  void SetStatus(const std::string& package, const std::string& status) {
    std::string text = ReadText(m_dir / "dpkg/status");
    const std::string from = "Package: " + package + "\nStatus: install ok installed\n";
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << package;
    text.replace(at, from.size(), "Package: " + package + "\nStatus: " + status + "\n");
    WriteText(m_dir / "dpkg/status", text);
  }

  cTempDir m_dir;
  fs::path m_dpkgQuery;
};

// On a machine with nothing installed the run command installs what building and playing need and
// nothing that only the tests need; the test command then installs the rest. Each installs only
// when something is missing, and asks the package database once.
TEST_F(SetUpCommandsTest, EachCommandInstallsWhatItNeedsOnlyWhenMissing) {
  std::vector<std::string> calls = Run("play.sh");
  const std::set<std::string> forPlaying = Installed(calls);
  for (const char* package : {"g++", "cmake", "ninja-build", "ccache", "libsdl2-dev", "libfluidsynth-dev",
                              "timgm6mb-soundfont", "fonts-ipafont-gothic", "fonts-ipafont-mincho"})
    EXPECT_TRUE(forPlaying.contains(package)) << package;
  for (const char* package : kTestOnly) EXPECT_FALSE(forPlaying.contains(package)) << package;
  ASSERT_EQ(Starting(calls, "apt-get").size(), 2u);
  EXPECT_EQ(Starting(calls, "apt-get")[0], "apt-get update -qq");

  calls = Run("play.sh");
  EXPECT_EQ(Starting(calls, "apt-get").size(), 0u);
  EXPECT_EQ(Starting(calls, "dpkg-query").size(), 1u);

  calls = Run("test.sh");
  const std::set<std::string> forTesting = Installed(calls);
  for (const char* package : kTestOnly) EXPECT_TRUE(forTesting.contains(package)) << package;
  for (const std::string& package : forPlaying) EXPECT_FALSE(forTesting.contains(package)) << package;

  calls = Run("test.sh");
  EXPECT_EQ(Starting(calls, "apt-get").size(), 0u);
  EXPECT_EQ(Starting(calls, "dpkg-query").size(), 1u);
  EXPECT_EQ(Starting(Run("play.sh"), "apt-get").size(), 0u);
}

// A package held at its version is installed; one whose installation stopped halfway, or one
// removed with its settings kept, is installed again.
TEST_F(SetUpCommandsTest, OnlyAPackageFullyInstalledCounts) {
  Run("play.sh");
  SetStatus("cmake", "hold ok installed");
  SetStatus("libsdl2-dev", "install ok half-configured");
  SetStatus("mold", "deinstall ok config-files");
  EXPECT_EQ(Installed(Run("play.sh")), (std::set<std::string>{"libsdl2-dev", "mold"}));
}

// A build folder is configured only when it has not been completely, or not since the player's
// target exists: a new one for the player and its tools with Ninja; one configured before (by the
// command or by hand) keeps its generator and options, and is not configured again, since its
// build runs CMake itself after a change. Every run builds the player's target only, so that a
// folder configured with the tests does not go through them.
TEST_F(SetUpCommandsTest, OnlyAFolderNotConfiguredIsConfigured) {
  const std::string targets = Tree().string() + "/build/CMakeFiles/varnoke.dir\n";
  const std::string withPlayer = targets + Tree().string() + "/build/CMakeFiles/player.dir\n";
  enum class CONFIGURE { None, New, Again };  // Again: with the folder's own generator and options
  struct CASE {
    const char* pszName;
    std::vector<std::pair<const char*, std::string>> vFiles;  // in build/ before the run
    CONFIGURE eConfigure;
  };
  const CASE cases[] = {
      {"new folder", {}, CONFIGURE::New},
      {"first configure failed", {{"CMakeCache.txt", ""}}, CONFIGURE::Again},
      {"configured before the player's target", {{"CMakeCache.txt", ""}, {"CMakeFiles/TargetDirectories.txt", targets}},
       CONFIGURE::Again},
      {"configured by hand", {{"CMakeCache.txt", ""}, {"CMakeFiles/TargetDirectories.txt", withPlayer}},
       CONFIGURE::None},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.pszName);
    fs::remove_all(Tree() / "build/CMakeFiles");
    fs::remove(Tree() / "build/CMakeCache.txt");
    for (const auto& [file, text] : c.vFiles) WriteText(Tree() / "build" / file, text);
    const std::vector<std::string> calls = Run("play.sh");
    const std::vector<std::string> configures = Starting(calls, "cmake -S");
    if (c.eConfigure == CONFIGURE::None) {
      EXPECT_EQ(configures.size(), 0u);
    } else {
      ASSERT_EQ(configures.size(), 1u);
      const std::string& line = configures[0];
      if (c.eConfigure == CONFIGURE::New) {
        for (const char* option : {" -G Ninja", " -DVARNOKE_TESTS=OFF", " -DVARNOKE_BENCH=OFF"})
          EXPECT_NE(line.find(option), std::string::npos) << line;
      } else {
        EXPECT_EQ(line.find(" -G"), std::string::npos) << line;
        EXPECT_EQ(line.find(" -D"), std::string::npos) << line;
      }
    }
    const std::vector<std::string> builds = Starting(calls, "cmake --build build");
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_TRUE(builds[0].ends_with(" --target player")) << builds[0];
    EXPECT_EQ(Starting(Run("play.sh"), "cmake -S").size(), 0u) << "configured twice";
  }
}

// The sample is written when it is absent or older than its generator, and played; a project named
// on the command line, relative to the folder the command runs in, is played instead and no sample
// is written.
TEST_F(SetUpCommandsTest, TheSampleIsWrittenWhenAbsentOrOlderThanItsGenerator) {
  const auto now = fs::file_time_type::clock::now();
  const fs::path generator = Tree() / "build/tools/varnoke-sample";
  const std::string writes = "varnoke-sample " + Sample().string();
  const std::string playsSample = "varnoke " + Sample().string();

  std::vector<std::string> calls = Run("play.sh");
  EXPECT_EQ(Starting(calls, "varnoke-sample"), std::vector<std::string>{writes});
  EXPECT_EQ(Starting(calls, "varnoke"), std::vector<std::string>{playsSample});

  fs::last_write_time(generator, now - std::chrono::hours(2));
  fs::last_write_time(Sample() / ".sample-files", now - std::chrono::hours(1));
  calls = Run("play.sh");
  EXPECT_EQ(Starting(calls, "varnoke-sample").size(), 0u);
  EXPECT_EQ(Starting(calls, "varnoke"), std::vector<std::string>{playsSample});

  fs::last_write_time(generator, now);
  EXPECT_EQ(Starting(Run("play.sh"), "varnoke-sample"), std::vector<std::string>{writes});

  fs::create_directories(m_dir / "games/mine");
  calls = Run("play.sh", {"games/mine"}, m_dir.Path());
  EXPECT_EQ(Starting(calls, "varnoke-sample").size(), 0u);
  EXPECT_EQ(Starting(calls, "varnoke"), std::vector<std::string>{"varnoke " + (m_dir / "games/mine").string()});
}

}  // namespace setup_commands_test
