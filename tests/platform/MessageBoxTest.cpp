/*
 * Checks the message box when no one is there to answer it. The VARNOKE_MSGBOX environment
 * variable picks the answer, the caption and the text are printed to standard error in UTF-8, and
 * the dummy SDL video driver answers even without a policy. Each test captures standard error so
 * that the printed box stays out of the test's own output.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/TextCodec.h"
#include "support/TestSupport.h"

using testing_support::Sjis;
using testing_support::Utf8;

namespace {

struct POLICYCASE {
  const char* policy;
  UINT type;
  int answer;
};

class MessageBoxPolicyTest : public ::testing::TestWithParam<POLICYCASE> {};

TEST_P(MessageBoxPolicyTest, HeadlessAnswerFollowsThePolicy) {
  const POLICYCASE& c = GetParam();
  ::setenv("VARNOKE_MSGBOX", c.policy, 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", c.type), c.answer);
  ::testing::internal::GetCapturedStderr();
}

// A "yes" or "ok" policy picks the type's affirmative button and "no" or "cancel" its negative
// one. A one-button type answers that button whatever the policy, and an empty policy gives the
// first button.
INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxPolicyTest,
                         ::testing::Values(POLICYCASE{"yes", MB_YESNO, IDYES}, POLICYCASE{"no", MB_YESNO, IDNO},
                                           POLICYCASE{"ok", MB_YESNO, IDYES}, POLICYCASE{"cancel", MB_YESNO, IDNO},
                                           POLICYCASE{"ok", MB_OK, IDOK}, POLICYCASE{"no", MB_OK, IDOK},
                                           POLICYCASE{"cancel", MB_OKCANCEL, IDCANCEL},
                                           POLICYCASE{"yes", MB_OKCANCEL, IDOK},
                                           POLICYCASE{"cancel", MB_YESNOCANCEL, IDCANCEL},
                                           POLICYCASE{"", MB_YESNOCANCEL, IDYES}));

TEST(MessageBoxTest, HeadlessBoxPrintsCaptionAndTextInUtf8) {
  ::setenv("VARNOKE_MSGBOX", "ok", 1);
  ::testing::internal::CaptureStderr();
  MessageBoxA(nullptr, Sjis(u8"データが存在しません！\n").c_str(), Sjis(u8"エラー").c_str(), MB_OK);
  // The text's own line feed and the one printed after it make the two at the end.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), Utf8(u8"[エラー] データが存在しません！\n\n"));
}

TEST(MessageBoxTest, DummyVideoDriverAnswersWithoutAPolicy) {
  ::unsetenv("VARNOKE_MSGBOX");
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_YESNO), IDYES);
  ::testing::internal::GetCapturedStderr();
}

}  // namespace
