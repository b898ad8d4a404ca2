#include "SampleFolder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "SampleStep.h"

namespace fs = std::filesystem;

namespace sample {

namespace {

// The sample is written here first and its files are moved into place from here, one rename
// each, so that no game file is ever half written. What an interrupted write leaves here is
// removed by the next write.
constexpr const char* kStagingFolder = ".sample-new";
// The mark that the run command put into a sample it wrote before the tool kept its file list.
constexpr const char* kOldMark = ".written";
// The mark of the tests' copies of the sample, which builds with the tests once wrote into the
// run command's folder.
constexpr const char* kOldTestSampleMark = "written";
constexpr const char* kUserFolder = "user_data";
constexpr const char* kDataFolder = "data";
constexpr const char* kDefaultFolder = "default";

bool Fail(const char* what, const fs::path& path, const std::error_code& ec) {
  std::fprintf(stderr, "varnoke-sample: cannot %s %s: %s\n", what, path.c_str(), ec.message().c_str());
  return false;
}

// A folder that may be written: new, empty, or holding a sample (or an interrupted write of one).
bool MayWrite(const fs::path& root) {
  std::error_code ec;
  if (!fs::exists(root, ec) || fs::is_empty(root, ec)) return !ec;
  for (const char* mark : {kWrittenFileList, kOldMark, kOldTestSampleMark, kStagingFolder})
    if (fs::exists(root / mark, ec)) return true;
  return false;
}

// A path of a file list that can name a game file: inside the folder, outside "user_data" and
// the staging folder.
bool IsGameFilePath(const fs::path& relative) {
  if (relative.empty() || relative.is_absolute()) return false;
  for (const fs::path& part : relative)
    if (part == ".." || part == ".") return false;
  const fs::path first = *relative.begin();
  return first != kUserFolder && first != kStagingFolder;
}

// The folders and regular files below the folder outside "user_data", as relative paths with
// '/', sorted.
struct GAMETREE {
  std::vector<std::string> vFolders;
  std::vector<std::string> vFiles;
};

bool ListGameTree(const fs::path& root, GAMETREE& tree) {
  std::error_code ec;
  fs::recursive_directory_iterator it(root, ec);
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    const fs::path relative = it->path().lexically_relative(root);
    if (!IsGameFilePath(relative)) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory(ec)) tree.vFolders.push_back(relative.generic_string());
    else if (it->is_regular_file(ec)) tree.vFiles.push_back(relative.generic_string());
  }
  if (ec) return Fail("list", root, ec);
  std::sort(tree.vFolders.begin(), tree.vFolders.end());
  std::sort(tree.vFiles.begin(), tree.vFiles.end());
  return true;
}

std::vector<std::string> ReadFileList(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (IsGameFilePath(line)) lines.push_back(line);
  return lines;
}

// Written in the staging folder, then moved into place: the list (and its time) is only ever
// that of a complete write.
bool WriteFileList(const fs::path& staging, const fs::path& root, const std::vector<std::string>& files) {
  const fs::path path = staging / kWrittenFileList;
  {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& file : files) out << file << '\n';
    out.close();
    if (!out) return Fail("write", path, std::make_error_code(std::errc::io_error));
  }
  std::error_code ec;
  fs::rename(path, root / kWrittenFileList, ec);
  return ec ? Fail("write", root / kWrittenFileList, ec) : true;
}

// Removes the game files that the last write wrote and this one did not. Files the tool did not
// write are not in the list and stay.
void RemoveDroppedFiles(const fs::path& root, const std::vector<std::string>& written,
                        const std::vector<std::string>& files) {
  for (const std::string& file : written) {
    if (std::binary_search(files.begin(), files.end(), file)) continue;
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(root / file, ec))) fs::remove(root / file, ec);
  }
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool WriteInto(const fs::path& root, bool bTextMenu) {
  if (!MayWrite(root)) {
    std::fprintf(stderr, "varnoke-sample: %s holds files that this tool did not write; name a new or empty folder\n",
                 root.c_str());
    return false;
  }
  const fs::path staging = root / kStagingFolder;
  std::error_code ec;
  fs::remove_all(staging, ec);
  if (!ec) fs::create_directories(staging, ec);
  if (ec) return Fail("create", staging, ec);
  if (!RunSampleSteps(SAMPLECONTEXT{staging, bTextMenu})) return false;

  // "data" is the game's working copy of "default", made by its first start. Where the player has
  // one, it becomes the copy of the new "default" that the first start makes; where not, the
  // first start still asks.
  if (fs::is_directory(root / kDataFolder, ec)) {
    fs::copy(staging / kDefaultFolder, staging / kDataFolder, fs::copy_options::recursive, ec);
    if (ec) return Fail("copy", staging / kDefaultFolder, ec);
  }
  GAMETREE tree;
  if (!ListGameTree(staging, tree)) return false;
  for (const std::string& folder : tree.vFolders) {
    fs::create_directories(root / folder, ec);
    if (ec) return Fail("create", root / folder, ec);
  }
  const std::vector<std::string> written = ReadFileList(root / kWrittenFileList);
  for (const std::string& file : tree.vFiles) {
    fs::rename(staging / file, root / file, ec);
    if (ec) return Fail("write", root / file, ec);
  }
  RemoveDroppedFiles(root, written, tree.vFiles);
  // The player's files: the sample's own only where the folder has none yet.
  if (!Exists(root / kUserFolder)) {
    fs::rename(staging / kUserFolder, root / kUserFolder, ec);
    if (ec) return Fail("write", root / kUserFolder, ec);
  }
  if (!WriteFileList(staging, root, tree.vFiles)) return false;
  fs::remove_all(staging, ec);
  return ec ? Fail("remove", staging, ec) : true;
}

}  // namespace

int WriteSampleFolder(const fs::path& root, bool bTextMenu) { return WriteInto(root, bTextMenu) ? 0 : 1; }

}  // namespace sample
