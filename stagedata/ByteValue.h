#pragma once
// Stored bytes that the checks and repairs compare as signed values.
#include <cstdint>

constexpr int SignedByte(std::uint8_t value) { return static_cast<std::int8_t>(value); }
