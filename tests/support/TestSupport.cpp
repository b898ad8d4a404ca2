/*
 * Backs the test helpers: self-removing temporary folders, hex and little-endian byte fixtures,
 * and child processes. cChildProcess spawns a program with its stdout and stderr sent to two
 * temporary files, and with this process's environment plus overrides. Wait, Kill and the
 * destructor all end in End, which kills any remaining process tree found through /proc, reaps the
 * child, and collects and removes its output. Other helpers read /proc state, search PATH, and
 * rerun this test binary under xvfb-run.
 */
#include "support/TestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/TextCodec.h"

extern char** environ;

namespace fs = std::filesystem;

namespace testing_support {

cTempDir::cTempDir() {
  // mkdtemp replaces the trailing XXXXXX in the string's own buffer and creates the folder.
  std::string pattern = (fs::temp_directory_path() / "varnoke-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  m_path = pattern;
}

cTempDir::~cTempDir() {
  std::error_code ec;
  // Owner permissions are added back first so that a folder a test made read-only can still be
  // emptied. Errors go into ec instead of being thrown.
  fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(m_path, ec);
}

std::string cTempDir::Game(std::string_view name) const { return (m_path / name).string(); }

cScopedCurrentDir::cScopedCurrentDir(const fs::path& dir) : m_previous(fs::current_path()) {
  fs::current_path(dir);
}

cScopedCurrentDir::~cScopedCurrentDir() {
  std::error_code ec;
  fs::current_path(m_previous, ec);
}

Bytes Hex(std::string_view text) {
  Bytes bytes;
  // high is -1 while no digit is pending. Non-hex characters are skipped, so "0xAB" yields the
  // digits 0, A, B: it gives the byte 0x0A, and the odd last digit B is dropped.
  int high = -1;
  for (char c : text) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else continue;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return bytes;
}

std::string ToHex(const Bytes& bytes) {
  std::string out;
  char buffer[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Two uppercase digits fit the four-byte buffer with its terminator; {0x0A, 0xFF} gives "0A
    // FF".
    std::snprintf(buffer, sizeof buffer, "%02X", bytes[i]);
    if (i) out += ' ';
    out += buffer;
  }
  return out;
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file leaves the stream failed, so the result is empty.
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const fs::path& path) {
  Bytes bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void AppendInt32(Bytes& bytes, std::int32_t value) {
  // Lowest byte first: 0x12345678 appends 78 56 34 12, and -1 appends FF FF FF FF.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
}

fs::path SampleProject(bool bTextMenu) { return fs::path(VARNOKE_SAMPLE_DIR) / (bTextMenu ? "text-menu" : "game"); }

void CopySampleProject(const fs::path& dest, bool bTextMenu) {
  fs::copy(SampleProject(bTextMenu), dest, fs::copy_options::recursive);
}

std::string Utf8(std::u8string_view utf8) { return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size()); }

std::string Sjis(std::u8string_view utf8) { return Utf8ToSjis(Utf8(utf8)); }

namespace {

std::string Slurp(const fs::path& path) { return ReadText(path); }

// The first line of a file that may go while it is read, as a process's files under /proc do:
// empty then.
std::string FirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The state letter, the parent and the process itself from a /proc stat file; false when the
// process is gone. "pid (name) state ppid ...": the name may hold blanks and parentheses.
bool ReadStat(const fs::path& path, int& pid, char& state, int& parent) {
  const std::string stat = FirstLine(path);
  // The last ')' is taken because the name itself may hold one. With "42 (a) b) S 1 ...", parsing
  // resumes after "b)" and gives state 'S' and parent 1.
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && std::sscanf(stat.c_str(), "%d", &pid) == 1 &&
         std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2;
}

// Kills the process and every process below it, so that none is left running without its parent
// (xvfb-run's X server and the test program under it). Each is stopped first, so that it starts
// no other meanwhile.
void KillTree(pid_t pid) {
  ::kill(pid, SIGSTOP);
  std::error_code ec;
  // Each child is found by its parent field and killed, with its own children, before the parent
  // gets SIGKILL. A process that vanishes mid-walk reads as empty and is skipped.
  for (fs::directory_iterator entry("/proc", ec), end; !ec && entry != end; entry.increment(ec)) {
    int child = 0, parent = 0;
    char state = 0;
    if (ReadStat(entry->path() / "stat", child, state, parent) && parent == pid) KillTree(child);
  }
  ::kill(pid, SIGKILL);
}

}  // namespace

cChildProcess::cChildProcess(const std::string& program, const std::vector<std::string>& args, const fs::path& workDir,
                             const std::vector<std::string>& env)
    : m_strProgram(fs::path(program).filename().string()) {
  // The counter keeps output names apart between objects of one process, and the pid keeps them
  // apart between processes.
  static std::atomic<int> counter{0};
  const fs::path outFile = fs::temp_directory_path() / ("varnoke-run-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(counter++));
  m_outPath = outFile.string() + ".out";
  m_errPath = outFile.string() + ".err";

  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  // A run of the program has its own single-instance lock unless the test shares one.
  std::vector<std::string> extras{"XDG_RUNTIME_DIR=" + m_runtimeDir.Path().string()};
  if (std::string timeout = WaitTimeoutForChild(); !timeout.empty()) extras.push_back(std::move(timeout));
  extras.insert(extras.end(), env.begin(), env.end());
  for (const std::string& extra : extras) {
    // The name keeps its '=' so that "HOME=" does not match "HOMEDIR=". Extras are applied in
    // order, so the test's entries replace XDG_RUNTIME_DIR and the timeout.
    const std::string name = extra.substr(0, extra.find('=') + 1);
    std::erase_if(envStrings, [&](const std::string& s) { return s.rfind(name, 0) == 0; });
    envStrings.push_back(extra);
  }
  std::vector<char*> envp;
  // envStrings is not changed after this, so the pointers into it stay valid through the spawn.
  for (std::string& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);

  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : argStrings) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, m_outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, m_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  pid_t pid;
  // When spawning fails, m_pid stays -1. Wait and End then report exit code -1 with empty output.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) m_pid = pid;
  posix_spawn_file_actions_destroy(&actions);
}

bool ProcessHasThread(int pid, const std::string& name) {
  std::error_code ec;
  for (fs::directory_iterator task(fs::path("/proc") / std::to_string(pid) / "task", ec), end; !ec && task != end;
       task.increment(ec))
    if (FirstLine(task->path() / "comm") == name) return true;
  return false;
}

char ProcessState(int pid) {
  int self = 0, parent = 0;
  char state = 0;
  return ReadStat(fs::path("/proc") / std::to_string(pid) / "stat", self, state, parent) ? state : 0;
}

bool cChildProcess::HasThread(const std::string& name) const { return ProcessHasThread(m_pid, name); }

cChildProcess::~cChildProcess() { End({}); }

bool cChildProcess::Running() {
  if (m_pid <= 0) return false;
  int status = 0;
  // 0 means still running; otherwise the status is kept and the child counts as reaped, so End
  // does not wait on it again.
  const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
  if (done == 0) return true;
  m_nStatus = status;
  m_pid = -1;
  return false;
}

RUNRESULT cChildProcess::Kill() { return End({}); }

void cChildProcess::Signal(int signal) {
  if (m_pid > 0) ::kill(m_pid, signal);
}

RUNRESULT cChildProcess::Wait(int nTimeoutMs) {
  ::testing::AssertionResult ended = ::testing::AssertionSuccess();
  // Running reaps the child once it ends; on timeout the child is still running and End kills it.
  if (m_pid > 0) ended = WaitUntil("the end of " + m_strProgram, [&] { return !Running(); }, nTimeoutMs);
  return End(ended ? std::string() : std::string("\n[test] ") + ended.message() + ", and killed it\n");
}

RUNRESULT cChildProcess::End(const std::string& note) {
  RUNRESULT result;
  if (m_pid > 0) {
    KillTree(m_pid);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_nStatus = status;
    m_pid = -1;
  }
  // For a child killed by SIGKILL (9), the exit code is 137. A child never started keeps -1.
  if (m_nStatus >= 0) result.nExitCode = WIFEXITED(m_nStatus) ? WEXITSTATUS(m_nStatus) : 128 + WTERMSIG(m_nStatus);
  result.strStdout = Slurp(m_outPath);
  result.strStderr = Slurp(m_errPath);
  result.strStderr += note;
  std::error_code ec;
  // A later End, such as the destructor's after Wait, finds the files gone and returns empty
  // output.
  fs::remove(m_outPath, ec);
  fs::remove(m_errPath, ec);
  return result;
}

RUNRESULT RunProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& workDir,
                     const std::vector<std::string>& env) {
  return cChildProcess(program, args, workDir, env).Wait();
}

cDatagramSocket::cDatagramSocket(const fs::path& path) : m_strPath(path.string()) {
  m_fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A longer path is cut to leave the zeroed terminator in place.
  std::memcpy(address.sun_path, m_strPath.c_str(), std::min(m_strPath.size(), sizeof address.sun_path - 1));
  if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot bind " + m_strPath);
}

cDatagramSocket::~cDatagramSocket() { ::close(m_fd); }

std::vector<Bytes> cDatagramSocket::Received() {
  std::vector<Bytes> datagrams;
  unsigned char payload[256];
  // A datagram longer than 256 bytes is cut to 256. The loop stops when nothing is queued or an
  // empty datagram arrives.
  for (ssize_t n; (n = ::recv(m_fd, payload, sizeof payload, MSG_DONTWAIT)) > 0;) datagrams.emplace_back(payload, payload + n);
  return datagrams;
}

std::filesystem::path FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // An empty PATH element makes the candidate relative to the current folder.
  std::string dirs = path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(0, colon)) / program;
    if (std::filesystem::exists(candidate)) return candidate;
    dirs = colon == std::string::npos ? "" : dirs.substr(colon + 1);
  }
  return {};
}

std::filesystem::path FindXvfbRun() { return FindOnPath("xvfb-run"); }

std::vector<std::string> XvfbRunArgs(const std::string& screen) {
  // The first display tried lies between 100 and 20099.
  const int first = 100 + static_cast<int>(::getpid() % 20000);
  return {"-a", "-n", std::to_string(first), "-s", "-noreset -screen 0 " + screen};
}

RUNRESULT RunSelfUnderXvfb(const std::string& filter, const std::string& screen) {
  std::vector<std::string> args = XvfbRunArgs(screen);
  // This binary is found again through /proc/self/exe and run as xvfb-run's command.
  args.insert(args.end(), {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + filter});
  // libX11 and libdbus, which SDL's X11 driver opens, keep memory until the process ends.
  return RunProgram(FindXvfbRun().string(), args, {},
                    {"VARNOKE_UNDER_XVFB=1", "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"});
}

}  // namespace testing_support
