/*
 * Converts between CP932 and UTF-8 through iconv, with one thread_local converter per direction.
 * Pure-ASCII text is copied without touching iconv. Lossy calls put a replacement where each bad
 * character was and go on; exact calls give nothing at the first failure.
 */
#include "platform/TextCodec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace {

// One converter per thread and direction: iconv descriptors carry state and are not shared.
class cConverter {
 public:
  cConverter(const char* to, const char* from, bool utf8Input)
      : m_cd(iconv_open(to, from)), m_bUtf8Input(utf8Input) {
    if (m_cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert between CP932 and UTF-8");
  }
  ~cConverter() { iconv_close(m_cd); }
  cConverter(const cConverter&) = delete;
  cConverter& operator=(const cConverter&) = delete;

  // Converts the whole input; an unconvertible or broken character is replaced unless exact.
  std::optional<std::string> Convert(std::string_view in, const char* replacement, bool exact) {
    // Resets the descriptor's shift state, so that a conversion an earlier call left unfinished
    // does not carry into this one.
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[1024];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (r != static_cast<size_t>(-1)) continue;
      // E2BIG only means the buffer filled; its bytes are already appended, so the loop goes on
      // from where iconv stopped.
      if (errno == E2BIG) continue;
      if (exact) return std::nullopt;
      out += replacement;
      // Skip the broken character: one byte, or a whole UTF-8 sequence.
      do {
        // CP932 input skips one byte; UTF-8 input also skips the continuation bytes (10xxxxxx)
        // that follow. So a broken E3 81 followed by an ASCII byte drops both bytes and resumes at
        // the ASCII one.
        ++src;
        --srcLeft;
      } while (m_bUtf8Input && srcLeft > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80);
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    // This flush lets iconv write any closing bytes its state still holds.
    iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    return out;
  }

 private:
  iconv_t m_cd;
  bool m_bUtf8Input;
};

cConverter& ToUtf8() {
  thread_local cConverter converter("UTF-8", "CP932", false);
  return converter;
}

cConverter& ToSjis() {
  thread_local cConverter converter("CP932", "UTF-8", true);
  return converter;
}

bool IsAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  if (IsAscii(sjis)) return std::string(sjis);
  // With exact false, Convert has no path that returns nullopt, so the dereference holds.
  return *ToUtf8().Convert(sjis, "\xEF\xBF\xBD", false);
}

std::string Utf8ToSjis(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return *ToSjis().Convert(utf8, "?", false);
}

std::optional<std::string> SjisToUtf8Exact(std::string_view sjis) {
  if (IsAscii(sjis)) return std::string(sjis);
  return ToUtf8().Convert(sjis, "", true);
}

std::optional<std::string> Utf8ToSjisExact(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return ToSjis().Convert(utf8, "", true);
}
