// The regression driver of a harness: runs it over its seeds in a sample project and over every
// file of the given folders, each input within the budget of a fuzzing run.
//
//   fuzz-HARNESS-replay [--list] SAMPLE_DIR [FOLDER...]
//   fuzz-HARNESS-replay --seeds DIR
//
// The inputs are the seeds that the harness makes, its seeds in the sample project and the
// files of the folders. --list prints the files among them instead of running them; --seeds
// writes the seeds that the harness makes into DIR as made-N. Exit 0 when every input ran within the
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

FUZZINPUT ReadInput(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return FUZZINPUT(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int WriteMadeSeeds(const fs::path& folder) {
  const std::vector<FUZZINPUT> seeds = FuzzMakeSeeds();
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(folder / ("made-" + std::to_string(i)), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
    if (!out) {
      std::fprintf(stderr, "cannot write the seeds into %s\n", folder.c_str());
      return 1;
    }
  }
  return 0;
}

// The budget's measures of one run.
struct RUNCOST {
  double dSeconds = 0;
  std::size_t nBytes = 0;
};

RUNCOST RunInput(const char* name, const FUZZINPUT& bytes) {
  std::snprintf(szCurrent, sizeof szCurrent, "%s", name);
  const std::size_t residentBefore = ResidentPeakBytes();
  const cHeapPeak heap;
  const double start = Seconds();
  SetBudgetTimer(kTimeBudgetSeconds);
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  SetBudgetTimer(0);
  return RUNCOST{Seconds() - start, cHeapPeak::Counting() ? heap.Bytes() : ResidentPeakBytes() - residentBefore};
}

}  // namespace

// A harness that makes no seeds.
__attribute__((weak)) std::vector<FUZZINPUT> FuzzMakeSeeds() { return {}; }

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args.front() == "--seeds") return WriteMadeSeeds(fs::absolute(args[1]));
  const bool list = !args.empty() && args.front() == "--list";
  if (list) args.erase(args.begin());
  if (args.empty()) {
    std::fputs("usage: fuzz-HARNESS-replay [--list] SAMPLE_DIR [FOLDER...] | --seeds DIR\n", stderr);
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
  const std::vector<FUZZINPUT> made = FuzzMakeSeeds();
  if (inputs.empty() && made.empty()) {
    std::fprintf(stderr, "no inputs: no seed matched in %s and the folders are empty\n", sample.c_str());
    return 1;
  }

  ::signal(SIGPROF, OnAlarm);
  double slowest = 0;
  std::size_t largest = 0;
  const auto run = [&](const std::string& name, const FUZZINPUT& bytes) {
    const RUNCOST cost = RunInput(name.c_str(), bytes);
    if (cost.dSeconds >= kTimeBudgetSeconds) {
      std::fprintf(stderr, "time budget of 5 s exceeded (%.1f s) by %s\n", cost.dSeconds, name.c_str());
      return false;
    }
    if (cost.nBytes > kMemoryBudgetBytes) {
      std::fprintf(stderr, "memory budget of 512 MB exceeded (%zu MB) by %s\n", cost.nBytes >> 20, name.c_str());
      return false;
    }
    slowest = std::max(slowest, cost.dSeconds);
    largest = std::max(largest, cost.nBytes);
    return true;
  };
  for (std::size_t i = 0; i < made.size(); ++i)
    if (!run("made seed " + std::to_string(i), made[i])) return 1;
  for (const fs::path& input : inputs)
    if (!run(input.string(), ReadInput(input))) return 1;
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("%zu inputs, slowest %.3f s, most heap %zu KB, peak resident %ld KB\n", made.size() + inputs.size(),
              slowest, largest >> 10, usage.ru_maxrss);
  return 0;
}
