#pragma once
// Whole reads of game files and the one way a file is written: into a temporary file in the same
// folder, flushed, then renamed over the old one, so that a failed write leaves the old file whole.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

// Only a regular file is read (platform/RegularFile.h).
bool ReadWholeGameFile(std::string_view gamePath, std::vector<std::uint8_t>& bytes);

// With bReadOnly the new file has no write permission (mode 0444, set on the temporary file, so
// that it never stands writable under its name); a read-only old file is replaced as well.
// On failure pReason, when given, receives the reason of the first step that failed.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool bReadOnly = false,
                     std::error_code* pReason = nullptr);
bool WriteGameFileAtomic(std::string_view gamePath, std::span<const std::uint8_t> bytes);
