#pragma once
// Helpers shared by the tests: temporary folders, byte fixtures, running the programs.
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ErrorBox.h"
#include "support/Wait.h"

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with everything in it.
class cTempDir {
 public:
  cTempDir();
  ~cTempDir();
  cTempDir(const cTempDir&) = delete;
  cTempDir& operator=(const cTempDir&) = delete;
  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(std::string_view name) const { return m_path / name; }
  // The path as a game path (the program's text; the temporary folder's name is ASCII).
  std::string Game(std::string_view name) const;

 private:
  std::filesystem::path m_path;
};

// Changes the current folder for the lifetime of the object.
class cScopedCurrentDir {
 public:
  explicit cScopedCurrentDir(const std::filesystem::path& dir);
  ~cScopedCurrentDir();

 private:
  std::filesystem::path m_previous;
};

// Bytes from hex text such as "DF 03 00 00"; blanks and '|' are ignored.
Bytes Hex(std::string_view text);
std::string ToHex(const Bytes& bytes);
Bytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
std::string ReadText(const std::filesystem::path& path);
void AppendInt32(Bytes& bytes, std::int32_t value);

// The sample project that the build wrote (with bTextMenu its variant whose title menu is text),
// for a test that only reads it; CopySampleProject puts a copy of it at dest, for a test that
// changes it or runs the program on it.
std::filesystem::path SampleProject(bool bTextMenu = false);
void CopySampleProject(const std::filesystem::path& dest, bool bTextMenu = false);

// The text of a UTF-8 literal as the program holds it (Shift-JIS).
std::string Sjis(std::u8string_view utf8);
std::string Utf8(std::u8string_view utf8);

struct RUNRESULT {
  int nExitCode = -1;
  std::string strStdout;
  std::string strStderr;
};
// A program started with arguments in a folder, with extra environment entries NAME=VALUE. It
// runs with a fresh XDG_RUNTIME_DIR of its own unless the entries name one, and with the time
// left to this process's waits as its VARNOKE_TEST_TIMEOUT (WaitTimeoutForChild), so that a test
// program that it is gives up before this one. A child still running when the object goes is
// killed, with every process it started.
class cChildProcess {
 public:
  cChildProcess(const std::string& program, const std::vector<std::string>& args,
                const std::filesystem::path& workDir = {}, const std::vector<std::string>& env = {});
  ~cChildProcess();
  cChildProcess(const cChildProcess&) = delete;
  cChildProcess& operator=(const cChildProcess&) = delete;

  bool Running();
  int Pid() const { return m_pid; }
  // Whether it runs a thread of that name (the program names its game thread "game" once
  // start-up is over, and its sub-loops "pause" and "ranking" while they run).
  bool HasThread(const std::string& name) const;
  void Signal(int signal);
  // Waits for the end; the exit code is 128 + the signal for a child ended by a signal. A child
  // still running when the time is up, or the time that the entry leaves for waiting
  // (EntryWaitDeadlineNs), is killed with every process it started, and its standard error then
  // ends with a line that says so.
  RUNRESULT Wait(int nTimeoutMs = INT_MAX);
  // Sends the signal and waits for the end that it asks for, as Wait does.
  RUNRESULT EndAfter(int signal, int nTimeoutMs) {
    Signal(signal);
    return Wait(nTimeoutMs);
  }
  // Ends it at once if it still runs, with every process it started, and waits for the end: the
  // output of a run that a test gave up on.
  RUNRESULT Kill();

 private:
  // Kills it if it still runs, with every process it started, and takes its end and its output,
  // with the note added to its standard error.
  RUNRESULT End(const std::string& note);

  std::string m_strProgram;
  cTempDir m_runtimeDir;
  std::string m_outPath;
  std::string m_errPath;
  int m_pid = -1;
  int m_nStatus = -1;
};

// Whether the process runs a thread of that name. Its threads may come and go meanwhile: one that
// ends during the look is no match.
bool ProcessHasThread(int pid, const std::string& name);
// The state letter of the process in /proc ('T' stopped by a signal, 'Z' ended and not yet
// reaped, and so on); 0 once it is gone.
char ProcessState(int pid);

// Runs a program to its end.
RUNRESULT RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& workDir = {}, const std::vector<std::string>& env = {});

// A program on PATH; empty when it is not installed.
std::filesystem::path FindOnPath(const std::string& program);
// The xvfb-run program on PATH; empty when it is not installed.
std::filesystem::path FindXvfbRun();
// xvfb-run's arguments for a command under an Xvfb screen of its own ("WxHxDepth"). The server
// never resets: it would when its last client leaves, and SDL connects, leaves and connects
// again at start-up, which then fails now and then. Each test process starts the search for a
// free display at a number of its own, since xvfb-run's search races when two runs start
// together.
std::vector<std::string> XvfbRunArgs(const std::string& screen);

// Runs this test program again under xvfb-run (which must be installed) on a screen of its own,
// with only the tests the filter names and VARNOKE_UNDER_XVFB set, which those tests look for to
// run in a real X window.
RUNRESULT RunSelfUnderXvfb(const std::string& filter, const std::string& screen = "1600x1200x24");

// How long a test waits for a whole program's start: one under the sanitizers while every
// processor is busy.
constexpr int kProgramStartMs = 120000;

}  // namespace testing_support

namespace testing_support {

// A Unix datagram socket bound to a path, in the place of the kit's editor.
class cDatagramSocket {
 public:
  explicit cDatagramSocket(const std::filesystem::path& path);
  ~cDatagramSocket();
  cDatagramSocket(const cDatagramSocket&) = delete;
  cDatagramSocket& operator=(const cDatagramSocket&) = delete;
  const std::string& Path() const { return m_strPath; }
  // The datagrams received so far, without waiting.
  std::vector<Bytes> Received();

 private:
  std::string m_strPath;
  int m_fd = -1;
};

// Takes the message boxes of the program while it lives, in place of showing them; each answers
// IDOK.
class cBoxRecorder : public cErrorBoxHost {
 public:
  cBoxRecorder() { SetErrorBoxHost(this); }
  ~cBoxRecorder() override { SetErrorBoxHost(nullptr); }
  cBoxRecorder(const cBoxRecorder&) = delete;
  cBoxRecorder& operator=(const cBoxRecorder&) = delete;
  int ShowBox(const char* text, const char*, UINT) override {
    m_vTexts.push_back(text);
    return IDOK;
  }
  std::vector<std::string> m_vTexts;
};

}  // namespace testing_support
