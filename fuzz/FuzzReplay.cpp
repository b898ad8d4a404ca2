// The regression driver of a harness: runs it over its seeds in a sample project and over every
// file of the given folders, each input within the budget of a fuzzing run.
//
//   fuzz-HARNESS-replay [--list] SAMPLE_DIR [FOLDER...]
//
// --list prints the inputs instead of running them. Exit 0 when every input ran within the
// budget; a sanitizer report, a fatal-error flag or a budget overrun ends the run with a failure
// that names the input.
#include <signal.h>
#include <sys/time.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzHarness.h"
#include "fuzz/HeapPeak.h"


namespace fs = std::filesystem;

namespace {

constexpr int kTimeBudgetSeconds = 5;
constexpr std::size_t kMemoryBudgetBytes = std::size_t{512} << 20;

// The peak resident memory of the process: the memory measure of a build without heap counting.
std::size_t ResidentPeakBytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::size_t>(usage.ru_maxrss) << 10;
}

char szCurrent[4096];

void OnAlarm(int) {
  const char head[] = "time budget of 5 s exceeded by ";
  (void)!::write(2, head, sizeof head - 1);
  (void)!::write(2, szCurrent, std::strlen(szCurrent));
  (void)!::write(2, "\n", 1);
  ::_exit(1);
}

// Raises SIGPROF after the given seconds of processor time of the process; 0 stops it.
void SetBudgetTimer(int seconds) {
  itimerval timer{};
  timer.it_value.tv_sec = seconds;
  ::setitimer(ITIMER_PROF, &timer, nullptr);
}

// '*' matches any run of characters within one name.
bool MatchName(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') return MatchName(pattern + 1, name) || (*name && MatchName(pattern, name + 1));
  return *pattern == *name && MatchName(pattern + 1, name + 1);
}

void MatchSeed(const fs::path& folder, std::string_view pattern, std::vector<fs::path>& out) {
  const std::size_t slash = pattern.find('/');
  const std::string name(pattern.substr(0, slash));
  std::error_code ec;
  std::vector<fs::path> matches;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    if (MatchName(name.c_str(), entry.path().filename().c_str())) matches.push_back(entry.path());
  std::sort(matches.begin(), matches.end());
  for (const fs::path& match : matches) {
    if (slash == std::string_view::npos) {
      if (fs::is_regular_file(match, ec)) out.push_back(match);
    } else if (fs::is_directory(match, ec)) {
      MatchSeed(match, pattern.substr(slash + 1), out);
    }
  }
}

std::vector<fs::path> Inputs(const fs::path& sample, const std::vector<fs::path>& folders) {
  std::vector<fs::path> inputs;
  for (std::string_view pattern : vFuzzSeeds) MatchSeed(sample, pattern, inputs);
  for (const fs::path& folder : folders) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ec))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
  }
  return inputs;
}

// Processor time, not wall time: a loaded machine must not fail an input that does little work.
double Seconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

std::vector<std::uint8_t> ReadInput(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool list = !args.empty() && args.front() == "--list";
  if (list) args.erase(args.begin());
  if (args.empty()) {
    std::fputs("usage: fuzz-HARNESS-replay [--list] SAMPLE_DIR [FOLDER...]\n", stderr);
    return 2;
  }
  const fs::path sample = fs::absolute(args.front());
  std::vector<fs::path> folders;
  for (std::size_t i = 1; i < args.size(); ++i) folders.push_back(fs::absolute(args[i]));
  const std::vector<fs::path> inputs = Inputs(sample, folders);
  if (list) {
    for (const fs::path& input : inputs) std::printf("%s\n", input.c_str());
    return 0;
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs: no seed matched in %s and the folders are empty\n", sample.c_str());
    return 1;
  }

  ::signal(SIGPROF, OnAlarm);
  double slowest = 0;
  std::size_t largest = 0;
  for (const fs::path& input : inputs) {
    const std::vector<std::uint8_t> bytes = ReadInput(input);
    std::snprintf(szCurrent, sizeof szCurrent, "%s", input.c_str());
    const std::size_t residentBefore = ResidentPeakBytes();
    const cHeapPeak heap;
    const double start = Seconds();
    SetBudgetTimer(kTimeBudgetSeconds);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    SetBudgetTimer(0);
    const double seconds = Seconds() - start;
    const std::size_t used = cHeapPeak::Counting() ? heap.Bytes() : ResidentPeakBytes() - residentBefore;
    if (seconds >= kTimeBudgetSeconds) {
      std::fprintf(stderr, "time budget of 5 s exceeded (%.1f s) by %s\n", seconds, input.c_str());
      return 1;
    }
    if (used > kMemoryBudgetBytes) {
      std::fprintf(stderr, "memory budget of 512 MB exceeded (%zu MB) by %s\n", used >> 20, input.c_str());
      return 1;
    }
    slowest = std::max(slowest, seconds);
    largest = std::max(largest, used);
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("%zu inputs, slowest %.3f s, most heap %zu KB, peak resident %ld KB\n", inputs.size(), slowest,
              largest >> 10, usage.ru_maxrss);
  return 0;
}
