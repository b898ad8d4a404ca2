#pragma once
// Ogg Vorbis files written from samples (for making the sample project's music).
#include <filesystem>
#include <vector>

// Interleaved samples in -1 ... 1; quality from -0.1 to 1. False when it cannot be written.
bool WriteOggVorbis(const std::filesystem::path& path, const std::vector<float>& samples, int channels, int rate,
                    float quality);
