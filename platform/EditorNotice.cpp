/*
 * Packs the three words into one 12-byte datagram and sends it without blocking or raising
 * SIGPIPE. An empty or overlong path, a failed socket or a failed send all end silently.
 */
#include "platform/EditorNotice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

void SendEditorNotice(const std::string& socketPath, std::int32_t dwData, std::int32_t value) {
  sockaddr_un address{};
  // The path must be strictly shorter than sun_path: the zeroed address then supplies the
  // terminating NUL that memcpy does not copy.
  if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) return;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  const std::int32_t words[3] = {dwData, 4, value};
  unsigned char payload[12];
  for (int i = 0; i < 3; ++i)
    for (int b = 0; b < 4; ++b) payload[i * 4 + b] = static_cast<unsigned char>(static_cast<std::uint32_t>(words[i]) >> (8 * b));
  ::sendto(fd, payload, sizeof payload, MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
           sizeof address);
  ::close(fd);
}
