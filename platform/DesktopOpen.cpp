#include "platform/DesktopOpen.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// An argument vector that lives while the strings do; built before any fork, since a child of a
// threaded process may only call what is safe in a signal handler.
std::vector<char*> ArgVector(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

void SilenceOutput() {
  const int null = ::open("/dev/null", O_RDWR);
  if (null < 0) return;
  ::dup2(null, STDIN_FILENO);
  ::dup2(null, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
  if (null > STDERR_FILENO) ::close(null);
}

// Runs the program in a child and answers whether it ended with status 0.
bool RunAndWait(char* const* argv) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::execvp(argv[0], argv);
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string FileUri(const std::filesystem::path& absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char c : absolutePath.string()) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 15];
    }
  }
  return uri;
}

void ShowFileOnDesktop(const std::filesystem::path& file) {
  std::vector<std::string> call = {"dbus-send",
                                   "--session",
                                   "--print-reply",
                                   "--type=method_call",
                                   "--dest=org.freedesktop.FileManager1",
                                   "/org/freedesktop/FileManager1",
                                   "org.freedesktop.FileManager1.ShowItems",
                                   "array:string:" + FileUri(file),
                                   "string:"};
  std::vector<std::string> open = {"xdg-open", file.parent_path().string()};
  const std::vector<char*> callArgv = ArgVector(call);
  const std::vector<char*> openArgv = ArgVector(open);
  // The work runs in a grandchild, which the system reaps: no process is left to wait for.
  const pid_t child = ::fork();
  if (child < 0) return;
  if (child == 0) {
    if (::fork() == 0) {
      SilenceOutput();
      if (!RunAndWait(callArgv.data())) ::execvp(openArgv[0], openArgv.data());
      ::_exit(0);
    }
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}
