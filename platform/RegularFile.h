#pragma once
// Whole-file reads. Only a regular file is read: a folder, a device or a pipe that a data name
// happens to reach counts as missing. A read takes no more bytes than the file held when it was
// opened, so its size bounds the memory.
#include <cstdint>
#include <filesystem>
#include <vector>

bool ReadRegularFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
