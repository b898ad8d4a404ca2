#pragma once
// The notices that a test play sends to the kit's editor. No editor exists here: a notice goes
// to the Unix datagram socket named on the command line, one 12-byte datagram per notice with
// the payload of the editor's copy-data message (int32 dwData, int32 cbData = 4, int32 value,
// little-endian), and nowhere when no socket is named or none listens.
#include <cstdint>
#include <string>

void SendEditorNotice(const std::string& socketPath, std::int32_t dwData, std::int32_t value);
