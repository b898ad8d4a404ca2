#pragma once
// An open record file. A file opened for reading is held in memory and every read is checked:
// a read past the end, a negative or impossible count, or a string without its end marks the
// file as failed, and later reads give zeros. A file opened for writing collects its bytes and
// reaches the disk only when it is closed, through a temporary file and a rename.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <type_traits>
#include <vector>

#include "foundation/String.h"

class cRecordFile {
 public:
  // A reader over bytes, starting at offset.
  static cRecordFile Reader(std::vector<std::uint8_t> bytes, std::size_t offset = 0);
  // A writer that keeps its bytes in memory; Commit puts them on disk.
  static cRecordFile Writer(std::filesystem::path target = {});

  bool IsWriter() const { return m_bWriter; }
  const std::filesystem::path& Target() const { return m_target; }

  // Reading. A shortfall fills dst with zeros and fails the file.
  bool Read(void* dst, std::size_t size);
  template <class T>
  T ReadValue() {
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    Read(&value, sizeof value);
    return value;
  }
  std::int32_t ReadInt32() { return ReadValue<std::int32_t>(); }
  // An element count: negative, or more elements of at least minBytesEach than the bytes left,
  // fails the file and gives 0.
  std::int32_t ReadCount(std::size_t minBytesEach);
  // The same test for a count already read: false, and the file failed, when it cannot hold it.
  bool CanHold(std::int32_t count, std::size_t minBytesEach);
  // A string as records store it: int32 length with the NUL, then the text and its NUL.
  bool ReadString(cString& out);
  void Skip(std::size_t size);

  bool Failed() const { return m_bFailed; }
  void Fail() { m_bFailed = true; }
  std::size_t Remaining() const { return m_bytes.size() - m_nPos; }
  std::size_t Position() const { return m_nPos; }

  // Writing.
  void Write(const void* src, std::size_t size);
  template <class T>
  void WriteValue(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Write(&value, sizeof value);
  }
  void WriteInt32(std::int32_t value) { WriteValue(value); }
  // The text up to its first NUL, as ReadString reads it.
  void WriteString(const cString& text);

  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
  // The file reaches the disk without write permission.
  void SetReadOnly() { m_bReadOnly = true; }
  // Replaces the target with the bytes written; false (and the old file whole) on failure, with
  // its reason in pReason when given.
  bool Commit(std::error_code* pReason = nullptr) const;

 private:
  cRecordFile() = default;

  std::vector<std::uint8_t> m_bytes;
  std::size_t m_nPos = 0;
  bool m_bFailed = false;
  bool m_bWriter = false;
  bool m_bReadOnly = false;
  std::filesystem::path m_target;
};

using RECORDFILE = std::unique_ptr<cRecordFile>;

// Null for a missing, unreadable or too new file (then bFileTooNew is 1); sets nFileVersion.
RECORDFILE OpenRecordFileForRead(const char* path);
// Null while the fatal-error flag is set or when the folder does not exist (then pReason, when
// given, says why); the version word is written first.
RECORDFILE OpenRecordFileForWrite(const char* path, std::error_code* pReason = nullptr);
// Releases the file; a writer is committed. 1 on success; does nothing for a null file.
int CloseRecordFile(RECORDFILE& file, std::error_code* pReason = nullptr);
