#pragma once
// What the fuzz harnesses share. A harness is one file in fuzz/harness/: it feeds one reader
// with LLVMFuzzerTestOneInput and names its seeds in the sample project in vFuzzSeeds. The
// fuzzing build links it with the fuzzer's driver; the test build links it with the regression
// driver, which runs it over its seeds and its reproducers in tests/data/fuzz/<harness>/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Files of the sample project that start the harness's corpus: paths inside the project folder
// with '/' between names, where '*' in a name matches any run of characters.
extern const std::vector<std::string_view> vFuzzSeeds;

using FUZZINPUT = std::vector<std::uint8_t>;

// Seeds that the harness makes itself, for a reader of files that the sample project does not
// hold (saves, rankings, replays, code texts): small valid inputs, files written by the
// program's own writers. Optional: the regression driver's weak definition makes none.
std::vector<FUZZINPUT> FuzzMakeSeeds();

// The harness's working folder, made on the first call: a fresh temporary folder that is the
// current folder from then on, with the environment of a headless run (no display, no sound
// device, message boxes answered "ok").
const std::string& FuzzFolder();

// Writes the input as the file of that game path inside the working folder (folders made as
// needed) and returns the path.
std::string FuzzWriteInput(std::string_view gamePath, const std::uint8_t* data, std::size_t size);

// The bytes of a file that the harness wrote (a game path); a file that cannot be read fails
// the run.
std::vector<std::uint8_t> FuzzReadFile(const std::string& path);

// Ends the run as a crash that the fuzzer keeps, with the reason on standard error.
[[noreturn]] void FuzzFail(const char* reason);

// A reader that sets the fatal-error flag on a bad file would end the program: the harness
// fails there.
void FuzzCheckFatalError();
