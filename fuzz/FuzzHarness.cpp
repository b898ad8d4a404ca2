/*
 * Prepares the fuzzing run once: it sets dummy SDL video and audio drivers and a message-box
 * answer in the environment. It then makes a fresh temporary folder the current directory, to be
 * removed at exit. Inputs are written into that folder by game path and read back through the
 * game's file layer. Any broken check prints its reason and aborts.
 */
#include "fuzz/FuzzHarness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "foundation/FatalError.h"
#include "foundation/FileIO.h"
#include "foundation/GamePath.h"

namespace fs = std::filesystem;

namespace {

fs::path MakeFolder() {
  // Inputs are written many thousand times a second: memory-backed unless TMPDIR says otherwise.
  std::error_code ec;
  const bool memory = !std::getenv("TMPDIR") && fs::is_directory("/dev/shm", ec);
  const fs::path base = memory ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "varnoke-fuzz-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so the pattern becomes the new folder's name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make the fuzz working folder");
  return pattern;
}

void RemoveFolder() {
  std::error_code ec;
  // Moves out of the folder before removing it, so the removal does not delete the current
  // directory.
  fs::current_path(fs::temp_directory_path(), ec);
  fs::remove_all(FuzzFolder(), ec);
}

}  // namespace

const std::string& FuzzFolder() {
  static const std::string folder = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("VARNOKE_MSGBOX", "ok", 1);
    const fs::path path = MakeFolder();
    fs::current_path(path);
    return path.string();
  }();
  // Registered after the name exists, so that it runs before the name goes.
  static const int cleanup = std::atexit(RemoveFolder);
  (void)cleanup;
  return folder;
}

std::string FuzzWriteInput(std::string_view gamePath, const std::uint8_t* data, std::size_t size) {
  std::string path = FuzzFolder() + "/" + std::string(gamePath);
  const fs::path disk = GamePathToDisk(path);
  fs::create_directories(disk.parent_path());
  // Only a newly created file is announced through NoteDiskChange; overwriting an existing one is
  // not.
  const bool existed = fs::exists(disk);
  {
    std::ofstream out(disk, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write the fuzz input");
  }
  if (!existed) NoteDiskChange(disk);
  return path;
}

std::vector<std::uint8_t> FuzzReadFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeGameFile(path, bytes)) FuzzFail("a file that the harness wrote cannot be read");
  return bytes;
}

void FuzzFail(const char* reason) {
  std::fprintf(stderr, "%s\n", reason);
  // std::abort ends the process at once without running atexit handlers, so the working folder
  // stays on disk.
  std::abort();
}

void FuzzCheckFatalError() {
  if (bFatalError) FuzzFail("a read set the fatal-error flag");
}
