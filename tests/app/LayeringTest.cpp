// The libraries depend downward only, in the order platform, foundation, stagedata, media,
// project, play and flow (one library), app, and only platform/ speaks to the system libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The test data folder is expected two levels below the source root; the first test's assertion
// fails when the platform folder is not found there.
const fs::path kSourceRoot = fs::path(VARNOKE_TEST_DATA_DIR).parent_path().parent_path();

// A file may include folders of its own layer or lower; play and flow share layer 5 and so may
// include each other. Folders missing from this map are never scanned, and includes of them are
// never judged.
const std::map<std::string, int> kLayer = {
    {"platform", 0}, {"foundation", 1}, {"stagedata", 2}, {"media", 3}, {"project", 4},
    {"play", 5},     {"flow", 5},       {"app", 6},       {"tools", 7},
};

// The headers of the libraries that only platform/ may use.
const std::regex kSystemHeader(R"(#\s*include\s*<(SDL[^>]*|fluidsynth[^>]*|vorbis/[^>]*|ogg/[^>]*|ft2build\.h|freetype/[^>]*|iconv\.h|X11/[^>]*)>)");
// Captures the first path part of a quoted include, lower-case letters only: "media/Bgm.h" gives
// "media", and an include with no folder does not match.
const std::regex kProjectInclude(R"(#\s*include\s*"([a-z]+)/)");

struct CROSSING {
  std::string file;
  std::string include;
};

// Reads every .cpp and .h line under each mapped folder. With bSystemHeaders it reports
// system-library includes outside platform/; otherwise it reports project includes that point to a
// higher layer, such as a media file (3) including "project/..." (4).
std::vector<CROSSING> Crossings(bool bSystemHeaders) {
  std::vector<CROSSING> found;
  for (const auto& [folder, layer] : kLayer) {
    const fs::path root = kSourceRoot / folder;
    // A mapped folder absent from the tree is skipped, not reported.
    if (!fs::is_directory(root)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (bSystemHeaders) {
          if (folder != "platform" && std::regex_search(line, m, kSystemHeader))
            found.push_back({fs::relative(entry.path(), kSourceRoot).string(), line});
          continue;
        }
        if (!std::regex_search(line, m, kProjectInclude)) continue;
        // An include of a folder that has no layer in the map is let through.
        const auto target = kLayer.find(m[1].str());
        if (target != kLayer.end() && target->second > layer)
          found.push_back({fs::relative(entry.path(), kSourceRoot).string(), line});
      }
    }
  }
  return found;
}

// One line per crossing, file and include, for the failure message.
std::string Describe(const std::vector<CROSSING>& crossings) {
  std::string text;
  for (const CROSSING& c : crossings) text += c.file + ": " + c.include + "\n";
  return text;
}

TEST(LayeringTest, NoIncludeCrossesTheLayerOrderUpward) {
  // Without this guard a wrong root would skip every folder, and the test would pass with nothing
  // checked.
  ASSERT_TRUE(fs::is_directory(kSourceRoot / "platform")) << kSourceRoot;
  const std::vector<CROSSING> crossings = Crossings(false);
  EXPECT_TRUE(crossings.empty()) << Describe(crossings);
}

TEST(LayeringTest, OnlyThePlatformLayerIncludesTheSystemLibraries) {
  const std::vector<CROSSING> crossings = Crossings(true);
  EXPECT_TRUE(crossings.empty()) << Describe(crossings);
}

}  // namespace
