/*
 * Holds a record file as a byte vector with a read position or, for a writer, as an output buffer
 * committed to disk in one step. Any shortfall sets a sticky failure flag; after that every read
 * fails and Read zero-fills its destination, so callers can read a whole body and test Failed
 * once. Opening checks or writes the leading version word.
 */
#include "foundation/RecordFile.h"

#include <bit>
#include <system_error>

#include "foundation/FatalError.h"
#include "foundation/FileIO.h"
#include "foundation/GamePath.h"
#include "foundation/Record.h"
#include "platform/RegularFile.h"

static_assert(std::endian::native == std::endian::little, "record files are little-endian images of memory");

namespace fs = std::filesystem;

cRecordFile cRecordFile::Reader(std::vector<std::uint8_t> bytes, std::size_t offset) {
  cRecordFile file;
  file.m_bytes = std::move(bytes);
  // An offset past the end is clamped to the end, which leaves nothing to read.
  file.m_nPos = offset < file.m_bytes.size() ? offset : file.m_bytes.size();
  return file;
}

cRecordFile cRecordFile::Writer(fs::path target) {
  cRecordFile file;
  file.m_bWriter = true;
  file.m_target = std::move(target);
  return file;
}

bool cRecordFile::Read(void* dst, std::size_t size) {
  // An empty read succeeds without touching dst, but still reports an earlier failure.
  if (size == 0) return !m_bFailed;
  if (m_bFailed || size > Remaining()) {
    m_bFailed = true;
    std::memset(dst, 0, size);
    return false;
  }
  std::memcpy(dst, m_bytes.data() + m_nPos, size);
  m_nPos += size;
  return true;
}

std::int32_t cRecordFile::ReadCount(std::size_t minBytesEach) {
  const std::int32_t count = ReadInt32();
  return CanHold(count, minBytesEach) ? count : 0;
}

bool cRecordFile::CanHold(std::int32_t count, std::size_t minBytesEach) {
  if (m_bFailed) return false;
  // Dividing the bytes left, rather than multiplying the count, avoids overflow: 100 bytes left at
  // 8 bytes each allow at most 12 elements.
  if (count < 0 || (minBytesEach > 0 && static_cast<std::size_t>(count) > Remaining() / minBytesEach)) {
    m_bFailed = true;
    return false;
  }
  return true;
}

bool cRecordFile::ReadString(cString& out) {
  const std::int32_t length = ReadInt32();
  if (m_bFailed) return false;
  if (length == 1) {  // an empty string has no bytes at all
    out.clear();
    return true;
  }
  // The length counts the NUL, so "ab" is stored as 3 followed by the bytes a, b and NUL. A length
  // of 0 or less, or one longer than what remains, fails.
  if (length <= 0 || static_cast<std::size_t>(length) > Remaining()) {
    m_bFailed = true;
    return false;
  }
  const char* text = reinterpret_cast<const char*>(m_bytes.data() + m_nPos);
  const void* nul = std::memchr(text, 0, static_cast<std::size_t>(length));
  if (!nul) {  // a string without its end
    m_bFailed = true;
    return false;
  }
  // The text stops at the first NUL within the length, but the position still advances by the
  // whole length.
  out.assign(text, static_cast<const char*>(nul) - text);
  m_nPos += static_cast<std::size_t>(length);
  return true;
}

void cRecordFile::Skip(std::size_t size) {
  if (m_bFailed || size > Remaining()) {
    m_bFailed = true;
    return;
  }
  m_nPos += size;
}

void cRecordFile::Write(const void* src, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(src);
  m_bytes.insert(m_bytes.end(), p, p + size);
}

void cRecordFile::WriteString(const cString& text) {
  // strlen cuts the text at its first NUL, so bytes after an embedded NUL are never written.
  const std::size_t length = std::strlen(text.c_str());
  WriteInt32(static_cast<std::int32_t>(length + 1));
  if (length > 0) Write(text.c_str(), length + 1);
}

bool cRecordFile::Commit(std::error_code* pReason) const {
  if (!m_bWriter) return false;
  return WriteFileAtomic(m_target, m_bytes, m_bReadOnly, pReason);
}

RECORDFILE OpenRecordFileForRead(const char* path) {
  if (!path || !*path) path = "err";
  bFileTooNew = 0;
  std::vector<std::uint8_t> bytes;
  // A file shorter than the version word is treated as missing.
  if (!ReadRegularFile(GamePathToDisk(path), bytes) || bytes.size() < 4) return nullptr;
  std::int32_t version;
  std::memcpy(&version, bytes.data(), 4);
  nFileVersion = version;
  // Compared unsigned, a negative version word counts as newer than any other and is refused.
  if (static_cast<std::uint32_t>(version) > static_cast<std::uint32_t>(nVersion)) {
    bFileTooNew = 1;
    return nullptr;
  }
  return std::make_unique<cRecordFile>(cRecordFile::Reader(std::move(bytes), 4));
}

RECORDFILE OpenRecordFileForWrite(const char* path, std::error_code* pReason) {
  if (bFatalError || !path || !*path) return nullptr;
  const fs::path disk = GamePathToDisk(path);
  std::error_code ec;
  const fs::path folder = disk.parent_path();
  const auto refuse = [pReason](std::errc reason) {
    if (pReason) *pReason = std::make_error_code(reason);
    return nullptr;
  };
  // The folder must already exist and the target must not be a directory; either refusal sets
  // pReason when one is given.
  if (!folder.empty() && !fs::is_directory(folder, ec)) return refuse(std::errc::no_such_file_or_directory);
  if (fs::is_directory(disk, ec)) return refuse(std::errc::is_a_directory);
  auto file = std::make_unique<cRecordFile>(cRecordFile::Writer(disk));
  file->WriteInt32(nVersion);
  return file;
}

int CloseRecordFile(RECORDFILE& file, std::error_code* pReason) {
  if (!file) return 1;
  // A reader always closes with success; a writer succeeds only if its bytes are committed.
  const bool ok = !file->IsWriter() || file->Commit(pReason);
  file.reset();
  return ok ? 1 : 0;
}
