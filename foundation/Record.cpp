/*
 * Implements the record framework. Every operation first calls DefineFields to register member
 * pointers, then walks the field and string lists in registration order. Read registers with the
 * file's version and, when that differs, registers again with the current one. ReadChecked
 * snapshots the record and restores it from that snapshot when reading fails.
 */
#include "foundation/Record.h"

#include <algorithm>
#include <cstring>

#include "foundation/FatalError.h"
#include "foundation/Report.h"

std::int32_t nVersion = kFormatVersion;
thread_local constinit std::int32_t nFileVersion = 0;
thread_local constinit std::int32_t bFileTooNew = 0;
thread_local constinit std::int32_t bStripCR = 1;

void cRecord::ClearFields() {
  m_vField.clear();
  m_vString.clear();
}

void cRecord::AddString(cString* member, std::int32_t) { m_vString.push_back(RECORDSTRING{this, member}); }

void cRecord::Clear() {
  // DefineFields comes first because a copied record starts with empty lists, so clearing before
  // registering would touch nothing.
  DefineFields(nVersion);
  for (const RECORDFIELD& field : m_vField)
    std::memset(field.pData, 0, static_cast<std::size_t>(field.nCount) * field.nSize);
  for (const RECORDSTRING& text : m_vString) text.pText->clear();
}

void cRecord::CopyData(const cRecord& source) {
  if (&source == this) return;
  auto& from = const_cast<cRecord&>(source);
  DefineFields(nVersion);
  from.DefineFields(nVersion);
  // Both records register with the current version. Where their counts or array lengths differ,
  // only the common prefix is copied and the rest of this record keeps its values.
  const int fields = std::min(m_vField.Count(), from.m_vField.Count());
  for (int i = 0; i < fields; ++i) {
    const RECORDFIELD& to = m_vField[i];
    const RECORDFIELD& src = from.m_vField[i];
    std::memcpy(to.pData, src.pData, static_cast<std::size_t>(std::min(to.nCount, src.nCount)) * to.nSize);
  }
  const int strings = std::min(m_vString.Count(), from.m_vString.Count());
  for (int i = 0; i < strings; ++i) *m_vString[i].pText = *from.m_vString[i].pText;
}

void cRecord::StripCR() {
  for (const RECORDSTRING& text : m_vString) std::erase(*text.pText, '\r');
}

void cRecord::Read(cRecordFile& file) {
  DefineFields(nFileVersion);
  const std::int32_t count = file.ReadInt32();
  // More fields than the version registers means the file is damaged.
  if (count < 0 || count > m_vField.Count()) file.Fail();
  for (int i = 0; i < count && !file.Failed(); ++i) {
    const RECORDFIELD& field = m_vField[i];
    file.Read(field.pData, static_cast<std::size_t>(field.nCount) * field.nSize);
  }
  if (!file.Failed()) ReadStrings(file);
  // Registering again leaves the lists describing the current layout for every later call.
  if (nVersion != nFileVersion) DefineFields(nVersion);
}

void cRecord::ReadStrings(cRecordFile& file) {
  const std::int32_t count = file.ReadInt32();
  if (count < 0 || count > m_vString.Count()) file.Fail();
  for (int i = 0; i < count && !file.Failed(); ++i) file.ReadString(*m_vString[i].pText);
  // Carriage returns are removed from every registered string, whether it was read or not.
  if (bStripCR) StripCR();
}

void cRecord::Write(cRecordFile& file) {
  DefineFields(nVersion);
  file.WriteInt32(m_vField.Count());
  for (const RECORDFIELD& field : m_vField)
    file.Write(field.pData, static_cast<std::size_t>(field.nCount) * field.nSize);
  WriteStrings(file);
}

void cRecord::WriteStrings(cRecordFile& file) {
  file.WriteInt32(m_vString.Count());
  for (const RECORDSTRING& text : m_vString) {
    text.pText->GetLength();  // the member itself ends at its first NUL
    file.WriteString(*text.pText);
  }
}

bool cRecord::ReadChecked(cRecordFile& file) {
  // The snapshot is an in-memory writer holding the record's current body, with no version word.
  cRecordFile snapshot = cRecordFile::Writer();
  Write(snapshot);
  Read(file);
  if (!file.Failed()) return true;

  // Put the record back as it was: read the snapshot as a current file, carriage returns kept.
  const std::int32_t fileVersion = nFileVersion;
  const std::int32_t stripCR = bStripCR;
  // The snapshot has the current layout, so it is read as a file of the current version, with CR
  // stripping off so that strings come back unchanged. Both flags are put back afterwards.
  nFileVersion = nVersion;
  bStripCR = 0;
  cRecordFile restore = cRecordFile::Reader(snapshot.Bytes());
  Read(restore);
  nFileVersion = fileVersion;
  bStripCR = stripCR;
  return false;
}

int cRecord::LoadFile(const char* path) {
  RECORDFILE file = OpenRecordFileForRead(path);
  if (!file) return 0;
  const bool ok = ReadChecked(*file);
  CloseRecordFile(file);
  return ok ? 1 : 0;
}

int cRecord::SaveFile(const char* path, std::error_code* pReason) {
  if (bFatalError) return 0;
  RECORDFILE file = OpenRecordFileForWrite(path, pReason);
  if (!file) return 0;
  Write(*file);
  return CloseRecordFile(file, pReason);
}

int cRecord::SaveFileReporting(const char* path) {
  std::error_code reason;
  if (SaveFile(path, &reason)) return 1;
  // Only a failure that has a reason is reported. A refusal during a fatal error leaves the reason
  // empty and prints nothing.
  if (reason) ReportPrintfConsole("%s の書き込みに失敗しました！(%s)", path, reason.message().c_str());
  return 0;
}
