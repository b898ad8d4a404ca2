/*
 * Checks that SendEditorNotice sends each notice as one 12-byte datagram, its two numbers
 * little-endian 32-bit words around a fixed middle word, and that missing or unusable socket paths
 * are quietly ignored.
 */
#include "platform/EditorNotice.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

TEST(EditorNoticeTest, EachNoticeIsOneTwelveByteDatagram) {
  testing_support::cTempDir dir;
  testing_support::cDatagramSocket editor(dir / "editor");
  SendEditorNotice(editor.Path(), 1, 1);
  SendEditorNotice(editor.Path(), 0, -2);
  EXPECT_EQ(editor.Received(), (std::vector<testing_support::Bytes>{testing_support::Hex("01000000 04000000 01000000"),
                                                                    testing_support::Hex("00000000 04000000 FEFFFFFF")}));
}

TEST(EditorNoticeTest, NoEditorListeningIsNoError) {
  testing_support::cTempDir dir;
  SendEditorNotice((dir / "nobody").string(), 1, 1);
  SendEditorNotice("", 1, 1);
  // 200 characters is longer than a Unix socket address can hold.
  SendEditorNotice(std::string(200, 'x'), 1, 1);
}

}  // namespace
