/*
 * Tests cRecord, a base for records saved to a versioned binary file. A subclass registers its
 * members in DefineFields for a given version, and the base reads, writes, clears and copies only
 * the registered members. A load registers the fields as the file's version had them, reads them,
 * and then registers the current layout again. The fixture resets the shared settings nVersion,
 * bStripCR and bFatalError before each test, while nFileVersion and bFileTooNew, which loads leave
 * behind, are kept per thread. Every failed load, whether from truncation, damage, a too-new
 * version or an impossible count, must leave the record as it was.
 */
#include "foundation/Record.h"

#include <gtest/gtest.h>

#include <thread>

#include "foundation/FatalError.h"
#include "foundation/IntPair.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// The record of the file format's worked example: an int32, a byte and a string.
class cExample : public cRecord {
 public:
  // Registering at construction gives Write a layout before any load.
  cExample() { DefineFields(nVersion); }
  void DefineFields(std::int32_t) override {
    // DefineFields runs again for each version a load switches to, so each call must start from an
    // empty list.
    ClearFields();
    // Registration order is file order; numeric fields form one counted section and strings a
    // separate counted section after it.
    AddField32(&m_nValue);
    AddField8(&m_byFlag);
    AddString(&m_strText);
  }
  std::int32_t m_nValue = 0;
  std::uint8_t m_byFlag = 0;
  cString m_strText;
};

// A record that grew over three versions, with a nested list of pairs after its own fields.
class cGrown : public cRecord {
 public:
  cGrown() {
    DefineFields(nVersion);
    // Clear zeroes only what is registered, so it must follow DefineFields; the defaults set after
    // it survive a load of a file that lacks those fields.
    Clear();
    m_nAddedAt500 = 77;  // default for files that predate the field
    m_dAddedAt900 = 2.5;
    m_strAddedAt900 = "new";
  }
  void DefineFields(std::int32_t version) override {
    ClearFields();
    AddField32(&m_nOld);
    AddField16(m_anOldArray, 3);
    // At the current version this registers four fields (the array counts as one) and two strings,
    // while version 400 registers only m_nOld, the array and m_strOld.
    if (VersionAtLeast(version, 500)) AddField32(&m_nAddedAt500);
    if (VersionAtLeast(version, 900)) AddField64(&m_dAddedAt900);
    AddString(&m_strOld);
    if (VersionAtLeast(version, 900)) AddString(&m_strAddedAt900);
  }
  // The pair list follows the registered sections in the file, so Read and Write handle it after
  // the base call, in the same order.
  void Read(cRecordFile& file) override {
    cRecord::Read(file);
    ReadIntPairList(m_vPairs, file);
  }
  void Write(cRecordFile& file) override {
    cRecord::Write(file);
    WriteIntPairList(m_vPairs, file);
  }
  std::int32_t m_nOld = 0;
  std::int16_t m_anOldArray[3] = {};
  std::int32_t m_nAddedAt500 = 0;
  double m_dAddedAt900 = 0;
  cString m_strOld;
  cString m_strAddedAt900;
  // Unregistered, so only the Read and Write overrides touch it, and CopyData leaves it out.
  cVector<cIntPair> m_vPairs;
  // Never registered, so Clear leaves it at whatever value it holds.
  std::int32_t m_nUnregistered = 42;
};

// These are the bytes that follow the version word; tests put their own version word in front to
// make whole files.
Bytes Serialize(cRecord& record) {
  cRecordFile file = cRecordFile::Writer();
  record.Write(file);
  return file.Bytes();
}

class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some tests change these shared settings, so each test starts from the current version, with
    // CR stripping on and no fatal error.
    nVersion = kFormatVersion;
    bStripCR = 1;
    bFatalError = 0;
  }
  cTempDir m_dir;
};

TEST_F(RecordTest, WorkedExampleHasTheDocumentedBytes) {
  cExample record;
  record.m_nValue = 5;
  record.m_byFlag = 1;
  record.m_strText = "ab";
  ASSERT_EQ(record.SaveFile(m_dir.Game("example.dat").c_str()), 1);
  EXPECT_EQ(ToHex(ReadBytes(m_dir / "example.dat")),
            ToHex(Hex("DF 03 00 00 | 02 00 00 00 | 05 00 00 00 | 01 | 01 00 00 00 | 03 00 00 00 | 61 62 00")));
}

TEST_F(RecordTest, RoundTripIsByteExactAtTheCurrentVersion) {
  cGrown record;
  record.m_nOld = -3;
  record.m_anOldArray[2] = 0x1234;
  record.m_nAddedAt500 = 9;
  record.m_dAddedAt900 = -0.125;
  record.m_strOld = Sjis(u8"ステージ");
  record.m_strAddedAt900 = "";
  record.m_vPairs = {cIntPair(1, 2), cIntPair(3, 4)};
  const std::string path = m_dir.Game("grown.dat");
  ASSERT_EQ(record.SaveFile(path.c_str()), 1);

  cGrown loaded;
  ASSERT_EQ(loaded.LoadFile(path.c_str()), 1);
  // A save and load at the current version leave that version here.
  EXPECT_EQ(nFileVersion, 991);
  EXPECT_EQ(loaded.m_nOld, -3);
  EXPECT_EQ(loaded.m_anOldArray[2], 0x1234);
  EXPECT_EQ(loaded.m_nAddedAt500, 9);
  EXPECT_EQ(loaded.m_dAddedAt900, -0.125);
  EXPECT_EQ(loaded.m_strOld, Sjis(u8"ステージ"));
  EXPECT_EQ(loaded.m_strAddedAt900, "");
  ASSERT_EQ(loaded.m_vPairs.size(), 2u);
  EXPECT_EQ(loaded.m_vPairs[1], cIntPair(3, 4));

  const std::string again = m_dir.Game("again.dat");
  ASSERT_EQ(loaded.SaveFile(again.c_str()), 1);
  // Re-saving the loaded copy gives identical bytes, so a load at the current version loses and
  // reorders nothing.
  EXPECT_EQ(ReadBytes(m_dir / "again.dat"), ReadBytes(m_dir / "grown.dat"));
}

// A file as version 400 wrote it: two fields, one string, then the pair list.
Bytes GrownAt400() {
  return Hex("90 01 00 00 | 02 00 00 00 | 07 00 00 00 | 01 00 02 00 03 00 | 01 00 00 00 | 04 00 00 00 6F 6C 64 00"
             "| 01 00 00 00 | 02 00 00 00 05 00 00 00 06 00 00 00 00 00 00 00");
}

TEST_F(RecordTest, OlderFileIsReadWithItsOwnRegistrationAndKeepsDefaults) {
  WriteBytes(m_dir / "old.dat", GrownAt400());
  cGrown record;
  ASSERT_EQ(record.LoadFile(m_dir.Game("old.dat").c_str()), 1);
  EXPECT_EQ(nFileVersion, 400);
  EXPECT_EQ(record.m_nOld, 7);
  EXPECT_EQ(record.m_anOldArray[1], 2);
  EXPECT_EQ(record.m_strOld, "old");
  // Fields added after version 400 keep the constructor's defaults, because the version-400
  // registration leaves them out.
  EXPECT_EQ(record.m_nAddedAt500, 77);
  EXPECT_EQ(record.m_dAddedAt900, 2.5);
  EXPECT_EQ(record.m_strAddedAt900, "new");
  ASSERT_EQ(record.m_vPairs.size(), 1u);
  EXPECT_EQ(record.m_vPairs[0], cIntPair(5, 6));
  // Registered for the current version again after the read.
  EXPECT_EQ(record.RegisteredFieldCount(), 4);
  EXPECT_EQ(record.RegisteredStringCount(), 2);
}

TEST_F(RecordTest, NewerFilesAreRefusedAndTheFlagFollowsTheLastOpen) {
  for (const char* version : {"E0 03 00 00", "FF FF FF FF", "00 00 00 80"}) {
    Bytes bytes = Hex(version);
    // The body of a default record is read under each version word that is newer than this build
    // writes.
    Bytes body = Serialize(*std::make_unique<cExample>());
    bytes.insert(bytes.end(), body.begin(), body.end());
    WriteBytes(m_dir / "new.dat", bytes);
    cExample record;
    record.m_nValue = 11;
    EXPECT_EQ(record.LoadFile(m_dir.Game("new.dat").c_str()), 0) << version;
    EXPECT_EQ(bFileTooNew, 1) << version;
    // A refused load leaves the record as it was.
    EXPECT_EQ(record.m_nValue, 11);
  }
  cExample good;
  ASSERT_EQ(good.SaveFile(m_dir.Game("good.dat").c_str()), 1);
  EXPECT_EQ(good.LoadFile(m_dir.Game("good.dat").c_str()), 1);
  // A successful open clears the flag, so it reflects only the last open.
  EXPECT_EQ(bFileTooNew, 0);
}

// A file read on another thread (as stages load on their worker) leaves what this thread read
// last as it was, and this thread's reads leave the other's.
TEST_F(RecordTest, WhatAReadLeavesBehindBelongsToItsThread) {
  WriteBytes(m_dir / "old.dat", GrownAt400());
  cExample newest;
  ASSERT_EQ(newest.SaveFile(m_dir.Game("new.dat").c_str()), 1);
  Bytes tooNew = Hex("E0 03 00 00");
  const Bytes body = Serialize(newest);
  tooNew.insert(tooNew.end(), body.begin(), body.end());
  WriteBytes(m_dir / "too_new.dat", tooNew);

  cGrown old;
  ASSERT_EQ(old.LoadFile(m_dir.Game("old.dat").c_str()), 1);
  std::int32_t workerVersion = -1, workerTooNew = -1;
  std::thread worker([&] {
    cExample record;
    // A thread that has read nothing sees 0, whatever this thread read last.
    EXPECT_EQ(nFileVersion, 0);
    EXPECT_EQ(record.LoadFile(m_dir.Game("too_new.dat").c_str()), 0);
    workerVersion = nFileVersion;
    workerTooNew = bFileTooNew;
  });
  worker.join();
  EXPECT_EQ(workerVersion, 992);
  EXPECT_EQ(workerTooNew, 1);
  // This thread still sees the version-400 read it made before the worker ran.
  EXPECT_EQ(nFileVersion, 400);
  EXPECT_EQ(bFileTooNew, 0);
}

TEST_F(RecordTest, MissingNullAndEmptyPathsFailLikeAMissingFile) {
  cExample record;
  EXPECT_EQ(record.LoadFile(nullptr), 0);
  EXPECT_EQ(record.LoadFile(""), 0);
  EXPECT_EQ(record.LoadFile(m_dir.Game("absent.dat").c_str()), 0);
}

TEST_F(RecordTest, EveryTruncationFailsAndLeavesTheRecordAsItWas) {
  cGrown source;
  source.m_nOld = 1;
  source.m_strOld = "text";
  source.m_vPairs = {cIntPair(8, 9)};
  const std::string path = m_dir.Game("full.dat");
  ASSERT_EQ(source.SaveFile(path.c_str()), 1);
  const Bytes full = ReadBytes(m_dir / "full.dat");

  // Every cut from a whole version word to one byte short of the file is tried; the damage cases
  // cover shorter files.
  for (size_t cut = 4; cut < full.size(); ++cut) {
    WriteBytes(m_dir / "cut.dat", Bytes(full.begin(), full.begin() + cut));
    cGrown record;
    record.m_nOld = 99;
    // The CR pair shows that a failed load does not run CR stripping over the record's strings.
    record.m_strOld = "kept\r\n";
    record.m_vPairs = {cIntPair(1, 1), cIntPair(2, 2)};
    // The record is serialized beforehand so that all registered members and the pair list are
    // compared in one step.
    const Bytes before = Serialize(record);
    EXPECT_EQ(record.LoadFile(m_dir.Game("cut.dat").c_str()), 0) << "cut at " << cut;
    EXPECT_EQ(Serialize(record), before) << "cut at " << cut;
    EXPECT_EQ(record.m_strOld, "kept\r\n");
  }
}

struct DAMAGE {
  const char* name;
  const char* bytes;  // a whole cExample file
};

// The parameterized fixture inherits RecordTest's setup of the shared settings.
class RecordDamageTest : public RecordTest, public ::testing::WithParamInterface<DAMAGE> {};

TEST_P(RecordDamageTest, DamagedFileFailsTheLoadAndKeepsTheRecord) {
  WriteBytes(m_dir / "bad.dat", Hex(GetParam().bytes));
  cExample record;
  record.m_nValue = 123;
  record.m_byFlag = 4;
  record.m_strText = "before";
  EXPECT_EQ(record.LoadFile(m_dir.Game("bad.dat").c_str()), 0);
  EXPECT_EQ(record.m_nValue, 123);
  EXPECT_EQ(record.m_byFlag, 4);
  EXPECT_EQ(record.m_strText, "before");
}

// Each hex string is a whole cExample file broken as its name says, and that name also labels the
// generated test.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordDamageTest,
    ::testing::Values(
        DAMAGE{"NegativeFieldCount", "DF 03 00 00 FF FF FF FF"},
        DAMAGE{"MoreFieldsThanRegistered", "DF 03 00 00 03 00 00 00 05 00 00 00 01 09 01 00 00 00 01 00 00 00"},
        DAMAGE{"NegativeStringCount", "DF 03 00 00 02 00 00 00 05 00 00 00 01 FE FF FF FF"},
        DAMAGE{"ZeroStringLength", "DF 03 00 00 02 00 00 00 05 00 00 00 01 01 00 00 00 00 00 00 00"},
        DAMAGE{"NegativeStringLength", "DF 03 00 00 02 00 00 00 05 00 00 00 01 01 00 00 00 F0 FF FF FF"},
        DAMAGE{"StringWithoutItsEnd", "DF 03 00 00 02 00 00 00 05 00 00 00 01 01 00 00 00 03 00 00 00 61 62 63"},
        DAMAGE{"StringLongerThanTheFile", "DF 03 00 00 02 00 00 00 05 00 00 00 01 01 00 00 00 00 01 00 00 61 00"},
        DAMAGE{"VersionWordOnly", "DF 03 00 00"},
        DAMAGE{"ShortVersionWord", "DF 03"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RecordTest, ImpossibleVectorCountsFailTheLoad) {
  // None of these counts can be satisfied by the bytes that follow: one is negative and the others
  // far exceed what remains.
  for (std::int32_t count : {-1, 1000000, 0x7FFFFFFF}) {
    cGrown source;
    Bytes bytes = Hex("DF 03 00 00");
    Bytes body = Serialize(source);
    body.resize(body.size() - 4);  // drop the pair count
    bytes.insert(bytes.end(), body.begin(), body.end());
    // The chosen count replaces the pair count that was dropped.
    AppendInt32(bytes, count);
    WriteBytes(m_dir / "count.dat", bytes);
    cGrown record;
    record.m_vPairs = {cIntPair(4, 4)};
    EXPECT_EQ(record.LoadFile(m_dir.Game("count.dat").c_str()), 0) << count;
    // A failed load leaves the existing vector as it was.
    ASSERT_EQ(record.m_vPairs.size(), 1u);
    EXPECT_EQ(record.m_vPairs[0], cIntPair(4, 4));
  }
}

TEST_F(RecordTest, AVectorCountIsTestedAgainstTheLeastBodyOfItsElements) {
  // A cGrown body takes at least 12 bytes: its field count, its string count and its pair count.
  struct CASE {
    std::int32_t nCount;
    std::size_t nBytes;
    bool bRead;
  };
  // No LoadFile runs here, so the version that elements are read with is set by hand.
  nFileVersion = kFormatVersion;
  // Four elements need at least 4 * 12 = 48 bytes, so 47 bytes fail. Five elements would need 60
  // bytes, and a negative count fails outright.
  for (const CASE& c : {CASE{4, 48, true}, CASE{4, 47, false}, CASE{5, 48, false}, CASE{-1, 48, false}}) {
    Bytes bytes;
    AppendInt32(bytes, c.nCount);
    // A body of zeros reads as elements with no fields, no strings and no pairs, each exactly 12
    // bytes.
    bytes.resize(4 + c.nBytes, 0);
    cRecordFile file = cRecordFile::Reader(bytes);
    cVector<cGrown> records;
    ReadRecordVector(records, file);
    EXPECT_EQ(file.Failed(), !c.bRead) << c.nCount << " " << c.nBytes;
    EXPECT_EQ(records.Count(), c.bRead ? c.nCount : 0) << c.nCount << " " << c.nBytes;
  }
}

TEST_F(RecordTest, StringsAreWrittenUpToTheirFirstNulAndEmptyOnesAsOneWord) {
  cExample record;
  record.m_strText = std::string("ab\0cd", 5);
  const Bytes bytes = Serialize(record);
  // The length written for "ab" includes its terminating NUL.
  EXPECT_EQ(ToHex(Bytes(bytes.end() - 7, bytes.end())), "03 00 00 00 61 62 00");
  // Writing also cuts the member itself at its first NUL.
  EXPECT_EQ(record.m_strText, "ab");

  record.m_strText.clear();
  const Bytes empty = Serialize(record);
  // An empty string is written as a length word alone, with no bytes after it.
  EXPECT_EQ(ToHex(Bytes(empty.end() - 4, empty.end())), "01 00 00 00");
}

TEST_F(RecordTest, CarriageReturnsAreStrippedOnReadingOnly) {
  cExample record;
  record.m_strText = "line1\r\nline2\r\r\n";
  const std::string path = m_dir.Game("cr.dat");
  ASSERT_EQ(record.SaveFile(path.c_str()), 1);
  EXPECT_EQ(record.m_strText, "line1\r\nline2\r\r\n");

  cExample loaded;
  ASSERT_EQ(loaded.LoadFile(path.c_str()), 1);
  // Reading removes every CR, not just those before a line feed, so "\r\r\n" becomes "\n".
  EXPECT_EQ(loaded.m_strText, "line1\nline2\n");

  bStripCR = 0;
  cExample raw;
  ASSERT_EQ(raw.LoadFile(path.c_str()), 1);
  // With stripping off, the string is read back exactly as it was saved.
  EXPECT_EQ(raw.m_strText, "line1\r\nline2\r\r\n");
}

TEST_F(RecordTest, SavingAfterTheFatalErrorLeavesTheFileUntouched) {
  cExample record;
  record.m_nValue = 1;
  const std::string path = m_dir.Game("kept.dat");
  ASSERT_EQ(record.SaveFile(path.c_str()), 1);
  const Bytes before = ReadBytes(m_dir / "kept.dat");
  bFatalError = 1;
  record.m_nValue = 2;
  // Once the fatal flag is set, SaveFile returns 0 without touching an existing file or creating a
  // new one.
  EXPECT_EQ(record.SaveFile(path.c_str()), 0);
  EXPECT_EQ(record.SaveFile(m_dir.Game("new.dat").c_str()), 0);
  EXPECT_EQ(ReadBytes(m_dir / "kept.dat"), before);
  EXPECT_FALSE(std::filesystem::exists(m_dir / "new.dat"));
}

TEST_F(RecordTest, SavingIntoAMissingFolderFailsAndLeavesNoFile) {
  cExample record;
  // The save does not create the missing folder.
  EXPECT_EQ(record.SaveFile(m_dir.Game("missing/x.dat").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(m_dir / "missing"));
}

TEST_F(RecordTest, ClearZeroesRegisteredMembersOnly) {
  cGrown record;
  record.m_nOld = 5;
  record.m_anOldArray[0] = record.m_anOldArray[2] = 9;
  record.m_dAddedAt900 = 1.0;
  record.m_strOld = "x";
  record.m_nUnregistered = 43;
  // Clear zeroes every registered number, every array element and every string, and leaves the
  // unregistered member alone.
  record.Clear();
  EXPECT_EQ(record.m_nOld, 0);
  EXPECT_EQ(record.m_anOldArray[0], 0);
  EXPECT_EQ(record.m_anOldArray[2], 0);
  EXPECT_EQ(record.m_dAddedAt900, 0.0);
  EXPECT_EQ(record.m_strOld, "");
  EXPECT_EQ(record.m_nUnregistered, 43);
}

TEST_F(RecordTest, CopiesWriteTheSameBytesAndStayIndependent) {
  cGrown source;
  source.m_nOld = 12;
  source.m_strOld = "src";
  source.m_vPairs = {cIntPair(1, 2)};
  cGrown assigned;
  assigned = source;
  // Copy assignment and the copy constructor both carry the pair list, since their output matches
  // the source's bytes, pairs included.
  cGrown constructed(source);
  EXPECT_EQ(Serialize(assigned), Serialize(source));
  EXPECT_EQ(Serialize(constructed), Serialize(source));

  constructed.m_nOld = 13;
  constructed.m_strOld = "copy";
  EXPECT_EQ(source.m_nOld, 12);
  EXPECT_NE(Serialize(constructed), Serialize(source));

  cGrown copied;
  // CopyData copies only the registered members.
  copied.CopyData(source);
  EXPECT_EQ(copied.m_nOld, 12);
  EXPECT_EQ(copied.m_strOld, "src");
  EXPECT_TRUE(copied.m_vPairs.empty());  // vectors are the caller's business
}

TEST_F(RecordTest, IntPairListElementsDefaultToZeroAndOne) {
  cVector<cIntPair> pairs;
  cRecordFile file = cRecordFile::Reader(Hex("01 00 00 00 | 01 00 00 00 07 00 00 00 | 00 00 00 00"));
  // List elements are read with nFileVersion, which is set here as a load would leave it.
  nFileVersion = nVersion;
  ReadIntPairList(pairs, file);
  ASSERT_FALSE(file.Failed());
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0], cIntPair(7, 1));  // the file held only the first field
}

}  // namespace
