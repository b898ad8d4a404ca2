// Showing a replay in the file manager: the file manager's ShowItems call on the session bus,
// else "xdg-open" on the folder, and silence without either. The bus is a dbus-daemon of the
// test's own, and the file manager a small responder on it that records the calls.
#include "app/ShowInExplorer.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/DesktopOpen.h"
#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The well-known bus name that cFakeFileManager owns and whose ShowItems calls it answers; the
// first test expects ShowInExplorer to call it.
constexpr const char* kFileManager = "org.freedesktop.FileManager1";

// A session bus that answers nothing but its own calls, killed with the object.
class cTestBus {
 public:
  // Writes a config that listens on a unix socket in dir and lets any client send, own names and
  // eavesdrop, then runs dbus-daemon with --fork, which prints the address and then the pid, each
  // on its own line. If the run fails or prints no newline, the address stays empty and the pid
  // stays -1; the tests check this through Address().
  explicit cTestBus(const fs::path& dir) {
    const fs::path config = dir / "bus.conf";
    const std::string text =
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:dir=" + dir.string() + "</listen><auth>EXTERNAL</auth>"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
        "<allow own=\"*\"/></policy></busconfig>\n";
    WriteBytes(config, Bytes(text.begin(), text.end()));
    const RUNRESULT run = RunProgram(FindOnPath("dbus-daemon").string(), {"--config-file=" + config.string(), "--fork",
                                                     "--print-address=1", "--print-pid=1"});
    // The first line is the address; atoi reads the pid from the line after it.
    const std::size_t end = run.strStdout.find('\n');
    if (run.nExitCode != 0 || end == std::string::npos) return;
    m_strAddress = run.strStdout.substr(0, end);
    m_pid = std::atoi(run.strStdout.c_str() + end + 1);
  }
  // Only a parsed, positive pid is signalled, so a bus that never started kills nothing.
  ~cTestBus() {
    if (m_pid > 0) ::kill(m_pid, SIGTERM);
  }
  // Copying is deleted so that one daemon is never killed twice.
  cTestBus(const cTestBus&) = delete;
  cTestBus& operator=(const cTestBus&) = delete;
  const std::string& Address() const { return m_strAddress; }

 private:
  std::string m_strAddress;
  int m_pid = -1;
};

// Owns the file manager's name on the bus and answers its ShowItems calls, keeping each call's
// URIs and start-up id.
class cFakeFileManager {
 public:
  // Requests the name with DO_NOT_QUEUE, so only becoming the primary owner counts. The serving
  // thread starts only when open, register and request all succeed; any failure leaves it
  // unstarted, and Serving() then reports false.
  explicit cFakeFileManager(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    m_pConnection = dbus_connection_open_private(address.c_str(), &error);
    if (m_pConnection && dbus_bus_register(m_pConnection, &error) &&
        dbus_bus_request_name(m_pConnection, kFileManager, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
      m_thread = std::thread([this] { Serve(); });
    dbus_error_free(&error);
  }
  // The flag is set before the join: Serve checks it at least every 20 ms read_write timeout. The
  // connection is closed and unreferenced only after the thread has stopped using it, and a
  // private connection is closed before its last unref.
  ~cFakeFileManager() {
    m_bStop = true;
    if (m_thread.joinable()) m_thread.join();
    if (!m_pConnection) return;
    dbus_connection_close(m_pConnection);
    dbus_connection_unref(m_pConnection);
  }
  cFakeFileManager(const cFakeFileManager&) = delete;
  cFakeFileManager& operator=(const cFakeFileManager&) = delete;

  bool Serving() const { return m_thread.joinable(); }
  // Returns a copy taken under the lock, because the serving thread appends from its own thread.
  std::vector<std::string> Calls() {
    std::lock_guard lock(m_mutex);
    return m_vCalls;
  }

 private:
  // Runs until stopped or until read_write reports the connection gone, draining every queued
  // message each round. Messages other than ShowItems are dropped without a reply.
  void Serve() {
    while (!m_bStop && dbus_connection_read_write(m_pConnection, 20)) {
      while (DBusMessage* message = dbus_connection_pop_message(m_pConnection)) {
        if (dbus_message_is_method_call(message, kFileManager, "ShowItems")) Answer(message);
        dbus_message_unref(message);
      }
    }
  }
  void Answer(DBusMessage* message) {
    std::string call;
    DBusMessageIter args;
    if (dbus_message_iter_init(message, &args) && dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_ARRAY) {
      DBusMessageIter uris;
      dbus_message_iter_recurse(&args, &uris);
      for (; dbus_message_iter_get_arg_type(&uris) == DBUS_TYPE_STRING; dbus_message_iter_next(&uris)) {
        const char* uri = nullptr;
        dbus_message_iter_get_basic(&uris, &uri);
        call += std::string(uri) + " ";
      }
      dbus_message_iter_next(&args);
      if (dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_STRING) {
        const char* startup = nullptr;
        dbus_message_iter_get_basic(&args, &startup);
        call += "[" + std::string(startup) + "]";
      }
    }
    DBusMessage* reply = dbus_message_new_method_return(message);
    dbus_connection_send(m_pConnection, reply, nullptr);
    dbus_connection_flush(m_pConnection);
    dbus_message_unref(reply);
    std::lock_guard lock(m_mutex);
    m_vCalls.push_back(call);
  }

  DBusConnection* m_pConnection = nullptr;
  std::thread m_thread;
  std::atomic<bool> m_bStop{false};
  std::mutex m_mutex;
  std::vector<std::string> m_vCalls;
};

// SetUp saves PATH and DBUS_SESSION_BUS_ADDRESS, keeping an unset one as nullopt, so that TearDown
// restores each value or unsets it again.
class ShowInExplorerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"PATH", "DBUS_SESSION_BUS_ADDRESS"}) {
      const char* value = std::getenv(name);
      m_vSaved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    fs::create_directories(m_dir / "bin");
    fs::create_directories(m_dir / "user_data" / "rpl4");
    fs::create_directories(m_dir / "bus");
    // A stand-in for xdg-open that writes its arguments.
    const fs::path opener = m_dir / "bin" / "xdg-open";
    // The script writes to a ".part" file and renames it, so Opened() sees the file only once it
    // is complete.
    const std::string script = "#!/bin/sh\necho \"$@\" > \"" + m_opened.string() + ".part\"\nmv \"" +
                               m_opened.string() + ".part\" \"" + m_opened.string() + "\"\n";
    WriteBytes(opener, Bytes(script.begin(), script.end()));
    // owner_all gives the owner read, write and execute rights, which makes the script runnable
    // from PATH.
    fs::permissions(opener, fs::perms::owner_all);
    ::setenv("PATH", ((m_dir / "bin").string() + ":" + m_vSaved[0].second.value_or("/usr/bin:/bin")).c_str(), 1);
    // No bus unless a test starts one.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (m_dir / "bus" / "none").string()).c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : m_vSaved) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  bool Opened() const { return fs::exists(m_opened); }
  fs::path Rpl4() const { return m_dir.Path() / "user_data" / "rpl4"; }

  // m_dir is declared first because m_cwd and m_opened are built from it, and members are
  // initialized in declaration order.
  cTempDir m_dir;
  // Makes the temporary folder current, so the relative replay paths resolve under it.
  cScopedCurrentDir m_cwd{m_dir.Path()};
  fs::path m_opened = m_dir / "opened";
  std::vector<std::pair<std::string, std::optional<std::string>>> m_vSaved;
};

// A relative path with backslashes; the tests expect it to resolve to a file under Rpl4().
constexpr const char* kReplay = "user_data\\rpl4\\2024_0101_000000_Stage01.rpl4_991";

TEST_F(ShowInExplorerTest, TheFileManagerOnTheSessionBusShowsTheFile) {
  // dbus-send must be installed as well as the daemon, or the test is skipped.
  if (FindOnPath("dbus-daemon").empty() || FindOnPath("dbus-send").empty())
    GTEST_SKIP() << "dbus-daemon or dbus-send is not installed";
  WriteBytes(Rpl4() / "2024_0101_000000_Stage01.rpl4_991", Bytes{1});
  cTestBus bus(m_dir / "bus");
  ASSERT_FALSE(bus.Address().empty());
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
  cFakeFileManager fileManager(bus.Address());
  ASSERT_TRUE(fileManager.Serving());
  ShowInExplorer(kReplay, nullptr);
  // Waits up to 120000 ms, since the call arrives asynchronously.
  ASSERT_TRUE(WaitUntil("the file manager to be called", [&] { return !fileManager.Calls().empty(); }, 120000));
  EXPECT_EQ(fileManager.Calls(),
            std::vector<std::string>{FileUri(Rpl4() / "2024_0101_000000_Stage01.rpl4_991") + " []"});
}

// No bus, and a bus without a file manager: the folder opens instead.
TEST_F(ShowInExplorerTest, WithoutAFileManagerTheFolderIsOpenedWithXdgOpen) {
  // The bus address names a socket that does not exist, so there is no bus.
  ShowInExplorer(kReplay, nullptr);
  ASSERT_TRUE(WaitUntil("xdg-open to open the folder", [&] { return Opened(); }, 120000));
  EXPECT_EQ(ReadText(m_opened), Rpl4().string() + "\n");
  // The part with a bus but no file manager runs only when dbus-daemon is installed.
  if (FindOnPath("dbus-daemon").empty()) return;
  // Removing the file lets the second wait tell a fresh write apart from the first one.
  fs::remove(m_opened);
  cTestBus bus(m_dir / "bus");
  ASSERT_FALSE(bus.Address().empty());
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
  // A bare file name: the expected folder is the current directory, which is the temporary folder
  // itself.
  ShowInExplorer("Stage01.rpl4_991", nullptr);
  ASSERT_TRUE(WaitUntil("xdg-open to open the folder past the bus", [&] { return Opened(); }, 120000));
  EXPECT_EQ(ReadText(m_opened), m_dir.Path().string() + "\n");
}

TEST_F(ShowInExplorerTest, WithoutEitherProgramNothingIsSaid) {
  // PATH names only this empty folder, so neither dbus tools nor xdg-open can be found.
  fs::create_directories(m_dir / "empty");
  ::setenv("PATH", (m_dir / "empty").string().c_str(), 1);
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  // Both streams are captured across the call, and both must stay empty.
  ShowInExplorer("user_data\\rpl4\\x.rpl4_991", nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
