#pragma once
// Versioned records: the format of every data and user file.
//
// A record class lists its plain members in DefineFields, per format version; the framework
// clears, copies, reads and writes them. A file holds the writer's version word and then the
// record's body: the registered fields' bytes, the registered strings, then the derived parts
// that the class's own Read and Write handle. A file of an older version is read with that
// version's registration and brought up to date by the class; a newer file is refused.
#include <cstdint>
#include <map>
#include <system_error>
#include <vector>

#include "foundation/RecordFile.h"
#include "foundation/String.h"
#include "foundation/Vector.h"

constexpr std::int32_t kFormatVersion = 991;

// The current format version, written into every file.
extern std::int32_t nVersion;
// What a read leaves behind belongs to the thread that reads, so that a stage loading on its
// worker and a file read elsewhere at the same time do not see each other's state.
// Each is constant-initialised, so that other files reach it directly and not through the
// compiler's per-thread initialisation wrapper.
// The version word of the file most recently opened for reading on this thread.
extern thread_local constinit std::int32_t nFileVersion;
// 1 when the file most recently opened on this thread was refused as too new.
extern thread_local constinit std::int32_t bFileTooNew;
// Strings read from files lose their carriage returns. Per thread as well: restoring a record
// after a failed read turns it off for a moment.
extern thread_local constinit std::int32_t bStripCR;

// Version thresholds compare unsigned, so a negative version word counts as the newest.
constexpr bool VersionAtLeast(std::int32_t version, std::uint32_t threshold) {
  return static_cast<std::uint32_t>(version) >= threshold;
}

class cRecord;

struct RECORDFIELD {
  cRecord* pOwner;
  void* pData;
  std::int32_t nCount;
  std::int8_t nSize;
};

struct RECORDSTRING {
  cRecord* pOwner;
  cString* pText;
};

class cRecord {
 public:
  cRecord() = default;
  // The registration points into its own record, so a copy registers itself anew; every
  // operation of the framework registers before it uses the registration.
  cRecord(const cRecord&) {}
  cRecord& operator=(const cRecord&) { return *this; }
  virtual ~cRecord() = default;

  virtual void DefineFields(std::int32_t version) {}
  // Read and Write of a class handle the same parts in the same order; derived classes call the
  // base first, then their nested records and vectors.
  virtual void Read(cRecordFile& file);
  virtual void Write(cRecordFile& file);

  // Zeroes every registered field and empties every registered string.
  void Clear();
  // Copies the registered fields and strings of a record of the same class.
  void CopyData(const cRecord& source);
  void StripCR();
  void ReadStrings(cRecordFile& file);
  void WriteStrings(cRecordFile& file);

  // Reads the body; when the file is short or damaged the record is left as it was and false
  // is returned.
  bool ReadChecked(cRecordFile& file);
  int LoadFile(const char* path);
  // 0 while the fatal-error flag is set or when the file cannot be written; in the second case
  // pReason, when given, says why.
  int SaveFile(const char* path, std::error_code* pReason = nullptr);
  // As SaveFile; a file that cannot be written is reported by one line that names it and the
  // reason, in the report and on standard error (the old file stays as it was).
  int SaveFileReporting(const char* path);

  int RegisteredFieldCount() const { return m_vField.Count(); }
  int RegisteredStringCount() const { return m_vString.Count(); }

 protected:
  void ClearFields();
  template <class T>
  void AddField8(T* member, std::int32_t count = 1) {
    AddRaw<T, 1>(member, count);
  }
  template <class T>
  void AddField16(T* member, std::int32_t count = 1) {
    AddRaw<T, 2>(member, count);
  }
  template <class T>
  void AddField32(T* member, std::int32_t count = 1) {
    AddRaw<T, 4>(member, count);
  }
  template <class T>
  void AddField64(T* member, std::int32_t count = 1) {
    AddRaw<T, 8>(member, count);
  }
  void AddString(cString* member, std::int32_t count = 1);

 private:
  template <class T, int N>
  void AddRaw(T* member, std::int32_t count) {
    static_assert(sizeof(T) == N && std::is_trivially_copyable_v<T>, "field size does not match its type");
    m_vField.push_back(RECORDFIELD{this, member, count, static_cast<std::int8_t>(N)});
  }

  cVector<RECORDFIELD> m_vField;
  cVector<RECORDSTRING> m_vString;
};

// The fewest bytes a body of prototype's class takes in the file being read: no field, no
// string, every count 0. Found once per class and format version by reading a copy from zeros.
template <class T>
std::size_t LeastBodySize(const T& prototype) {
  thread_local std::map<std::int32_t, std::size_t> sizes;
  const std::int32_t version = nFileVersion;
  const auto found = sizes.find(version);
  if (found != sizes.end()) return found->second;
  constexpr std::size_t kZeros = 4096;  // far more than any least body
  T probe = prototype;
  cRecordFile zeros = cRecordFile::Reader(std::vector<std::uint8_t>(kZeros, 0));
  probe.Read(zeros);
  const std::size_t size = zeros.Position() > 0 ? zeros.Position() : 1;
  sizes.emplace(version, size);
  return size;
}

// An element count for a vector of records; a count that the bytes left cannot hold bodies of
// their least size for fails the file and gives 0, before any element is made.
template <class T>
std::int32_t ReadRecordCount(cRecordFile& file, const T& prototype) {
  const std::int32_t count = file.ReadInt32();
  if (count == 0 || file.Failed()) return 0;
  return file.CanHold(count, count > 0 ? LeastBodySize(prototype) : 1) ? count : 0;
}

// Vectors of records: an int32 count, then each element's body. Elements start as copies of
// prototype (a default element of the class) and then read themselves, so an element that
// names a later one sees that one's default.
template <class T>
void ReadRecordVector(cVector<T>& records, cRecordFile& file, const T& prototype = T()) {
  const std::int32_t count = ReadRecordCount(file, prototype);
  records.clear();
  records.assign(static_cast<std::size_t>(count), prototype);
  for (T& record : records) {
    if (file.Failed()) break;
    record.Read(file);
  }
}

template <class T>
void WriteRecordVector(cVector<T>& records, cRecordFile& file) {
  file.WriteInt32(static_cast<std::int32_t>(records.size()));
  for (T& record : records) record.Write(file);
}

// Vectors of plain values: an int32 count, then the elements' bytes.
template <class T>
void ReadValueVector(cVector<T>& values, cRecordFile& file) {
  static_assert(std::is_trivially_copyable_v<T>);
  const std::int32_t count = file.ReadCount(sizeof(T));
  values.assign(static_cast<std::size_t>(count), T{});
  if (count > 0) file.Read(values.data(), sizeof(T) * static_cast<std::size_t>(count));
}

template <class T>
void WriteValueVector(const cVector<T>& values, cRecordFile& file) {
  static_assert(std::is_trivially_copyable_v<T>);
  file.WriteInt32(static_cast<std::int32_t>(values.size()));
  if (!values.empty()) file.Write(values.data(), sizeof(T) * values.size());
}

// Reads a file into a copy of record and takes the copy over only when the whole file has been
// read; 0 (the record untouched) when the file is missing, too new or damaged.
template <class T>
int LoadWholeFile(T& record, const char* path) {
  RECORDFILE file = OpenRecordFileForRead(path);
  if (!file) return 0;
  T loaded = record;
  loaded.Read(*file);
  const bool ok = !file->Failed();
  CloseRecordFile(file);
  if (!ok) return 0;
  record = std::move(loaded);
  return 1;
}
