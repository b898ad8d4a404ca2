#pragma once
// The word that ends every stage file from version 173; from 174 a file without it is refused
// before it is read.
#include <cstdint>

constexpr std::int32_t kStageTrailer = 123456789;
constexpr std::int32_t kStageTrailerFrom = 173;
constexpr std::int32_t kStageTrailerCheckedFrom = 174;

// False only for a stage file of version 174 or later whose last four bytes are not the
// trailer; a file that cannot be opened, or is too new, passes and fails when it is read.
bool StageTrailerIntact(const char* path);
