#pragma once
// The transparent colour in the forms the two back ends use.
#include <cstdint>

void DDSetTransmit(std::uint8_t cbRed, std::uint8_t cbGreen, std::uint8_t cbBlue);
// The top-left pixel of a bitmap becomes the transparent colour; 0 when the file cannot be read.
int DDSetTransmitFromFile(const char* file);
