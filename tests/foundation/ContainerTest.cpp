/*
 * Checks how the project's vector and list meet a bad index: each writes one "err V[index] ( size
 * , element bytes )" or "err L[...]" line to the report file, sets bFatalError and posts WM_CLOSE
 * to the main window, then hands back an element, except an empty vector, which throws. The
 * fixture opens the report file and creates a message window on the test thread as hWndMain, so
 * posted closes can be counted with PeekMessage.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/FatalError.h"
#include "foundation/List.h"
#include "foundation/Report.h"
#include "foundation/Vector.h"
#include "platform/MessageQueue.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// The report file and a main window on this thread, so that the fatal-error path can be seen.
class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset because any failure sets the flag and the tests read it afterwards.
    bFatalError = 0;
    ASSERT_EQ(ReportInit(m_dir.Game("Report_Game.txt").c_str()), 1);
    m_hWnd = CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    hWndMain = m_hWnd;
  }
  void TearDown() override {
    hWndMain = nullptr;
    DestroyMessageWindow(m_hWnd);
  }
  std::string Report() { return ReadText(m_dir / "Report_Game.txt"); }
  // Drains the thread's queue, counting only WM_CLOSE for this window; each bad index posts one,
  // even twice in one frame.
  int ClosesPosted() {
    int n = 0;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_CLOSE && msg.hwnd == m_hWnd) ++n;
    return n;
  }

  cTempDir m_dir;
  HWND m_hWnd = nullptr;
};

struct BADINDEX {
  int index;
  const char* line;
};

class VectorBadIndexTest : public ContainerTest, public ::testing::WithParamInterface<BADINDEX> {};

TEST_P(VectorBadIndexTest, ReportsTakesTheFatalPathAndYieldsElementZero) {
  cVector<std::int32_t> values{10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  // Any index outside 0 to 9, below or above, yields a reference to element 0; the report line
  // gives the index, the size 10 and the element size 4.
  std::int32_t& element = values[GetParam().index];
  EXPECT_EQ(&element, &values.front());
  EXPECT_EQ(Report(), std::string(GetParam().line) + "\r\n");
  EXPECT_EQ(bFatalError, 1);
  EXPECT_EQ(ClosesPosted(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, VectorBadIndexTest,
                         ::testing::Values(BADINDEX{-1, "err V[-1] ( 10 , 4 )"}, BADINDEX{10, "err V[10] ( 10 , 4 )"},
                                           BADINDEX{1000, "err V[1000] ( 10 , 4 )"}));

TEST_F(ContainerTest, LastIndexIsGoodAndElementSizeIsReported) {
  struct SEVENTYSIX {
    char bytes[76];
  };
  cVector<SEVENTYSIX> records(3);
  EXPECT_EQ(&records[2], &records.back());
  EXPECT_EQ(bFatalError, 0);
  // Index 5 on three 76-byte records reports "( 3 , 76 )", so the second number is the element's
  // size in bytes.
  records[5];
  EXPECT_EQ(Report(), "err V[5] ( 3 , 76 )\r\n");
}

TEST_F(ContainerTest, SecondFailureInAFramePostsASecondClose) {
  cVector<std::int32_t> values{1};
  values[3];
  values[-2];
  EXPECT_EQ(bFatalError, 1);
  EXPECT_EQ(ClosesPosted(), 2);
  EXPECT_EQ(Report(), "err V[3] ( 1 , 4 )\r\nerr V[-2] ( 1 , 4 )\r\n");
}

TEST_F(ContainerTest, EmptyVectorRaisesTheStandardOutOfRangeError) {
  cVector<std::int32_t> empty;
  try {
    // With no element 0 to return, std::out_of_range is raised, after the report line and the
    // fatal flag are written.
    empty[0];
    FAIL() << "no exception";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "invalid vector<T> subscript");
  }
  EXPECT_EQ(Report(), "err V[0] ( 0 , 4 )\r\n");
  EXPECT_EQ(bFatalError, 1);
}

TEST_F(ContainerTest, BadListIndexYieldsTheSharedDefaultElement) {
  cList<std::int32_t> values{5, 6, 7};
  EXPECT_EQ(values[2], 7);
  // Past the end, a list yields a shared default element reading 0; the same address comes back
  // from a different, empty list.
  std::int32_t& first = values[3];
  EXPECT_EQ(first, 0);
  cList<std::int32_t> empty;
  std::int32_t& second = empty[0];
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(Report(), "err L[3] ( 3 , 4 )\r\nerr L[0] ( 0 , 4 )\r\n");
  EXPECT_EQ(bFatalError, 1);
  EXPECT_EQ(ClosesPosted(), 2);
}

TEST_F(ContainerTest, FillAndContains) {
  cVector<std::int32_t> values(4);
  values.Fill(3);
  EXPECT_EQ(values, (cVector<std::int32_t>{3, 3, 3, 3}));
  EXPECT_EQ(values.Contains(3), 1);
  EXPECT_EQ(values.Contains(4), 0);
  EXPECT_EQ(bFatalError, 0);
}

}  // namespace
