#include "platform/EditorNotice.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "support/TestSupport.h"

namespace {

TEST(EditorNoticeTest, EachNoticeIsOneTwelveByteDatagram) {
  testing_support::cTempDir dir;
  const std::string path = (dir / "editor").string();
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  SendEditorNotice(path, 1, 1);
  SendEditorNotice(path, 0, -2);
  unsigned char payload[64];
  ASSERT_EQ(::recv(fd, payload, sizeof payload, 0), 12);
  EXPECT_EQ(testing_support::Bytes(payload, payload + 12), testing_support::Hex("01000000 04000000 01000000"));
  ASSERT_EQ(::recv(fd, payload, sizeof payload, 0), 12);
  EXPECT_EQ(testing_support::Bytes(payload, payload + 12), testing_support::Hex("00000000 04000000 FEFFFFFF"));
  ::close(fd);
}

TEST(EditorNoticeTest, NoEditorListeningIsNoError) {
  testing_support::cTempDir dir;
  SendEditorNotice((dir / "nobody").string(), 1, 1);
  SendEditorNotice("", 1, 1);
  SendEditorNotice(std::string(200, 'x'), 1, 1);
}

}  // namespace
